#include "core/app/session.h"

#include <functional>
#include <vector>

#include "core/app/product_types.h"
#include "core/matrix/matrix_menus.h"
#include "session_fixture.h"

namespace wall {
namespace {

using SessionTest = SessionFixture;

TEST_F(SessionTest, NoFileStartsWithTheDefaults) {
  Session& s = start();
  EXPECT_EQ(s.rows(), 3);
  EXPECT_EQ(s.columns(), 3);
  EXPECT_EQ(s.language(), 0);
  EXPECT_EQ(s.values().boardSel, 6);
  EXPECT_EQ(s.values().cmdForm, 0);
  EXPECT_FALSE(s.values().readEn);
  EXPECT_EQ(s.values().ports[0].portNo, 1);
  EXPECT_EQ(s.values().ports[1].portNo, 0);
  EXPECT_EQ(s.planCount(), 48);
  EXPECT_EQ(s.unitLabel(0, 0), "1:1  ");
  EXPECT_EQ(s.caption(), "液晶幕墙系统软件");
  EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(SessionTest, LabelsFollowTheProductType) {
  std::string text = "[System]\nBoardSel=6\n[Unit1]\n";
  for (int i = 0; i < 9; ++i) text += "Source" + std::to_string(i) + "=11\n";
  Session& s = start(text);
  EXPECT_EQ(s.unitLabel(0, 0), "1:1  HDMI");
  EXPECT_EQ(s.unitLabel(2, 2), "3:3  HDMI");
  s.chooseProduct(2);
  EXPECT_EQ(s.unitLabel(1, 2), "2:3  DP");
  s.chooseProduct(7);
  EXPECT_EQ(s.unitLabel(1, 2), "2:3  ");
  EXPECT_EQ(reread().readInt("System", "BoardSel", -1), 7);
}

TEST_F(SessionTest, OutOfRangeValuesShowTheirNumber) {
  Session& s = start("[System]\nBoardSel=42\n[Unit1]\nSource0=99\nSource1=-1\n[SETTING]\nRow=0\nCol=500\n");
  EXPECT_EQ(s.rows(), 1);
  EXPECT_EQ(s.columns(), kMaxWallSide);
  EXPECT_EQ(s.unitLabel(0, 0), "1:1  99");
  EXPECT_EQ(s.unitLabel(0, 1), "1:2  -1");
  EXPECT_EQ(s.unitLabel(0, 2), "1:3  12");  // a known source, but no row for product 42
  const BoardView v = s.setBoard();
  EXPECT_EQ(v.planCount, 48);
  EXPECT_EQ(s.unitLabel(5, 5), "6:6  12");  // outside the wall: no source, never a crash
}

TEST_F(SessionTest, ChoosingDahliaSwitchesReadBackOffInTheFile) {
  Session& s = start("[System]\nBoardSel=12\n");
  EXPECT_TRUE(s.values().readEn);  // the default of product 12
  EXPECT_EQ(s.values().cmdForm, 1);
  int observed = 0;
  s.listen([&](Changes c) {
    if (!c.has(Change::product)) return;
    ++observed;
    EXPECT_FALSE(s.boardView().readEn);
  });
  const BoardView v = s.chooseProduct(3);
  EXPECT_EQ(observed, 1);
  EXPECT_TRUE(v.readEnSwitchedOff);
  EXPECT_EQ(s.planCount(), 16);
  EXPECT_FALSE(s.values().readEn);
  EXPECT_EQ(reread().readInt("SETTING", "bReadEn", -1), 0);
  EXPECT_EQ(reread().readInt("System", "BoardSel", -1), 3);
  // Back on another product, read-back stays off until switched on again.
  s.chooseProduct(12);
  EXPECT_FALSE(s.values().readEn);
  EXPECT_EQ(s.planCount(), 48);
}

TEST_F(SessionTest, KestrelSetsFourEntriesPerUnit) {
  Session& s = start();
  s.chooseProduct(kKestrel);
  EXPECT_EQ(s.entriesPerUnit(), 4);
  s.chooseProduct(0);
  EXPECT_EQ(s.entriesPerUnit(), 1);
}

TEST_F(SessionTest, PlanNamesByLanguage) {
  Session& s = start("[Wall]\nWall_Mode4=会议\n");
  auto zh = s.planNames();
  ASSERT_EQ(zh.size(), 48u);
  EXPECT_EQ(zh[0], "模式1");
  EXPECT_EQ(zh[4], "会议");
  s.setLanguage(1);
  auto en = s.planNames();
  EXPECT_EQ(en[5], "Mode6");
  EXPECT_EQ(en[4], "会议");
  EXPECT_EQ(reread().readInt("SETTING", "Language", -1), 1);
  EXPECT_EQ(s.caption(), " LCD Wall Control");
}

TEST_F(SessionTest, ColoursAndSelection) {
  Session& s = start("[Wall]\nWallCustomColors=1\n[WallColor]\nH2V1=255\n");
  EXPECT_TRUE(s.units().customColours());
  EXPECT_EQ(s.units().colour(1, 2), 255);
  EXPECT_EQ(s.units().colour(2, 1), 0xFFFFFF);
  s.setSelection(Selection{0, 0, 1, 1});
  EXPECT_EQ(s.powerOn().toText(), "send 1 FB B0 11 22 10 01 AE\n");
  s.setSelection(Selection{0, 0, 5, 5});  // outside the wall: ignored
  EXPECT_EQ(s.selection(), (Selection{0, 0, 1, 1}));
}

TEST_F(SessionTest, CloseSavesPopCountAndRollSwitchOnly) {
  Session& s = start("[WallPopList]\nListLeng=3\n[MatrixRoll]\nOnOff=1\n");
  s.saveAtClose();
  EXPECT_EQ(reread().readInt("WallPopList", "ListLeng", -1), 3);
  EXPECT_TRUE(reread().readBool("MatrixRoll", "OnOff", false));
}

// The brands' rows say which menus they show; the start and the matrix
// settings' confirm read the same rows, so INFINOVA shows them at start too.
TEST_F(SessionTest, MatrixBrandsShowTheMenus) {
  for (const char* text : {"[Matrix]\nAV_Company=28\n", "[Matrix]\nAV_Company=16\n", "[Matrix]\nVGA_Company=52\n"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(start(text).ptzMenusVisible());
    EXPECT_EQ(session_->ptzMenusVisible(), matrixMenus(session_->values().avCompany, session_->values().vgaCompany)
                                                .cameraAndRollPolling);
  }
}

TEST_F(SessionTest, OtherBrandsHideTheMenus) {
  Session& s = start("[Matrix]\nAV_Company=88\nVGA_Company=51\n");
  EXPECT_FALSE(s.ptzMenusVisible());
  EXPECT_TRUE(s.panasonicEntriesVisible());
}

// Each system switch is saved under its own key the moment it changes; all
// but read-back tell the views at once (read-back's caller runs SetBoard,
// whose notice follows).
TEST_F(SessionTest, EachSystemSwitchSavesItsKey) {
  struct Case {
    Session::Switch which;
    const char* key;
    bool notice;
    std::function<bool(const SessionValues&)> held;
  };
  const Case cases[] = {
      {Session::Switch::autoPowerOn, "AutoPowerOn", true, [](const SessionValues& v) { return v.autoPowerOn == 1; }},
      {Session::Switch::login, "bLogin", true, [](const SessionValues& v) { return v.login == 1; }},
      {Session::Switch::readBack, "bReadEn", false, [](const SessionValues& v) { return v.readEn; }},
      {Session::Switch::manualRoaming, "bManYou", true, [](const SessionValues& v) { return v.manYou; }},
      {Session::Switch::autoAdjust, "bAutoAutoAdjEn", true, [](const SessionValues& v) { return v.autoAutoAdjEn; }},
      {Session::Switch::began, "Began", true, [](const SessionValues& v) { return v.began; }},
  };
  Session& s = start("[System]\nBoardSel=6\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int notices = 0;
    const auto id = s.listen([&](Changes ch) { notices += ch.has(Change::system) ? 1 : 0; });
    s.setSwitch(c.which, true);
    EXPECT_TRUE(c.held(s.values()));
    EXPECT_EQ(reread().readInt("SETTING", c.key, -1), 1);
    s.setSwitch(c.which, false);
    EXPECT_FALSE(c.held(s.values()));
    EXPECT_EQ(reread().readInt("SETTING", c.key, -1), 0);
    EXPECT_EQ(notices, c.notice ? 2 : 0);
    s.unlisten(id);
  }
}

// What a login opened stays open for the run: a later login of a lower
// level neither lowers the level nor takes a grant away.
TEST_F(SessionTest, AccessOnlyGrows) {
  Session& s = start();
  int notices = 0;
  s.listen([&](Changes c) { notices += c.has(Change::access) ? 1 : 0; });
  s.grantAccess(20, 0b01);
  s.grantAccess(10, 0b10);
  EXPECT_EQ(s.access().level(), 20);
  EXPECT_EQ(s.access().grants(), 0b11);
  EXPECT_EQ(notices, 2);
}

// Units written by another program are seen at the next SetBoard; a write
// that names units outside the wall touches neither the table nor the file.
TEST_F(SessionTest, UnitSourcesStayInsideTheWall) {
  Session& s = start("[SETTING]\nRow=2\nCol=2\n");
  int notices = 0;
  s.listen([&](Changes c) { notices += c.has(Change::sources) ? 1 : 0; });
  s.setUnitSources({-1, 4, 900}, 11);
  s.setUnitSource(2, 0, 11);
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(reread().hasKey("Unit1", "Source4"));
  EXPECT_EQ(s.units().sources(), (std::vector<int>{12, 12, 12, 12}));
  {
    SettingsFile other(path_);
    other.writeInt("Unit1", "Source3", 10);
  }
  EXPECT_EQ(s.units().source(1, 1), 12);
  s.setBoard();
  EXPECT_EQ(s.units().source(1, 1), 10);
  EXPECT_EQ(s.units().source(2, 2), 12);  // outside: "no source"
}

}  // namespace
}  // namespace wall
