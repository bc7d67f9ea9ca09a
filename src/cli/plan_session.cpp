/*
 * Helpers shared by the plan commands: loading a session from the context's settings, reading a
 * 1-based plan number and turning plan refusals and rename checks into user text. Most messages go
 * through translate and textIn in the session's language; the out-of-range message is always in
 * English.
 */
#include "cli/plan_session.h"

#include "core/settings/ui_text.h"

#include "cli/arg_parse.h"
#include "cli/usage_error.h"

namespace wall::cli {

std::unique_ptr<Session> loadSession(CliContext& ctx) {
  // The session is built from the context's settings and executable directory, then loaded before
  // anyone can use it.
  auto session = std::make_unique<Session>(ctx.settings(), ctx.executableDir);
  session->load();
  return session;
}

int planIndexArg(const Session& session, const std::vector<std::string>& words, std::size_t i) {
  OpArgs a({words.at(i)}, {});
  // N is 1-based on the command line and is returned 0-based; for example "3" gives index 2. Only
  // the one word at position i is parsed.
  return static_cast<int>(a.number(0, 1, session.plans().count(), "N")) - 1;
}

std::string refusalText(PlanRefusal refusal, int planIndex, const Session& session) {
  const int language = session.language();
  switch (refusal) {
    case PlanRefusal::None: return {};
    case PlanRefusal::NotSaved: return textIn(language, translate("PlanRefusal", "没有保存此预案"));
    case PlanRefusal::OutOfRange:
    // A missing selection is reported with the same range message as an index out of range; the
    // index is turned back to 1-based for display.
    case PlanRefusal::NoSelection:
      return "plan " + std::to_string(planIndex + 1) + " is outside 1.." + std::to_string(session.plans().count());
    case PlanRefusal::WallTooLarge:
      return textIn(language, translate("PlanRefusal", "幕墙单元太多,矩阵表放不下此预案"));
  }
  return {};
}

std::string renameText(RenameCheck check, int language) {
  // Ok gives an empty string; each failure gives a translated message in the given language.
  switch (check) {
    case RenameCheck::Ok: return {};
    case RenameCheck::Repeated: return textIn(language, translate("PlanRefusal", "  有重命名"));
    case RenameCheck::Empty: return textIn(language, translate("PlanRefusal", "预案名不能为空"));
    case RenameCheck::ControlCharacter: return textIn(language, translate("PlanRefusal", "预案名不能含控制字符"));
    case RenameCheck::NotStored: return textIn(language, translate("PlanRefusal", "预案名未能保存"));
  }
  return {};
}

}  // namespace wall::cli
