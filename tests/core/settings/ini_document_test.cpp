/*
 * Pins down how IniDocument reads, edits and survives bad input, mostly through parameterised
 * suites whose case structs name each rule. Reads match section and key names without regard to
 * case, search only the first section of a name and take its first key, strip blanks and one pair
 * of matching quotes, and cut values at 2047 characters. Edits change only the bytes they must,
 * keep the file's line ending, and insert new keys after the section's last key. Names or values
 * that could not be read back are refused with the text unchanged, and any bytes at all must load
 * and stay untouched until an edit appends to them.
 */
#include "core/settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wall {
namespace {

using namespace std::string_literals;

// ---- Reading -------------------------------------------------------------

struct ReadCase {
  // Becomes the generated test's name, so it must be a valid identifier.
  std::string name;
  std::string text;
  std::string section;
  std::string key;
  // std::nullopt means the key must be absent, which differs from an empty value.
  std::optional<std::string> expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsAsTheEarlierProgram) {
  const ReadCase& c = GetParam();
  const IniDocument doc(c.text);
  // value returns a string_view into the document, copied into a std::string before comparing.
  const auto v = doc.value(c.section, c.key);
  ASSERT_EQ(v.has_value(), c.expected.has_value());
  if (v) {
    EXPECT_EQ(std::string(*v), *c.expected);
  }
}

// OnlyFirstSectionSearched: [s] matches S without regard to case, so it is a repeat and its b is
// never searched; LongValueCut: 3000 bytes read back as the first 2047.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"NamesIgnoreCase", "[setting]\nLANGUAGE=1\n", "SETTING", "Language", "1"},
        ReadCase{"KeyMatchesWhole", "[S]\nkey1=1\n", "S", "key", std::nullopt},
        ReadCase{"SectionMatchesWhole", "[SS]\nk=1\n", "S", "k", std::nullopt},
        ReadCase{"BlanksStripped", "  [ S ]  \n \t k \t= \t v w \t \n", "S", "k", "v w"},
        ReadCase{"CallerNamesStripped", "[S]\nk=v\n", " S ", "\tk ", "v"},
        ReadCase{"SectionEndsAtFirstBracket", "[S]junk]\nk=v\n", "S", "k", "v"},
        ReadCase{"TextAfterSectionIgnored", "[S] ; note\nk=v\n", "S", "k", "v"},
        ReadCase{"UnclosedSection", "[S\nk=v\n", "S", "k", "v"},
        ReadCase{"FirstKeyWins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"OnlyFirstSectionSearched", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", "b", std::nullopt},
        ReadCase{"RepeatedSectionKeepsFirst", "[S]\na=1\n[S]\na=3\n", "S", "a", "1"},
        ReadCase{"CommentLine", "[S]\n;k=1\n  ;k=2\nk=3\n", "S", "k", "3"},
        ReadCase{"HashIsNotComment", "[S]\n#k=1\n", "S", "#k", "1"},
        ReadCase{"NoInlineComment", "[S]\nk=v ; note\n", "S", "k", "v ; note"},
        ReadCase{"DoubleQuotes", "[S]\nk=\" a \"\n", "S", "k", " a "},
        ReadCase{"SingleQuotes", "[S]\nk='v'\n", "S", "k", "v"},
        ReadCase{"OnlyOnePairOfQuotes", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
        ReadCase{"MismatchedQuotesKept", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
        ReadCase{"LoneQuoteKept", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"EmptyQuotes", "[S]\nk=\"\"\n", "S", "k", ""},
        ReadCase{"EmptyValueIsNotMissing", "[S]\nk=  \n", "S", "k", ""},
        ReadCase{"EqualsInValue", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"LineWithoutEqualsHoldsNoKey", "[S]\nk\nk=2\n", "S", "k", "2"},
        ReadCase{"KeyBeforeAnySection", "k=1\n[S]\n", "S", "k", std::nullopt},
        ReadCase{"Crlf", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"LoneCr", "[S]\rk=v\r", "S", "k", "v"},
        ReadCase{"MixedEndings", "[S]\ra=1\nb=2\r\nc=3", "S", "c", "3"},
        ReadCase{"NulInValue", "[S]\nk=a\0b\n"s, "S", "k", "a\0b"s},
        ReadCase{"ChineseNames", "[模式]\n名称=预案一\n", "模式", "名称", "预案一"},
        ReadCase{"EmptySectionName", "[]\nk=1\n", "", "k", std::nullopt},
        ReadCase{"EmptyKeyName", "[S]\n=1\n", "S", "", std::nullopt},
        ReadCase{"LongValueCut", "[S]\nk=" + std::string(3000, 'x') + "\n", "S", "k", std::string(2047, 'x')},
        ReadCase{"LongNulValueCut", "[S]\nk=" + std::string(3000, '\0') + "\n", "S", "k",
                 std::string(2047, '\0')}),
    [](const auto& tpi) { return tpi.param.name; });

TEST(IniDocument, CutsLongValuesAtCharactersNotBytes) {
  // Each 模 is three bytes in UTF-8, so the cut keeps 2047 characters, 6141 bytes, and the last
  // three bytes are still a whole character.
  std::string chinese;
  for (int i = 0; i < 3000; ++i) chinese += "模";
  const IniDocument doc("[S]\nk=" + chinese + "\n");
  const auto v = doc.value("S", "k");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 2047u * 3);
  EXPECT_EQ(v->substr(v->size() - 3), "模");
}

struct TypedCase {
  std::string value;
  // -99 comes back whenever the text is not a whole integer.
  std::int32_t asInt;  // read with default -99
  // readBool gives false for 0, true for any other integer, and the caller's default when the text
  // is not an integer.
  bool asBoolTrueDefault;
  bool asBoolFalseDefault;
};

class IniTypedReadTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(IniTypedReadTest, NumbersOrTheDefault) {
  const IniDocument doc("[S]\nk=" + GetParam().value + "\n");
  EXPECT_EQ(doc.readInt("S", "k", -99), GetParam().asInt);
  EXPECT_EQ(doc.readBool("S", "k", true), GetParam().asBoolTrueDefault);
  EXPECT_EQ(doc.readBool("S", "k", false), GetParam().asBoolFalseDefault);
}

INSTANTIATE_TEST_SUITE_P(Table, IniTypedReadTest,
                         ::testing::Values(TypedCase{"0", 0, false, false}, TypedCase{"1", 1, true, true},
                                           TypedCase{"2", 2, true, true}, TypedCase{"-1", -1, true, true},
                                           TypedCase{"$0", 0, false, false}, TypedCase{"\"5\"", 5, true, true},
                                           TypedCase{"true", -99, true, false}, TypedCase{"", -99, true, false},
                                           TypedCase{"1.5", -99, true, false}, TypedCase{"42A9", -99, true, false},
                                           // Leading blanks kept by quotes are skipped, trailing ones are not.
                                           TypedCase{"\" 12\"", 12, true, true}, TypedCase{"\"\t 0\"", 0, false, false},
                                           TypedCase{"\"12 \"", -99, true, false}, TypedCase{"\"  \"", -99, true, false}));

// readString tells a key present with an empty value from one that is missing: only the missing
// key, or a missing section, gives the default.
TEST(IniDocument, MissingKeyGivesDefaultButEmptyValueGivesEmpty) {
  const IniDocument doc("[S]\nempty=\n");
  EXPECT_EQ(doc.readString("S", "empty", "def"), "");
  EXPECT_EQ(doc.readString("S", "missing", "def"), "def");
  EXPECT_EQ(doc.readString("T", "empty", "def"), "def");
  EXPECT_EQ(doc.readInt("S", "missing", 7), 7);
  // A default loses its trailing blanks, as the Windows profile reader's did;
  // a value read from the file keeps what its quotes hold.
  EXPECT_EQ(doc.readString("S", "missing", " def  \t"), " def");
  EXPECT_EQ(doc.readString("S", "missing", "   "), "");
  EXPECT_EQ(IniDocument("[S]\nq=\"v  \"\n").readString("S", "q", "d "), "v  ");
  // hasSection compares names without regard to case, like value.
  EXPECT_TRUE(doc.hasSection("s"));
  EXPECT_FALSE(doc.hasSection("T"));
}

// ---- Editing -------------------------------------------------------------

struct EditCase {
  std::string name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  // The whole expected text after the edit, compared byte for byte.
  std::string after;
};

class IniEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEditTest, ChangesOnlyWhatItMust) {
  const EditCase& c = GetParam();
  IniDocument doc(c.before);
  // set returns false when it refuses, so every case here must be one it accepts.
  ASSERT_TRUE(doc.set(c.section, c.key, c.value));
  EXPECT_EQ(doc.text(), c.after);
  // The edit reads back, from the document and from its text.
  EXPECT_EQ(doc.value(c.section, c.key), std::optional<std::string_view>(c.value));
  // Parsing the edited text again proves the edit is stored in the text, not only in the
  // document's index.
  EXPECT_EQ(IniDocument(doc.text()).value(c.section, c.key), std::optional<std::string_view>(c.value));
}

// AppendAfterLastKey puts the new key straight after x=1, before the blank and comment lines that
// lead into [B]; NewSectionAtEnd separates the new header with one blank line; BlankEndsQuoted and
// OuterQuotesQuoted quote a value whose ends would otherwise be stripped on reading, while an
// inner quote is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniEditTest,
    ::testing::Values(
        EditCase{"InPlaceKeepsBlanks", "[S]\r\nk = 1  \r\n", "S", "k", "2", "[S]\r\nk = 2  \r\n"},
        EditCase{"FirstOccurrence", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
        EditCase{"CaseOfFileKept", "[s]\nK=1\n", "S", "k", "9", "[s]\nK=9\n"},
        EditCase{"QuotedValueReplaced", "[S]\nk=\"old\"\n", "S", "k", "new", "[S]\nk=new\n"},
        EditCase{"EmptyValueFilled", "[S]\nk=\n", "S", "k", "5", "[S]\nk=5\n"},
        EditCase{"HeaderJunkKept", "[S] junk\nk=1\n", "S", "k", "2", "[S] junk\nk=2\n"},
        EditCase{"AppendAfterLastKey", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "z", "3",
                 "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        EditCase{"AppendToHeaderOnly", "[A]\n[B]\n", "A", "k", "1", "[A]\nk=1\n[B]\n"},
        EditCase{"AppendToFirstOfRepeated", "[A]\na=1\n[A]\nb=2\n", "A", "b", "3", "[A]\na=1\nb=3\n[A]\nb=2\n"},
        EditCase{"AppendAfterLineWithoutEquals", "[A]\nnote\n\n", "A", "k", "1", "[A]\nnote\nk=1\n\n"},
        EditCase{"NewSectionAtEnd", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        EditCase{"NewSectionAfterBlank", "[A]\na=1\n\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        EditCase{"NewSectionNoFinalNewline", "[A]\na=1", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        EditCase{"AppendKeyNoFinalNewline", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n"},
        EditCase{"EmptyDocumentUsesCrlf", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        EditCase{"CrlfKept", "[A]\r\na=1\r\n", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        EditCase{"LoneCrKept", "[A]\ra=1\r", "A", "b", "2", "[A]\ra=1\rb=2\r"},
        EditCase{"CommentsAndUnknownKeysKept", "; top\n[A]\n;c\nunknown=?\na=1\n", "A", "a", "2",
                 "; top\n[A]\n;c\nunknown=?\na=2\n"},
        EditCase{"BlankEndsQuoted", "[S]\nk=1\n", "S", "k", " x ", "[S]\nk=\" x \"\n"},
        EditCase{"OuterQuotesQuoted", "[S]\nk=1\n", "S", "k", "\"q\"", "[S]\nk=\"\"q\"\"\n"},
        EditCase{"InnerQuoteNotQuoted", "[S]\nk=1\n", "S", "k", "a\"b", "[S]\nk=a\"b\n"},
        EditCase{"ChineseValue", "[Wall]\n", "Wall", "Wall_Mode0", "会议模式", "[Wall]\nWall_Mode0=会议模式\n"}),
    [](const auto& tpi) { return tpi.param.name; });

struct RejectCase {
  std::string section;
  std::string key;
  std::string value;
};

class IniRejectTest : public ::testing::TestWithParam<RejectCase> {};

// Each refused set must leave the text exactly as it was.
TEST_P(IniRejectTest, RefusesWhatCouldNotBeReadBack) {
  const std::string before = "[S]\nk=1\n";
  IniDocument doc(before);
  EXPECT_FALSE(doc.set(GetParam().section, GetParam().key, GetParam().value));
  EXPECT_EQ(doc.text(), before);
}

// Sections with a closing bracket, empty or blank names or a line break are refused, as are keys
// that are empty, hold =, start with [ or ;, or hold a CR, and values that hold a line break.
INSTANTIATE_TEST_SUITE_P(Table, IniRejectTest,
                         ::testing::Values(RejectCase{"a]b", "k", "v"}, RejectCase{"", "k", "v"},
                                           RejectCase{"  ", "k", "v"}, RejectCase{"a\nb", "k", "v"},
                                           RejectCase{"S", "", "v"}, RejectCase{"S", "a=b", "v"},
                                           RejectCase{"S", "[a", "v"}, RejectCase{"S", ";a", "v"},
                                           RejectCase{"S", "a\rb", "v"}, RejectCase{"S", "k", "line\nbreak"},
                                           RejectCase{"S", "k", "cr\r"}));

TEST(IniDocument, AwkwardValuesReadBackAsWritten) {
  // Each of these would be misread if written bare: empty, blank or quoted ends, text that looks
  // like a comment, header or pair, and a value at the 2047-character limit.
  const std::vector<std::string> values = {"",  " ",   "\"",      "''",   "'x'",  "\" \"", "a=b", ";x",
                                           "#", "[x]", "\t tab", "值 ", std::string(2047, 'z')};
  IniDocument doc;
  // What would break the file for every reader is refused: a NUL makes it
  // no text, a line break adds a line.
  for (const std::string& bad : {"a\0b"s, "a\nb"s, "a\rb"s}) EXPECT_FALSE(doc.set("S", "bad", bad));
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(doc.set("S", "k" + std::to_string(i), values[i]));
  }
  // Reading a fresh parse of the text proves the quoting chosen on write reverses exactly.
  const IniDocument reread(doc.text());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(reread.value("S", "k" + std::to_string(i)), std::optional<std::string_view>(values[i])) << i;
  }
  // The refused values left no key behind.
  EXPECT_FALSE(reread.value("S", "bad").has_value());
}

// Appends move the blank and comment lines after a section's last key; the
// index must keep pointing at the right lines however many appends follow.
TEST(IniDocument, ManyAppendsKeepTheIndexRight) {
  // The second [A] is a repeat that must stay unsearched, and the blank and comment lines after a0
  // and b0 must stay ahead of the next header.
  IniDocument doc("[A]\na0=0\n\n; trailing\n\n[B]\nb0=0\n; more\n[A]\nshadow=1\n");
  for (int i = 1; i < 500; ++i) {
    ASSERT_TRUE(doc.set("A", "a" + std::to_string(i), std::to_string(i)));
    ASSERT_TRUE(doc.set("B", "b" + std::to_string(i), std::to_string(-i)));
    // i % 7 spreads the new keys over seven new sections, C0 to C6, created on first use.
    ASSERT_TRUE(doc.set("C" + std::to_string(i % 7), "c" + std::to_string(i), "x"));
  }
  ASSERT_TRUE(doc.set("A", "a0", "changed"));
  const IniDocument reread(doc.text());
  for (const IniDocument* d : std::initializer_list<const IniDocument*>{&doc, &reread}) {
    EXPECT_EQ(d->readString("A", "a0", ""), "changed");
    // value returns an optional, so false here means shadow is absent, not that it is empty.
    EXPECT_FALSE(d->value("A", "shadow"));
    for (int i = 1; i < 500; ++i) {
      ASSERT_EQ(d->readInt("A", "a" + std::to_string(i), -1), i);
      ASSERT_EQ(d->readInt("B", "b" + std::to_string(i), 1), -i);
      ASSERT_EQ(d->readString("C" + std::to_string(i % 7), "c" + std::to_string(i), ""), "x");
    }
  }
  const std::string text = doc.text();
  // After 499 appends, a499 still sits right before the blank and comment lines that lead into
  // [B].
  EXPECT_NE(text.find("a499=499\n\n; trailing\n\n[B]"), std::string::npos);
  EXPECT_NE(text.find("b499=-499\n; more\n[A]\nshadow=1\n"), std::string::npos);
}

// A key changed again and again leaves its earlier texts in the document's
// storage until they outweigh the text parsed; the document then parses its
// own text again. Across that, and in a copy, every byte and every lookup
// stays as it was: comments, blanks, a shadowed section, a lone CR, a last
// line without an ending.
TEST(IniDocument, RewritingAKeyManyTimesKeepsTheFileAndItsReadings) {
  // Mixes CRLF, a lone CR and a lone LF, and ends on a line with no ending.
  const std::string start = "; head\r\n[A]\r\na=0\r\n\r\n; tail of A\r\n[B]\rb=1\n[A]\r\nshadow=1\r\nlast=x";
  IniDocument doc(start);
  std::string expectedA;
  // About 3 MB of rewritten values: beyond the 1 MB the storage may hold.
  for (int i = 0; i < 200000; ++i) {
    // Ten copies of one letter plus the index, for example "bbbbbbbbbb27" when i is 27, so every
    // rewrite differs from the last.
    expectedA = std::string(10, static_cast<char>('a' + i % 26)) + std::to_string(i);
    ASSERT_TRUE(doc.set("A", "a", expectedA));
    if (i % 50000 == 0) {
      // Adds sections New0, New50000, New100000 and New150000, each at the end.
      ASSERT_TRUE(doc.set("New" + std::to_string(i), "k", std::to_string(i)));
    }
  }
  const IniDocument copy(doc);
  IniDocument assigned;
  assigned = doc;
  // The first new section gave last=x an ending, and each new line uses CRLF, the ending of the
  // file's first line.
  std::string expected = "; head\r\n[A]\r\na=" + expectedA +
                         "\r\n\r\n; tail of A\r\n[B]\rb=1\n[A]\r\nshadow=1\r\nlast=x\r\n";
  for (int i = 0; i < 200000; i += 50000) expected += "\r\n[New" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  for (const IniDocument* d : std::initializer_list<const IniDocument*>{&doc, &copy, &assigned}) {
    EXPECT_EQ(d->text(), expected);
    EXPECT_EQ(d->readString("A", "a", ""), expectedA);
    EXPECT_EQ(d->readInt("B", "b", 0), 1);
    EXPECT_FALSE(d->value("A", "shadow")) << "a repeated section is still not searched";
    // last belongs to the repeated [A], so it is not found either.
    EXPECT_FALSE(d->value("A", "last"));
    EXPECT_EQ(d->readInt("New150000", "k", 0), 150000);
    EXPECT_EQ(d->newline(), "\r\n");
  }
}

// ---- Bad input -----------------------------------------------------------

std::string randomBytes(std::size_t size, unsigned seed, std::string_view alphabet = {}) {
  // A fixed seed makes each case the same bytes on every run.
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) {
    const auto r = rng();
    // Without an alphabet each byte is the low eight bits of the draw, so every value from 0 to
    // 255 can occur.
    c = alphabet.empty() ? static_cast<char>(r & 0xFF) : alphabet[r % alphabet.size()];
  }
  return s;
}

struct GarbageCase {
  std::string name;
  std::string text;
};

class IniGarbageTest : public ::testing::TestWithParam<GarbageCase> {};

TEST_P(IniGarbageTest, KeepsEveryByteAndStillWorks) {
  const std::string& text = GetParam().text;
  IniDocument doc(text);
  EXPECT_EQ(doc.text(), text);  // untouched: byte for byte
  (void)doc.value("S", "k");
  (void)doc.readInt("SETTING", "Row", 3);
  // An unusual section name, so the edit can only append a new section, never change one already
  // in the random text.
  ASSERT_TRUE(doc.set("Fuzz Section 8d1f", "Key", "value"));
  const std::string edited = doc.text();
  // The first text.size() bytes must still be the input, so the edit only added bytes after it.
  EXPECT_EQ(edited.substr(0, text.size()), text);  // only appended to
  EXPECT_EQ(IniDocument(edited).readString("Fuzz Section 8d1f", "Key", ""), "value");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, IniGarbageTest,
    ::testing::Values(GarbageCase{"FiveMegabytesOfBytes", randomBytes(5 << 20, 1)},
                      GarbageCase{"IniLikeNoise", randomBytes(1 << 20, 2, "[]=;\"' \t\r\nab\0\xC4\xE6"s)},
                      GarbageCase{"OneHugeLine", "[S]\nk=" + std::string(8 << 20, 'v')},
                      GarbageCase{"OnlyLineEnds", std::string(100000, '\r') + std::string(100000, '\n')},
                      GarbageCase{"NulBytes", std::string(4096, '\0') + "\n[S]\n\0=\0\n"s},
                      GarbageCase{"InvalidUtf8", "[\xFF\xFE]\n\xC0\x80=\xED\xA0\x80\n[S]\nk=\xF8\x88\n"s}),
    [](const auto& tpi) { return tpi.param.name; });

TEST(IniDocument, HugeLineStillReadsCut) {
  // 8 << 20 is 8 MiB of v with no final line ending.
  const IniDocument doc("[S]\nk=" + std::string(8 << 20, 'v'));
  EXPECT_EQ(doc.value("S", "k")->size(), IniDocument::kMaxValueLength);
}

}  // namespace
}  // namespace wall
