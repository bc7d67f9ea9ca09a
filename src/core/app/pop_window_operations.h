#pragma once
// The picture-in-picture windows as operations: "开子窗口", "关子窗口",
// "主副交换", a release in the roaming editor and its reset. Each builds, from
// the session, the script to send and the pop table as it will be once the
// script went out; finishPopPlan then makes that table current, writes the
// changed records, the count and the editor's Wall keys in one batch, and
// sends one notice. The desktop panel, the roaming editor and wallctl call
// the same functions, so the same settings file behaves the same in each.

#include <optional>
#include <string>
#include <vector>

#include "core/link/script.h"
#include "core/matrix/matrix_control.h"
#include "core/windows/pop_geometry.h"
#include "core/windows/pop_table.h"

namespace wall {

class Session;

inline constexpr int kOpenPauseMs = 300;      // after the displaced windows closed
inline constexpr int kPresetPauseMs = 200;    // after the presets, and after the sub-source
inline constexpr int kRoamReleasePauseMs = 10;
inline constexpr std::uint8_t kPresetCmd = 0x63;
inline constexpr std::uint8_t kSubSourceCmd = 0x61;
inline constexpr std::uint8_t kSwapCmd = 0x64;
inline constexpr std::uint8_t kRoamResetCmd = 0x6E;

// The sub-source of a window: its SourceCode, and the matrix route when
// "使用矩阵" is ticked (the 1-based input of the source's matrix kind).
struct PopSourceChoice {
  std::optional<int> sourceCode;
  bool useMatrix = false;
  std::optional<int> input;
};

// The panel's stored choices (section Unit1), as the panel restores them;
// with `sourceCode`, that source with the stored input of its kind.
PopSourceChoice storedPopSource(Session& session, std::optional<int> sourceCode = std::nullopt);

enum class PopRefusal {
  None,
  BeyondAddressRange,  // a block past row or column 15: one-byte addresses would wrap
  OutsideWall,         // the selection is not on the wall
  BadPreset,           // size not 0..9 or position not 0..4
  NoWindow,            // no open window has the selection's block
  OffCanvas,           // a rectangle not on the editor's canvas, or below 10 × 10
};

struct PopPlan {
  PopRefusal refusal = PopRefusal::None;
  Script script;
  PopTable table;                     // the table once the script went out
  std::optional<PopRect> wallRect;    // Wall IntPIPHPos .. IntPIPVSize
  std::optional<MatrixSwitchResult> matrix;
  std::vector<std::string> log;
  bool ok() const { return refusal == PopRefusal::None; }
};

// "开子窗口" on the selection's block with size preset `size` and position
// preset `position`.
PopPlan planPopOpen(const Session& session, int size, int position, const PopSourceChoice& source);
// The same for the given units (wallctl, the API, the line protocol).
PopPlan planPopOpen(const Session& session, const Selection& units, int size, int position, const PopSourceChoice& source);
// "关子窗口": the selection's own window, else every open window owning a
// selected unit, each at its own block; with none, the frames for the
// selection (a window the table does not know of).
PopPlan planPopClose(const Session& session);
PopPlan planPopClose(const Session& session, const Selection& units);
// "主副交换".
PopPlan planPopSwap(const Session& session);
// A left-button release in the roaming editor on the selection's window:
// the rectangle stored, then the roaming frame of the move or the resize.
PopPlan planRoam(const Session& session, RoamPart part, const PopRect& rect);
// Any release: the rectangle stored; the frame only with a part (the left
// button).
PopPlan planRoamRelease(const Session& session, std::optional<RoamPart> part, const PopRect& rect);
// The input-control dialog confirmed in roaming mode for the selection's
// window: the sub-source to the window's block, after 1000 ms and 20 ms the
// move and (300 ms later) the resize of its rectangle, then the matrix
// route of the source's kind with the dialog's switch type.
inline constexpr int kRoamSourcePauseMs = 1000;
inline constexpr int kRoamSourceSecondPauseMs = 20;
inline constexpr int kRoamSourceResizePauseMs = 300;
PopPlan planRoamSource(const Session& session, int sourceCode, bool useMatrix, std::optional<int> input,
                       int switchType);
// "漫游窗口复位".
PopPlan planRoamReset(const Session& session);

// After the script went out: the table, the Wall keys and the matrices'
// current inputs, one batch and one notice.
void finishPopPlan(Session& session, const PopPlan& plan);

// The sub-window panel's stored choices: the size and position presets
// (their list indexes) and "使用漫游", which is always ticked.
struct PopPanelChoices {
  int size = 0;
  int position = 0;
};
PopPanelChoices storedPopPanelChoices(SettingsFile& file);
// An operator's pick of a preset list: only its index is stored.
void storePopSizePreset(Session& session, int size);
void storePopPositionPreset(Session& session, int position);
// The panel shown: "使用漫游" is stored as ticked.
void storeRoamingInUse(Session& session);

}  // namespace wall
