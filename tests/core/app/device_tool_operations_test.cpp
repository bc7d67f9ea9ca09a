// The device tools over a session on a real Setting.ini: the PTZ route and
// choice, the Panasonic login code setting, the unit colours.

#include "core/app/device_tool_operations.h"

#include "core/tools/remote_keys.h"
#include "session_fixture.h"

namespace wall {
namespace {

using DeviceTools = SessionFixture;

// The default route is device 1 with a 100 ms delay. AVMatrixUseComOnly or MatrixUseComOnly moves
// it to device 2, while VGAMatrixUseComOnly does not. Matrix_AV_DelayTime replaces the 100 ms when
// it is set (30 here). avCompany comes from AV_Company in every case.
TEST_F(DeviceTools, PtzRouteFollowsTheAvPortRules) {
  struct Case {
    const char* text;
    int device;
    int delay;
  };
  const Case cases[] = {
      {"[Matrix]\nAV_Company=5\n", 1, 100},
      {"[Matrix]\nAV_Company=5\nMatrix_AV_DelayTime=30\n[YbCommDevice]\nAVMatrixUseComOnly=1\n", 2, 30},
      {"[Matrix]\nAV_Company=5\n[YbCommDevice]\nMatrixUseComOnly=1\n", 2, 100},
      {"[Matrix]\nAV_Company=5\n[YbCommDevice]\nVGAMatrixUseComOnly=1\n", 1, 100},
  };
  for (const Case& c : cases) {
    start(c.text);
    const PtzRoute r = ptzRoute(*session_);
    EXPECT_EQ(r.device, c.device) << c.text;
    EXPECT_EQ(r.delayMs, c.delay) << c.text;
    EXPECT_EQ(r.avCompany, 5);
  }
}

// With no PTZ key the choice reads as 1. setPtzChoice writes the file at once, as reread shows
// with no save call. A stored PTZ=9 also reads back as 1.
TEST_F(DeviceTools, PtzChoiceIsStoredAtOnce) {
  start();
  EXPECT_EQ(ptzChoice(*session_), 1);
  setPtzChoice(*session_, 3);
  EXPECT_EQ(reread().readInt("System", "PTZ", 0), 3);
  start("[System]\nPTZ=9\n");
  EXPECT_EQ(ptzChoice(*session_), 1);
}

// With AV_Company 88 and no DisplayLoginCode, a default code is sent on device 1.
TEST_F(DeviceTools, PanasonicLoginCodeIsASetting) {
  start("[Matrix]\nAV_Company=88\n");
  DisplayLoginPlan p = panasonicLogin(*session_);
  ASSERT_EQ(p.refusal, DisplayLoginRefusal::None);
  EXPECT_EQ(p.script.toText(), "send 1 02 43 4D 44 3A 57 30 30 30 30 30 2D 30 30 30 30 30 03\n");
  // A code of four or six digits, one with a letter, or an empty quoted value is refused as
  // BadCode with an empty script. The five-digit 54321 below is accepted.
  for (const char* code : {"1234", "123456", "12x45", "\"\""}) {
    start(std::string("[Matrix]\nAV_Company=88\n[System]\nDisplayLoginCode=") + code + "\n");
    p = panasonicLogin(*session_);
    EXPECT_EQ(p.refusal, DisplayLoginRefusal::BadCode) << code;
    EXPECT_TRUE(p.script.empty());
  }
  // The same COM-only flag that moves the PTZ route also moves this frame to device 2.
  start("[Matrix]\nAV_Company=88\n[System]\nDisplayLoginCode=54321\n[YbCommDevice]\nAVMatrixUseComOnly=1\n");
  EXPECT_EQ(panasonicLogin(*session_).script.toText(), "send 2 02 43 4D 44 3A 57 35 34 33 32 31 2D 35 34 33 32 31 03\n");
  // Any other brand, 87 here, refuses both the login and the logout.
  start("[Matrix]\nAV_Company=87\n");
  EXPECT_EQ(panasonicLogin(*session_).refusal, DisplayLoginRefusal::NotPanasonic);
  EXPECT_EQ(panasonicLogout(*session_).refusal, DisplayLoginRefusal::NotPanasonic);
}

TEST_F(DeviceTools, RemoteKeyGoesToTheSelection) {
  // The key's frame is addressed to the session's current selection, set here to units (0,0)
  // through (1,1) on product 3.
  start("[System]\nBoardSel=3\n");
  session_->setSelection(Selection{0, 0, 1, 1});
  EXPECT_EQ(remoteKeyScript(*session_, *remoteKeyNamed("menu")).toText(), "send 1 FB B0 11 22 20 04 AE\n");
}

TEST_F(DeviceTools, ColouringWritesTheSelectedUnitsOnly) {
  start("[SETTING]\nRow=4\nCol=4\n");
  int notices = 0;
  // Only notices that carry the colours change are counted, and one setUnitColours call must give
  // exactly one.
  session_->listen([&](Changes c) { notices += c.has(Change::colours) ? 1 : 0; });
  session_->setUnitColours(Selection{1, 1, 2, 2}, 0x0000FF);
  EXPECT_EQ(notices, 1);
  SettingsFile f = reread();
  // Keys are HxVy built from the selection's zero-based indices; 0x0000FF is stored as 255 (0xFF).
  for (const char* key : {"H1V1", "H1V2", "H2V1", "H2V2"}) EXPECT_EQ(f.readInt("WallColor", key, -1), 0xFF) << key;
  for (const char* key : {"H0V0", "H3V3", "H1V0"}) EXPECT_FALSE(f.hasKey("WallColor", key)) << key;
  EXPECT_EQ(session_->units().colour(2, 2), 0xFF);
  // A unit that was never coloured reads as white, 0xFFFFFF.
  EXPECT_EQ(session_->units().colour(0, 0), 0xFFFFFF);
  // Reaching past the wall writes nothing outside it.
  session_->setUnitColours(Selection{3, 3, 40, 40}, 0x00FF00);
  // The selection is cut at the wall's last unit: (3,3) is written with 0x00FF00, which reads back
  // as 0xFF00, and no key past index 3 appears.
  EXPECT_FALSE(reread().hasKey("WallColor", "H4V3"));
  EXPECT_EQ(reread().readInt("WallColor", "H3V3", -1), 0xFF00);
  // The custom-colours switch is written to [Wall] and shows in units() at once.
  session_->setWallCustomColors(true);
  EXPECT_EQ(reread().readInt("Wall", "WallCustomColors", 0), 1);
  EXPECT_TRUE(session_->units().customColours());
}

}  // namespace
}  // namespace wall
