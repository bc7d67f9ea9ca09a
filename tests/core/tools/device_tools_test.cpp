// The device tools' frames and rules: the PTZ keyboard's three camera
// protocols and its presses, the fan thresholds' gap rule, the remote keys
// by board, the Panasonic displays' login and logout.

#include <gtest/gtest.h>

#include <string>

#include "core/matrix/matrix_menus.h"
#include "core/tools/display_login.h"
#include "core/tools/fan_thresholds.h"
#include "core/tools/ptz_control.h"
#include "core/tools/remote_keys.h"

namespace wall {
namespace {

// Copies the characters of s byte for byte, so the text family's frames below can be written as
// plain strings.
Bytes ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Only the brand value varies in most cases; device 2 and a 100 ms pause are the defaults that
// sentBytes then checks.
PtzRoute route(int avCompany, int device = 2, int delay = 100) { return PtzRoute{avCompany, device, delay}; }

// The one frame a script sends, checked to be followed by the matrix pause.
Bytes sentBytes(const Script& s, const PtzRoute& r) {
  // Any script other than exactly one send then one pause, or one aimed at another device or
  // paused for another length, yields an empty frame, so an expectation of a real frame fails on
  // it.
  if (s.size() != 2) return {};
  const auto* send = std::get_if<SendStep>(&s.steps()[0]);
  const auto* pause = std::get_if<PauseStep>(&s.steps()[1]);
  if (!send || !pause || send->device != r.device || pause->ms != r.delayMs) return {};
  return send->bytes;
}

TEST(PtzFrames, ByFamily) {
  struct Case {
    const char* what;
    Bytes got;
    Bytes want;
  };
  // In the Sum family the last byte is the low 8 bits of the sum of the bytes between the first
  // and the checksum: for "B left" 0x01 + 0x04 + 0x00 + 0x20 + 0x00 = 0x25, and in the wrap case
  // 0xFE + 0x08 + 0x3F = 0x145 keeps 0x45. The Xor family XORs that same sum with 0x4D (0x25 ^
  // 0x4D = 0x68) and appends a 0x00. In the text family, entry 9 on a start frame gives the digit
  // 1 + 9 mod 7 = 3.
  const Case cases[] = {
      {"A camera 12", ptzCameraFrame(PtzFamily::Text, 12, 0), ascii("12#a")},
      {"A monitor 7", ptzMonitorFrame(PtzFamily::Text, 7), ascii("7Ma")},
      {"A monitor 254", ptzMonitorFrame(PtzFamily::Text, 254), ascii("254Ma")},
      {"A up", ptzStartFrame(PtzFamily::Text, PtzAction::Up, 1, 32), ascii("Ua")},
      {"A right with entry 9", ptzStartFrame(PtzFamily::Text, PtzAction::Right, 1, 32, 9), ascii("3Ra")},
      {"A left with entry 7", ptzStartFrame(PtzFamily::Text, PtzAction::Left, 1, 32, 7), ascii("1La")},
      {"A up stop", ptzStopFrame(PtzFamily::Text, PtzAction::Up, 1), ascii("0Ua")},
      {"A iris close", ptzStartFrame(PtzFamily::Text, PtzAction::IrisClose, 1, 32, 5), ascii("1Ca")},
      {"A zoom wide stop", ptzStopFrame(PtzFamily::Text, PtzAction::ZoomWide, 1), ascii("0Wa")},
      {"B left", ptzStartFrame(PtzFamily::Sum, PtzAction::Left, 1, 32), {0xF2, 0x01, 0x04, 0x00, 0x20, 0x00, 0x25}},
      {"B left stop", ptzStopFrame(PtzFamily::Sum, PtzAction::Left, 1), {0xF2, 0x01, 0x07, 0x00, 0x00, 0x00, 0x08}},
      {"B camera 3 to 2", ptzCameraFrame(PtzFamily::Sum, 3, 2), {0xF4, 0x03, 0x21, 0x02, 0x00, 0x00, 0x26}},
      {"B iris open, no speed", ptzStartFrame(PtzFamily::Sum, PtzAction::IrisOpen, 2, 40),
       {0xF2, 0x02, 0x0B, 0x00, 0x00, 0x00, 0x0D}},
      {"B zoom tele stop", ptzStopFrame(PtzFamily::Sum, PtzAction::ZoomTele, 2), {0xF2, 0x02, 0x03, 0x00, 0x00, 0x00, 0x05}},
      {"B sum wraps to 8 bits", ptzStartFrame(PtzFamily::Sum, PtzAction::Right, 254, 63),
       {0xF2, 0xFE, 0x08, 0x00, 0x3F, 0x00, 0x45}},
      {"B monitor select sends nothing", ptzMonitorFrame(PtzFamily::Sum, 3), {}},
      {"C left", ptzStartFrame(PtzFamily::Xor, PtzAction::Left, 1, 32), {0xF2, 0x01, 0x04, 0x00, 0x20, 0x00, 0x68, 0x00}},
      {"C left stop", ptzStopFrame(PtzFamily::Xor, PtzAction::Left, 1),
       {0xF2, 0x01, 0x07, 0x00, 0x00, 0x00, 0x08 ^ 0x4D, 0x00}},
      {"C camera", ptzCameraFrame(PtzFamily::Xor, 3, 2), {0xF4, 0x03, 0x21, 0x02, 0x00, 0x00, 0x26 ^ 0x4D, 0x00}},
      {"no family", ptzStartFrame(PtzFamily::None, PtzAction::Up, 1, 1), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(PtzFrames, FamiliesAreTheBrandRows) {
  // Brands 16, 5, 113 and 92 are the ones given a family here; 0, 28, 88, 91 and 93 get none, so
  // the neighbours 91 and 93 of 92 do not share its family.
  EXPECT_EQ(ptzFamily(16), PtzFamily::Text);
  for (int av : {5, 113}) EXPECT_EQ(ptzFamily(av), PtzFamily::Sum) << av;
  EXPECT_EQ(ptzFamily(92), PtzFamily::Xor);
  for (int av : {0, 28, 88, 91, 93}) EXPECT_EQ(ptzFamily(av), PtzFamily::None) << av;
}

// Every brand the dialog can steer shows its menu entry; roll polling
// keeps its own rule.
TEST(PtzFrames, MenuShownForEveryBrandWithAFamily) {
  // Scans brand values 0 to 299, and any that ptzFamily gives a family must also get the PTZ menu
  // entry.
  for (int av = 0; av < 300; ++av) {
    if (ptzFamily(av) != PtzFamily::None) {
      EXPECT_TRUE(matrixMenus(av, 0).ptz) << av;
    }
  }
  // The menu can appear without a family: brand 28 has none yet shows it, and the second argument
  // alone (52) turns it on; with both 0 it stays off.
  EXPECT_TRUE(matrixMenus(28, 0).ptz);
  EXPECT_TRUE(matrixMenus(0, 52).ptz);
  EXPECT_FALSE(matrixMenus(92, 0).cameraAndRollPolling);
  EXPECT_FALSE(matrixMenus(0, 0).ptz);
}

TEST(PtzPanel, ValuesModulo255WithoutOverflow) {
  struct Case {
    std::string entry;
    int value;
  };
  // "255" reduces to 0 and "300" to 300 − 255 = 45; the 26-digit entry must still give 69, and the
  // 20-digit one is checked against its remainder computed in unsigned 64-bit arithmetic.
  const Case cases[] = {{"0", 0}, {"254", 254}, {"255", 0}, {"300", 45}, {"99999999999999999999999999", 69},
                        {"12345678901234567890", static_cast<int>(12345678901234567890ULL % 255)}};
  for (const Case& c : cases) {
    EXPECT_EQ(ptzEntryValue(c.entry), c.value) << c.entry;
    PtzPanel p;
    p.setEntry(c.entry);
    // Brand 0 has no family, so setCamera sends nothing, yet it still stores the value and empties
    // the entry field.
    EXPECT_TRUE(p.setCamera(route(0)).script.empty());
    EXPECT_EQ(p.camera(), c.value) << c.entry;
    EXPECT_TRUE(p.entry().empty());
  }
}

TEST(PtzPanel, EmptyFieldPromptsAndKeepsTheValue) {
  PtzPanel p;
  p.setEntry("5");
  // setSite consumes the "5", so every setter in the loop below meets an empty field.
  p.setSite(route(5));
  using Setter = PtzPanel::Outcome (PtzPanel::*)(const PtzRoute&);
  const std::pair<Setter, PtzPrompt> cases[] = {{&PtzPanel::setMonitor, PtzPrompt::Monitor},
                                                {&PtzPanel::setCamera, PtzPrompt::Camera},
                                                {&PtzPanel::setSite, PtzPrompt::Id},
                                                {&PtzPanel::setSpeed, PtzPrompt::Speed}};
  // With the field empty, each setter returns its own prompt and an empty script.
  for (auto [setter, prompt] : cases) {
    const auto out = (p.*setter)(route(5));
    EXPECT_EQ(out.prompt, prompt);
    EXPECT_TRUE(out.script.empty());
  }
  // The site set before the prompts survives them.
  EXPECT_EQ(p.site(), 5);
}

TEST(PtzPanel, EntryKeepsDigitsOnly) {
  PtzPanel p;
  // setEntry returns true when it had to drop non-digits and false when the text was all digits.
  EXPECT_TRUE(p.setEntry("1a2"));
  EXPECT_EQ(p.entry(), "12");
  EXPECT_FALSE(p.setEntry("34"));
  p.appendDigit(5);
  // 12 is not a single digit, so it is not appended.
  p.appendDigit(12);
  EXPECT_EQ(p.entry(), "345");
  p.clearEntry();
  EXPECT_TRUE(p.entry().empty());
}

TEST(PtzPanel, SpeedCapByBrandAndChoice) {
  struct Case {
    int av;
    int choice;
    int shown;
  };
  // Brands 5 and 113 (Sum) and 92 (Xor) with choice 1 cap an entry of 100 at 63; the text brand
  // 16, brand 0 without a family, and choice 2 keep 100.
  const Case cases[] = {{5, 1, 63}, {113, 1, 63}, {92, 1, 63}, {16, 1, 100}, {5, 2, 100}, {0, 1, 100}};
  for (const Case& c : cases) {
    PtzPanel p;
    p.setChoice(c.choice);
    p.setEntry("100");
    p.setSpeed(route(c.av));
    EXPECT_EQ(p.speed(), c.shown) << c.av << " choice " << c.choice;
  }
}

TEST(PtzPanel, CameraAndMonitorByFamily) {
  PtzPanel p;
  p.setEntry("2");
  EXPECT_EQ(sentBytes(p.setMonitor(route(16)).script, route(16)), ascii("2Ma"));
  p.setEntry("2");
  EXPECT_TRUE(p.setMonitor(route(5)).script.empty());  // the B family puts it in the camera frame
  // The Sum camera frame carries the monitor stored by the setMonitor just above: camera 3 to
  // monitor 2.
  p.setEntry("3");
  EXPECT_EQ(sentBytes(p.setCamera(route(5)).script, route(5)), (Bytes{0xF4, 0x03, 0x21, 0x02, 0x00, 0x00, 0x26}));
  p.setEntry("12");
  EXPECT_EQ(sentBytes(p.setCamera(route(16)).script, route(16)), ascii("12#a"));
  p.setEntry("4");
  EXPECT_TRUE(p.setCamera(route(28)).script.empty());  // no family: nothing
  EXPECT_EQ(p.camera(), 4);
}

// A press is a state: one stop per press whatever ends it, the stop of the
// press's own family and site, and a new press ends the old one first.
TEST(PtzPanel, OneStopPerPress) {
  // Brand 5 is the Sum family, here on device 1 with a 50 ms pause.
  const PtzRoute r = route(5, 1, 50);
  PtzPanel p;
  p.setEntry("1");
  p.setSite(r);
  p.setEntry("32");
  p.setSpeed(r);
  // The speed 32 given to setSpeed travels as 0x20, and the sum 0x01 + 0x04 + 0x20 = 0x25 closes
  // the frame.
  EXPECT_EQ(sentBytes(p.press(PtzAction::Left, r), r), (Bytes{0xF2, 0x01, 0x04, 0x00, 0x20, 0x00, 0x25}));
  EXPECT_EQ(p.pressed(), PtzAction::Left);
  p.setEntry("9");
  p.setSite(r);  // the site changes while the head moves: the stop still reaches site 1
  EXPECT_EQ(sentBytes(p.endPress(r), r), (Bytes{0xF2, 0x01, 0x07, 0x00, 0x00, 0x00, 0x08}));
  // A second end finds no press and returns an empty script.
  EXPECT_TRUE(p.endPress(r).empty());
  EXPECT_FALSE(p.pressed());

  // The site is now 9, from the setSite during the first press.
  p.press(PtzAction::ZoomTele, r);
  // Pressing Up while ZoomTele is held gives ZoomTele's stop and its pause, then Up's start and
  // its pause: 0x09 + 0x03 = 0x0C and 0x09 + 0x01 + 0x20 = 0x2A.
  const Script both = p.press(PtzAction::Up, r);
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(std::get<SendStep>(both.steps()[0]).bytes, (Bytes{0xF2, 0x09, 0x03, 0x00, 0x00, 0x00, 0x0C}));
  EXPECT_EQ(std::get<SendStep>(both.steps()[2]).bytes, (Bytes{0xF2, 0x09, 0x01, 0x00, 0x20, 0x00, 0x2A}));
  // Only Up remains to stop: one send and one pause.
  EXPECT_EQ(p.endPress(r).size(), 2u);
}

// The text family: an entry pending at the press becomes the speed digit,
// 1 + the field's number modulo 7 (never "0", the stop's digit).
TEST(PtzPanel, TextFamilySpeedDigitFromThePendingEntry) {
  struct Case {
    std::string entry;
    const char* sent;
  };
  // "300" gives 1 + 300 mod 7 = 1 + 6 = 7, "7" gives 1 + 0 = 1, and an empty field adds no digit,
  // leaving "Ua"; the stop is "0Ua" in every case.
  const Case cases[] = {{"", "Ua"}, {"300", "7Ua"}, {"7", "1Ua"}, {"13", "7Ua"}, {"99999999999999999999", "2Ua"}};
  for (const Case& c : cases) {
    PtzPanel p;
    p.setEntry(c.entry);
    EXPECT_EQ(sentBytes(p.press(PtzAction::Up, route(16)), route(16)), ascii(c.sent)) << c.entry;
    EXPECT_EQ(sentBytes(p.endPress(route(16)), route(16)), ascii("0Ua"));
  }
}

TEST(PtzPanel, OnlyTheAvChoiceAndAFamilySend) {
  // Choices 2, 3 and 4 send nothing for presses, ends or camera settings, though the camera value
  // is still stored.
  for (int choice : {2, 3, 4}) {
    PtzPanel p;
    p.setChoice(choice);
    EXPECT_TRUE(p.press(PtzAction::Up, route(5)).empty());
    EXPECT_TRUE(p.endPress(route(5)).empty());
    p.setEntry("3");
    EXPECT_TRUE(p.setCamera(route(5)).script.empty());
    EXPECT_EQ(p.camera(), 3);
  }
  PtzPanel p;
  // A brand without a family sends nothing and records no press.
  EXPECT_TRUE(p.press(PtzAction::Up, route(28)).empty());
  EXPECT_FALSE(p.pressed());
  // The out-of-range settings 0, 5 and -1 each fall back to choice 1.
  for (int bad : {0, 5, -1}) EXPECT_EQ(ptzChoiceFromSetting(bad), 1);
}

TEST(PtzActions, NamesRoundTrip) {
  // Every action's name maps back to that action, and "stop" names none.
  for (PtzAction a : kPtzActions) EXPECT_EQ(ptzActionNamed(ptzActionName(a)), a);
  EXPECT_FALSE(ptzActionNamed("stop"));
}

TEST(FanThresholds, GapRule) {
  struct Case {
    std::string on, off;
    FanGap gap;
  };
  // An On threshold 10 above Off passes, a gap of 5 or 0 is TooSmall, Off above On gets its own
  // result, and an empty field gives NoValue even where the other field would make Off above On.
  const Case cases[] = {
      {"45", "35", FanGap::Ok},        {"40", "35", FanGap::TooSmall},  {"30", "40", FanGap::OffAboveOn},
      {"45", "45", FanGap::TooSmall},  {"100", "0", FanGap::Ok},        {"", "35", FanGap::NoValue},
      {"45", "", FanGap::NoValue},     {"", "", FanGap::NoValue},
      {"99999999999999999999", "0", FanGap::Ok},  // saturates, never wraps negative
      {"0", "99999999999999999999", FanGap::OffAboveOn},
  };
  for (const Case& c : cases) EXPECT_EQ(fanGap(c.on, c.off), c.gap) << c.on << " / " << c.off;
}

TEST(FanThresholds, FramesOnlyWhenTheGapAllows) {
  const WallFrames f(0, Selection::unit(0, 0));
  // The On row writes through code 0xD1 and the Off row through 0xD2, with the threshold as the
  // value.
  EXPECT_EQ(fanWriteFrame(f, FanRow::On, 45, FanGap::Ok), f.buttonWrite(0xD1, 45));
  EXPECT_EQ(fanWriteFrame(f, FanRow::Off, 35, FanGap::Ok), f.buttonWrite(0xD2, 35));
  // Any gap result other than Ok gives no frame at all.
  for (FanGap g : {FanGap::TooSmall, FanGap::OffAboveOn, FanGap::NoValue}) {
    EXPECT_FALSE(fanWriteFrame(f, FanRow::On, 45, g));
  }
  // A step up sends 1 and a step down 0, through the same row codes.
  EXPECT_EQ(fanStepFrame(f, FanRow::On, true), f.buttonIncDec(0xD1, 1));
  EXPECT_EQ(fanStepFrame(f, FanRow::Off, false), f.buttonIncDec(0xD2, 0));
}

TEST(RemoteKeys, CodesByBoard) {
  const WallFrames f(0, Selection::unit(0, 0));
  struct Case {
    const char* name;
    int product;
    std::uint8_t code;
  };
  // One key name maps to different codes by product: "menu" is 0x04 on products 3 and 4 but 0x1E
  // on 6, and "0" is 0x0F on 3 but 0x11 on 1. Every key travels through button 0x20.
  const Case cases[] = {{"menu", 3, 0x04}, {"menu", 6, 0x1E}, {"menu", 4, 0x04}, {"0", 3, 0x0F},
                        {"0", 1, 0x11},    {"display", 10, 0x0F}, {"freeze", 3, 0x19}, {"s-wall", 6, 0x12}};
  for (const Case& c : cases) {
    const RemoteKey* k = remoteKeyNamed(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(remoteKeyFrame(f, *k, c.product), f.buttonIncDec(0x20, c.code)) << c.name << " on " << c.product;
  }
  // There are 29 keys; a widget name such as "btnClor" finds its key, and "power" finds none.
  EXPECT_EQ(remoteKeys().size(), 29u);
  EXPECT_EQ(remoteKeyOfButton("btnClor")->name, "color");
  EXPECT_FALSE(remoteKeyNamed("power"));
}

TEST(DisplayLogin, Frames) {
  // The five digits appear twice around a dash between 0x02 and 0x03: 1 + 4 + 1 + 5 + 1 + 5 + 1 =
  // 18 bytes.
  const Bytes login = *displayLoginFrame("12345");
  EXPECT_EQ(login, ascii("\x02" "CMD:W12345-12345\x03"));
  EXPECT_EQ(login.size(), 18u);
  // Only exactly five ASCII digits are accepted; four, six, a letter, empty text and full-width
  // digits give no frame.
  for (const char* bad : {"1234", "123456", "12a45", "", "１２３４５"}) EXPECT_FALSE(displayLoginFrame(bad)) << bad;
  EXPECT_EQ(*displayLogoutFrame(6), (Bytes{0x02, 0x43, 0x4D, 0x44, 0x3A, 0x48, 0x30, 0x36, 0x4C, 0x47, 0x03}));
  EXPECT_EQ(*displayLogoutFrame(32), ascii("\x02" "CMD:H32LG\x03"));
  // Logout IDs run from 1 to 32, so 0 and 33 give no frame.
  EXPECT_FALSE(displayLogoutFrame(33));
  EXPECT_FALSE(displayLogoutFrame(0));
}

TEST(DisplayLogin, LogoutRowByRowAndSkipsIdsAbove32) {
  // 3 columns, unit (1, 2) is ID 6.
  const DisplayLogout one = displayLogout(3, 3, Selection::unit(1, 2), 1);
  EXPECT_EQ(one.script.toText(), "send 1 02 43 4D 44 3A 48 30 36 4C 47 03\npause 60\n");
  // Rows 0 and 1 by columns 0 and 1 give IDs 1, 2, 4 and 5 in row order, each followed by a 60 ms
  // pause.
  const DisplayLogout four = displayLogout(3, 3, Selection{0, 0, 1, 1}, 2);
  EXPECT_EQ(four.script.toText(),
            "send 2 02 43 4D 44 3A 48 30 31 4C 47 03\npause 60\n"
            "send 2 02 43 4D 44 3A 48 30 32 4C 47 03\npause 60\n"
            "send 2 02 43 4D 44 3A 48 30 34 4C 47 03\npause 60\n"
            "send 2 02 43 4D 44 3A 48 30 35 4C 47 03\npause 60\n");
  // A 6-column wall: row 5 holds IDs 31..36.
  const DisplayLogout high = displayLogout(6, 6, Selection{5, 0, 5, 5}, 1);
  // Only 31 and 32 are sent; the four IDs above 32 are listed as skipped, leaving two sends and
  // two pauses.
  EXPECT_EQ(high.skipped, (std::vector<int>{33, 34, 35, 36}));
  EXPECT_EQ(high.script.size(), 4u);
  EXPECT_NE(high.script.toText().find("48 33 32 4C"), std::string::npos);
}

}  // namespace
}  // namespace wall
