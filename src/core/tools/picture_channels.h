#pragma once
// The picture adjustment dialogs' channels: colour difference (Form6), ADC
// (Form18) and overscan (Form20). Each row is one wall command code with
// its controls; the tables are what the dialogs, wallctl and the tests
// share. Also the colour palette of the colour-difference dialog.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/link/wall_frames.h"

namespace wall {

enum class PictureDialog { ColourDifference, Adc, Overscan };

struct PictureChannel {
  std::string_view label;    // the Chinese design text (translated by the dialog)
  std::string_view bar;      // scroll bar
  std::string_view edit;
  std::string_view minus;
  std::string_view plus;
  std::string_view write;
  std::string_view read;
  std::uint8_t code = 0;
  int maximum = 255;
  int step = 1;
};

std::span<const PictureChannel> pictureChannels(PictureDialog dialog);
// The dialog's row of `code`, or nothing when the code is another dialog's.
const PictureChannel* findPictureChannel(PictureDialog dialog, std::uint8_t code);

// The overscan rows: the bar runs 0..1000 in steps of 4 and the wall takes
// the position ÷ 4.
inline constexpr std::uint8_t kOverscanSwitchCode = 0x9E;
inline constexpr int kOverscanScale = 4;
inline constexpr int kOverscanMaximum = 1000;

// What "写" sends for a bar position of the dialog's row.
std::uint32_t pictureWriteValue(PictureDialog dialog, int position);
// Where a value read from the wall goes on the row's bar: the overscan rows
// scale it back (a read followed by a write sends what was read); any row
// holds it to its range, so that the bar and its field show one number.
int pictureReadPosition(PictureDialog dialog, int value);

// The overscan list changed to `index`: nothing while read-back is on
// (the operator writes with "写"); a value write on Dahlia and Elder, a
// command frame on every other board.
std::optional<Bytes> overscanSwitchChangeFrame(const WallFrames& frames, int index, int productType, bool readEn);

// The palette: 7 rows of 32 cells. Colours are packed R | G<<8 | B<<16.
inline constexpr int kPaletteRows = 7;
inline constexpr int kPaletteColumns = 32;
struct PaletteCell {
  std::uint32_t painted = 0;
  std::array<std::uint8_t, 3> gains{};
};
// The cell at (row, column); both must be within the palette.
PaletteCell paletteCell(int row, int column);

}  // namespace wall
