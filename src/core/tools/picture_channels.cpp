/*
 * Holds each picture dialog's channel rows as constant tables, each row pairing a wall command
 * code with its dialog's control names. It also converts between bar positions and the values
 * written to or read back from the wall, where only overscan is scaled. The overscan list switch
 * produces a value write or a command frame depending on the product row. Palette cells are
 * computed from row and column, not stored.
 */
#include "core/tools/picture_channels.h"

#include <algorithm>

#include "core/settings/product_table.h"

namespace wall {

namespace {

// Control names follow each dialog's own layout and differ between the tables, so a row belongs to
// its dialog alone. Maximum and step keep their defaults of 255 and 1.
constexpr PictureChannel kColourDifference[] = {
    {"亮平衡-红", "suiScrollBar1", "suiEdit1", "BitBtn1", "BitBtn2", "suiButton1", "suiButton2", 0x86},
    {"亮平衡-绿", "suiScrollBar2", "suiEdit2", "BitBtn3", "BitBtn4", "suiButton3", "suiButton4", 0x87},
    {"亮平衡-蓝", "suiScrollBar3", "suiEdit3", "BitBtn5", "BitBtn6", "suiButton5", "suiButton6", 0x88},
    {"暗平衡-红", "suiScrollBar6", "suiEdit6", "BitBtn7", "BitBtn8", "suiButton11", "suiButton12", 0x89},
    {"暗平衡-绿", "suiScrollBar5", "suiEdit5", "BitBtn9", "BitBtn10", "suiButton9", "suiButton10", 0x8A},
    {"暗平衡-蓝", "suiScrollBar4", "suiEdit4", "BitBtn11", "BitBtn12", "suiButton7", "suiButton8", 0x8B},
};

constexpr PictureChannel kAdc[] = {
    {"亮平衡-红", "suiScrollBar1", "suiEdit1", "BitBtn1", "BitBtn2", "suiButton1", "suiButton2", 0x57},
    {"亮平衡-绿", "suiScrollBar2", "suiEdit2", "BitBtn4", "BitBtn3", "suiButton4", "suiButton3", 0x58},
    {"亮平衡-蓝", "suiScrollBar3", "suiEdit3", "BitBtn5", "BitBtn6", "suiButton6", "suiButton5", 0x59},
    {"暗平衡-红", "suiScrollBar4", "suiEdit4", "BitBtn7", "BitBtn9", "suiButton8", "suiButton7", 0x54},
    {"暗平衡-绿", "suiScrollBar5", "suiEdit5", "BitBtn10", "BitBtn11", "suiButton10", "suiButton9", 0x55},
    {"暗平衡-蓝", "suiScrollBar6", "suiEdit6", "BitBtn12", "BitBtn13", "suiButton12", "suiButton11", 0x56},
};

// Only these rows set maximum 1000 and step 4, matching kOverscanMaximum and kOverscanScale.
constexpr PictureChannel kOverscan[] = {
    {"水平起始", "suiScrollBar1", "suiEdit1", "BitBtn4", "BitBtn3", "suiButton2", "suiButton1", 0x9F, 1000, 4},
    {"垂直起始", "suiScrollBar2", "suiEdit2", "BitBtn7", "BitBtn9", "suiButton4", "suiButton3", 0xA1, 1000, 4},
    {"水平大小", "suiScrollBar3", "suiEdit3", "BitBtn5", "BitBtn6", "suiButton6", "suiButton5", 0xA0, 1000, 4},
    {"垂直大小", "suiScrollBar4", "suiEdit4", "BitBtn10", "BitBtn11", "suiButton8", "suiButton7", 0xA2, 1000, 4},
};

}  // namespace

std::span<const PictureChannel> pictureChannels(PictureDialog dialog) {
  switch (dialog) {
    case PictureDialog::ColourDifference: return kColourDifference;
    case PictureDialog::Adc: return kAdc;
    case PictureDialog::Overscan: return kOverscan;
  }
  // Reached only for a value outside the enumeration, which gets an empty span.
  return {};
}

const PictureChannel* findPictureChannel(PictureDialog dialog, std::uint8_t code) {
  for (const PictureChannel& c : pictureChannels(dialog)) {
    // The pointer is into a static table and stays valid for the program's life.
    if (c.code == code) return &c;
  }
  return nullptr;
}

std::uint32_t pictureWriteValue(PictureDialog dialog, int position) {
  const int p = std::max(position, 0);
  // Overscan position 1000 is written as 250, and 998 as 249 because the division truncates.
  return static_cast<std::uint32_t>(dialog == PictureDialog::Overscan ? p / kOverscanScale : p);
}

int pictureReadPosition(PictureDialog dialog, int value) {
  const int v = std::max(value, 0);
  if (dialog == PictureDialog::Overscan) {
    // The wall reports the value it was written (position ÷ 4): scaled
    // back, a read followed by a write sends what was read.
    return std::min(v, kOverscanMaximum / kOverscanScale) * kOverscanScale;
  }
  return std::min(v, 255);
}

std::optional<Bytes> overscanSwitchChangeFrame(const WallFrames& frames, int index, int productType, bool readEn) {
  if (readEn) return std::nullopt;
  // The index is truncated to one byte.
  const auto value = static_cast<std::uint8_t>(index);
  if (productRow(productType).extendedFrames) return frames.buttonWrite(kOverscanSwitchCode, value);
  return frames.buttonIncDec(kOverscanSwitchCode, value);
}

PaletteCell paletteCell(int row, int column) {
  // Row and column are clamped, so an out-of-range cell gives the nearest edge cell rather than
  // reading past the table.
  const int j = std::clamp(column, 0, kPaletteColumns - 1);
  // Per row: which components step down (-1) or up (+1). The painted colour
  // fades only the components whose gain goes down.
  static constexpr std::array<std::array<int, 3>, kPaletteRows> kDirection = {{
      {+1, +1, -1}, {+1, -1, +1}, {+1, -1, -1}, {-1, +1, +1}, {-1, +1, -1}, {-1, -1, +1}, {-1, -1, -1},
  }};
  // The seven rows are every up/down combination of the three components except all up.
  const auto& d = kDirection[static_cast<std::size_t>(std::clamp(row, 0, kPaletteRows - 1))];
  PaletteCell cell;
  std::uint32_t painted = 0;
  for (int k = 0; k < 3; ++k) {
    const int dir = d[static_cast<std::size_t>(k)];
    const int shade = dir < 0 ? 255 - 2 * j : 255;
    // Over the 32 columns, gains run from 128 − 31 = 97 to 128 + 31 = 159, and a fading shade
    // drops to 255 − 62 = 193.
    cell.gains[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(128 + dir * j);
    painted |= static_cast<std::uint32_t>(shade) << (8 * k);
  }
  // Row 0, column 10 gives gains 138, 138, 118 and painted 0xEBFFFF, with blue faded to 235.
  cell.painted = painted;
  return cell;
}

}  // namespace wall
