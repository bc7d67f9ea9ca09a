#include "io/text_lookup.h"

#include <QString>
#include <QTranslator>
#include <map>
#include <memory>
#include <mutex>

#include "core/settings/ui_text.h"

namespace wall {

namespace {

// The program's languages after Chinese, by the index the settings keep.
struct LanguageFile {
  int language;
  const char* file;
};
constexpr int kEnglish = 1;
constexpr LanguageFile kLanguageFiles[] = {{1, ":/i18n/wallcontrol_en.qm"}};

}  // namespace

void installTextLookup() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Loaded once and never changed afterwards, so any thread may look up.
    auto files = std::make_shared<std::map<int, std::unique_ptr<QTranslator>>>();
    for (const LanguageFile& f : kLanguageFiles) {
      auto translator = std::make_unique<QTranslator>();
      if (translator->load(QString::fromLatin1(f.file))) (*files)[f.language] = std::move(translator);
    }
    setTextLookup([files](int language, const UiText& text) -> std::optional<std::string> {
      // A language flag the program has no file for reads in English, as
      // every flag other than 0 always has.
      auto it = files->find(language);
      if (it == files->end()) it = files->find(kEnglish);
      if (it == files->end()) return std::nullopt;
      const QString found = it->second->translate(text.context, text.source);
      if (found.isEmpty()) return std::nullopt;
      return found.toStdString();
    });
  });
}

}  // namespace wall
