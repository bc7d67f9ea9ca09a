// Texts for the operator: Chinese as written, other languages through the
// program's lookup, arguments filled in one pass.

#include <gtest/gtest.h>

#include "core/settings/ui_text.h"

namespace wall {
namespace {

TEST(UiText, ArgumentsAreFilledOnceAndInOrder) {
  struct Case {
    const char* source;
    std::initializer_list<std::string_view> args;
    const char* expected;
  } cases[] = {
      {"串口 %1 不存在", {"/dev/ttyS0"}, "串口 /dev/ttyS0 不存在"},
      {"%2-%1", {"a", "b"}, "b-a"},
      // An argument that reads like a marker is not filled again.
      {"%1 %2", {"%2", "x"}, "%2 x"},
      // A marker without an argument, and a lone percent sign, stay.
      {"%1 %3 100%", {"a"}, "a %3 100%"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(textIn(0, translate("Test", c.source), c.args), c.expected) << c.source;
}

TEST(UiText, OtherLanguagesComeFromTheTranslationFile) {
  // The file the programs compile; the test environment reads it.
  EXPECT_EQ(textIn(1, translate("PortOpenFailure", "串口 %1 不存在"), {"/dev/x"}), "Serial port /dev/x does not exist");
  EXPECT_EQ(textIn(0, translate("PortOpenFailure", "串口 %1 不存在"), {"/dev/x"}), "串口 /dev/x 不存在");
  // A text the file lacks stays as written.
  EXPECT_EQ(textIn(1, translate("Test", "没有译文")), "没有译文");
}

}  // namespace
}  // namespace wall
