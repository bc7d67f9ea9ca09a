// Addressing, the ID-set procedure, the picture channels and the palette:
// bytes and values as the wall receives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/tools/picture_channels.h"
#include "core/tools/wall_addressing.h"

namespace wall {
namespace {

// Renders bytes as uppercase two-digit hex joined by single spaces, with the trailing space
// dropped, so frames compare against readable strings; an empty frame gives an empty string.
std::string hex(const Bytes& b) {
  std::string out;
  for (std::uint8_t x : b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", x);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// One command format, address code and value, with the frame expected in hex.
struct AddressCase {
  int cmdForm;
  std::uint8_t code;
  std::uint8_t value;
  const char* bytes;
};

TEST(WallAddressing, AddressFramesByCommandFormat) {
  // Formats 0 and 3 share the seven-byte layout, format 1 adds a 0x00 before the last byte, and
  // format 2 puts two 0x00 bytes before the code; the value takes one byte, so 30 becomes 0x1E.
  const AddressCase cases[] = {
      {0, kVerticalAddressCode, 1, "FB B1 00 00 CE 01 AE"},
      {3, kHorizontalAddressCode, 30, "FB B1 00 00 CF 1E AE"},
      {1, kVerticalAddressCode, 7, "FB B1 00 00 CE 07 00 AE"},
      {2, kHorizontalAddressCode, 3, "FB B1 00 00 00 00 CF 03 AE"},
      {9, kHorizontalAddressCode, 2, "FB B1 00 00 CF 02 AE"},  // an unknown format: the 7-byte layout
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(addressFrame(c.cmdForm, c.code, c.value)), c.bytes) << "format " << c.cmdForm;
  }
}

TEST(WallAddressing, IdSetFramesOfTheProcedure) {
  // The random code is split into one nibble per byte, high nibble first: 1000 is 0x03E8, giving
  // 00 03 0E 08, and 0xFFFF gives 0F 0F 0F 0F. The assign frame carries the same four bytes, then
  // 01 and its other two arguments.
  const std::pair<Bytes, const char*> cases[] = {
      {idSetWallSize(3, 4), "F0 B5 00 00 00 00 04 03 04 00 00 00 00 00 BE"},
      {idSetWallSize(30, 30), "F0 B5 00 00 00 00 04 1E 1E 00 00 00 00 00 BE"},
      {idSetGenerate(1000), "F0 B5 00 03 0E 08 00 00 00 00 00 00 00 00 BE"},
      {idSetGenerate(0xFFFF), "F0 B5 0F 0F 0F 0F 00 00 00 00 00 00 00 00 BE"},
      {idSetAssign(1000, 2, 5), "F0 B5 00 03 0E 08 01 02 05 00 00 00 00 00 BE"},
      {idSetClose(), "F0 B5 00 00 00 00 03 00 00 00 00 00 00 00 BE"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(hex(bytes), expected);
}

TEST(WallAddressing, RandomCodeFieldKeepsDigitsAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* typed;
    const char* shown;
    int code;  // -1: unchanged
    bool beep;
  } cases[] = {
      {"01000", "01000", 1000, false},
      {"12a3", "123", 123, false},
      {"65535", "65535", 65535, false},
      {"65536", "65536", -1, true},   // would be cut to 0 in 16 bits: refused
      {"99999", "99999", -1, true},
      {"", "", -1, false},
      {"abc", "", -1, false},
      {"123456789012345678901234567890", "12345", 12345, true},  // a pasted run of digits
  };
  // Letters are dropped and at most five digits kept, so a pasted 30-digit run shows "12345" with
  // a beep. A value above 65535 is shown but leaves the code unchanged and beeps, and a field with
  // no digits gives no code and no beep.
  for (const auto& c : cases) {
    const RandomCodeEntry e = randomCodeChanged(c.typed);
    EXPECT_EQ(e.text, c.shown) << c.typed;
    EXPECT_EQ(e.code ? int(*e.code) : -1, c.code) << c.typed;
    EXPECT_EQ(e.beep, c.beep) << c.typed;
  }
}

TEST(WallAddressing, TypedRandomCodes) {
  // Unlike the field filter, parseRandomCode refuses any non-digit, a sign, empty text, values
  // above 65535 and over-long digit runs.
  EXPECT_EQ(parseRandomCode("1000"), std::optional<std::uint16_t>(1000));
  EXPECT_EQ(parseRandomCode("65535"), std::optional<std::uint16_t>(65535));
  for (const char* bad : {"65536", "", "12x", "-1", "99999999999999999999999999"}) {
    EXPECT_FALSE(parseRandomCode(bad)) << bad;
  }
}

TEST(PictureChannels, TablesNameEachCodeOnce) {
  struct Case {
    PictureDialog dialog;
    std::size_t rows;
    std::uint8_t first, last;
  } cases[] = {
      {PictureDialog::ColourDifference, 6, 0x86, 0x8B},
      {PictureDialog::Adc, 6, 0x54, 0x59},
      {PictureDialog::Overscan, 4, 0x9F, 0xA2},
  };
  for (const auto& c : cases) {
    // Each table has exactly as many rows as its code range holds codes, and every code in the
    // range finds the row with that code.
    const auto rows = pictureChannels(c.dialog);
    ASSERT_EQ(rows.size(), c.rows);
    for (int code = c.first; code <= c.last; ++code) {
      const PictureChannel* row = findPictureChannel(c.dialog, static_cast<std::uint8_t>(code));
      ASSERT_NE(row, nullptr) << code;
      EXPECT_EQ(row->code, code);
    }
  }
  // A code of the other dialog is not this dialog's.
  EXPECT_EQ(findPictureChannel(PictureDialog::ColourDifference, 0x57), nullptr);
  EXPECT_EQ(findPictureChannel(PictureDialog::Adc, 0x86), nullptr);
  EXPECT_EQ(findPictureChannel(PictureDialog::Overscan, 0x9E), nullptr);
  // ADC's red gain is the first row, its dark rows follow at 0x54.
  EXPECT_EQ(findPictureChannel(PictureDialog::Adc, 0x54)->bar, "suiScrollBar4");
  EXPECT_EQ(findPictureChannel(PictureDialog::ColourDifference, 0x89)->bar, "suiScrollBar6");
}

TEST(PictureChannels, WriteAndReadScales) {
  struct Case {
    PictureDialog dialog;
    int position;
    std::uint32_t written;
  } writes[] = {
      {PictureDialog::Overscan, 402, 100}, {PictureDialog::Overscan, 1000, 250}, {PictureDialog::Overscan, 3, 0},
      {PictureDialog::Adc, 200, 200},      {PictureDialog::ColourDifference, 255, 255},
  };
  // Overscan positions 0 to 1000 write 0 to 250 with the fraction dropped (402 gives 100, 3 gives
  // 0); ADC and colour difference write the position unchanged.
  for (const auto& c : writes) EXPECT_EQ(pictureWriteValue(c.dialog, c.position), c.written);

  // Read then write gives back what was read, over the whole byte.
  for (int v = 0; v <= 250; ++v) {
    // For every value 0 to 250, the position read from it must write back exactly that value.
    EXPECT_EQ(pictureWriteValue(PictureDialog::Overscan, pictureReadPosition(PictureDialog::Overscan, v)),
              static_cast<std::uint32_t>(v));
  }
  // Above the range: the bar's end, one number for bar and field.
  EXPECT_EQ(pictureReadPosition(PictureDialog::Overscan, 251), 1000);
  EXPECT_EQ(pictureReadPosition(PictureDialog::Overscan, 65279), 1000);
  EXPECT_EQ(pictureReadPosition(PictureDialog::Adc, 300), 255);
  EXPECT_EQ(pictureReadPosition(PictureDialog::ColourDifference, 17), 17);
}

TEST(Palette, CellsStepFromWhiteAndMidGains) {
  struct Case {
    int row, column;
    std::uint32_t painted;
    std::array<std::uint8_t, 3> gains;
  } cases[] = {
      {0, 0, 0xFFFFFF, {128, 128, 128}},
      {6, 0, 0xFFFFFF, {128, 128, 128}},
      {2, 10, 0xEBEBFF, {138, 118, 118}},  // R 255, G and B 255 − 20
      {0, 31, 0xC1FFFF, {159, 159, 97}},
      {5, 1, 0xFFFDFD, {127, 127, 129}},
      {6, 31, 0xC1C1C1, {97, 97, 97}},
      {3, 4, 0xFFFFF7, {124, 132, 132}},
  };
  // Row 2, column 10 lowers green and blue by 2 × 10 = 20 to 0xEB and moves the gains 10 either
  // side of 128; column 31 reaches 255 − 62 = 0xC1 and 128 ± 31.
  for (const auto& c : cases) {
    const PaletteCell cell = paletteCell(c.row, c.column);
    EXPECT_EQ(cell.painted, c.painted) << c.row << "," << c.column;
    EXPECT_EQ(cell.gains, c.gains) << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace wall
