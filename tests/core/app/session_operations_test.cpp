// The session's operations: one batch and one notice each, and what the
// switch engine uses is what was last saved.
#include <gtest/gtest.h>

#include <vector>

#include "core/app/input_switch_operation.h"
#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/matrix/input_switch.h"
#include "core/settings/port_settings.h"
#include "session_fixture.h"

namespace wall {
namespace {

using SessionOperations = SessionFixture;

struct Heard {
  std::vector<Changes> notices;
  int count(Change c) const {
    int n = 0;
    for (Changes x : notices) n += x.has(c) ? 1 : 0;
    return n;
  }
};

TEST_F(SessionOperations, EveryListenerHearsEachChangeUntilItLeaves) {
  Session& s = start();
  Heard a, b;
  const auto first = s.listen([&](Changes c) { a.notices.push_back(c); });
  s.listen([&](Changes c) { b.notices.push_back(c); });
  s.setSelection(Selection{0, 0, 1, 1});
  s.setSelection(Selection{0, 0, 1, 1});  // the same block: nothing changed
  s.setSelection(Selection{0, 0, 7, 7});  // outside the wall: refused, nothing changed
  EXPECT_EQ(a.count(Change::selection), 1);
  EXPECT_EQ(b.count(Change::selection), 1);
  s.unlisten(first);
  s.setLanguage(1);
  EXPECT_EQ(a.count(Change::language), 0);
  EXPECT_EQ(b.count(Change::language), 1);
}

TEST_F(SessionOperations, ManyUnitsChangeInOneNotice) {
  Session& s = start("[SETTING]\nRow=30\nCol=30\n");
  Heard heard;
  s.listen([&](Changes c) { heard.notices.push_back(c); });
  std::vector<int> units;
  for (int i = 0; i < 900; ++i) units.push_back(i);
  units.push_back(900);  // beyond the wall: skipped
  units.push_back(-1);
  s.setUnitSources(units, 11);
  ASSERT_EQ(heard.notices.size(), 1u);
  EXPECT_TRUE(heard.notices[0].has(Change::sources));
  EXPECT_EQ(s.units().source(29, 29), 11);
  SettingsFile again = reread();
  EXPECT_EQ(again.readInt("Unit1", "Source0", -1), 11);
  EXPECT_EQ(again.readInt("Unit1", "Source899", -1), 11);
  EXPECT_FALSE(again.hasKey("Unit1", "Source900"));
}

// The fault: the port dialog saved a matrix port flag, but the switch
// engine kept the flags read at start, so matrix packets still went out on
// the wall port until the program was restarted.
TEST_F(SessionOperations, SavedPortFlagsRouteTheNextSwitch) {
  Session& s = start("[Matrix]\nVGA_Company=4\nVGA_ID=1\nVGA_InputMax=8\n");
  auto switchPorts = [&] {
    InputControlModel::Context c = inputSwitchContext(s);
    InputSwitchRequest r{c.matrices, c.wall, c.portFlags, c.selection, c.cmdForm, c.switchOrder,
                         c.matrixToScreenTime};
    r.sourceCode = 0;  // VGA
    std::vector<int> devices;
    const InputSwitchPlan plan = buildInputSwitch(r);
    for (const Step& step : plan.script.steps()) {
      if (const auto* send = std::get_if<SendStep>(&step)) devices.push_back(send->device);
    }
    return devices;
  };
  const std::vector<int> before = switchPorts();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), kWallDevice);

  Heard heard;
  s.listen([&](Changes c) { heard.notices.push_back(c); });
  PortFlags flags;
  flags.vgaUseComOnly = true;
  s.savePortChoices({0, 1, 0, 1, 0, 0}, flags);
  EXPECT_EQ(heard.count(Change::ports), 1);
  const std::vector<int> after = switchPorts();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), 3);  // the VGA matrix's own port, at once
  EXPECT_TRUE(readPortFlags(*file_).vgaUseComOnly);
  EXPECT_EQ(reread().readInt(portSection(3), "PortNo", -1), 1);
  EXPECT_EQ(s.portSettings(3).portNo, 1);
}

TEST_F(SessionOperations, SwitchTypeIsTheSessionsAtOnce) {
  Session& s = start();
  Heard heard;
  s.listen([&](Changes c) { heard.notices.push_back(c); });
  s.setSwitchType(0);
  EXPECT_EQ(s.switchType(), 0);
  EXPECT_EQ(heard.count(Change::system), 1);
  s.setSwitchType(0);
  EXPECT_EQ(heard.count(Change::system), 1);
}

// A unit's source becomes current only once its wall command went out.
TEST_F(SessionOperations, SourcesFollowTheWallCommandOnly) {
  struct Case {
    const char* what;
    int switchOrder;
    SwitchDelivery delivery;  // steps done counted from the end when negative
    bool applied;
  };
  const Case cases[] = {
      {"completed, matrix first", 0, {-0, 0, false}, true},
      {"cancelled before the wall command", 0, {1, 0, true}, false},
      {"completed but a send dropped (port down)", 0, {-0, 1, false}, false},
      {"wall first, cancelled during the matrix step", 1, {1, 0, true}, true},
      {"nothing sent", 1, {0, 0, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session& s = start("[Matrix]\nVGA_Company=4\n[SETTING]\nSwitchOrder=" + std::to_string(c.switchOrder) + "\n");
    s.setSelection(Selection{0, 0, 0, 1});
    InputControlModel::Context ctx = inputSwitchContext(s);
    InputSwitchRequest r{ctx.matrices, ctx.wall, ctx.portFlags, ctx.selection, ctx.cmdForm, ctx.switchOrder,
                         ctx.matrixToScreenTime};
    r.sourceCode = 0;
    const InputSwitchPlan plan = buildInputSwitch(r);
    SwitchDelivery d = c.delivery;
    if (d.stepsDone == 0 && !d.cancelled) d.stepsDone = static_cast<int>(plan.script.size());
    Heard heard;
    s.listen([&](Changes ch) { heard.notices.push_back(ch); });
    EXPECT_EQ(finishInputSwitch(s, plan, d), c.applied);
    EXPECT_EQ(s.units().source(0, 1), c.applied ? 0 : kNoSource);
    EXPECT_EQ(reread().hasKey("Unit1", "Source1"), c.applied);
    EXPECT_EQ(heard.count(Change::sources), c.applied ? 1 : 0);
  }
}

}  // namespace
}  // namespace wall
