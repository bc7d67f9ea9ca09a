/*
 * Carries out window operations on a PopTable and a Script: closing a window, opening one, and
 * finding the open windows that own units inside a block. openNewPop first takes over each unit of
 * the block and closes any open window that owned it. It then reuses or appends the window's own
 * record and loads that record's rectangle into the editor. Frames reach the script in call order,
 * each displaced window's close followed by its pause.
 */
#include "core/windows/pop_windows.h"

#include <algorithm>

namespace wall {

namespace {
// Example: addr(2, 3) is 0x23.
std::uint8_t addr(int r, int c) { return static_cast<std::uint8_t>(r * 16 + c); }  // r, c from 1
}  // namespace

void sendCloseCmd(PopTable& t, Script& script, int cmdForm, PopBlock b) {
  // The close frame goes out only when popCmd accepts the block, but the record is disabled either
  // way.
  if (auto frame = popCmd(cmdForm, b, kCloseCmd, 0)) script.send(kWallDevice, *frame);
  const int k = t.getPopIndex(b.start, b.end);
  if (k >= 0) t.setEnable(k, false);
}

void openNewPop(PopTable& t, Script& script, int cmdForm, PopBlock b, int rows, int columns, int size,
                int position) {
  const int r0 = b.start >> 4, c0 = b.start & 0x0F, r1 = b.end >> 4, c1 = b.end & 0x0F;
  // Rows and columns are cut to the wall's size. A block over rows 1..3 and columns 1..4 on a 2 ×
  // 4 wall counts 8 units; the extra 1 in makeRoom's request is for the window record.
  const int units = std::max(0, std::min(r1, rows) - r0 + 1) * std::max(0, std::min(c1, columns) - c0 + 1);
  // Compacting renumbers slots, so it is done here before the loop starts holding slot numbers
  // from getPopIndex.
  t.makeRoom(units + 1);
  const bool single = b.start == b.end;
  for (int r = r0; r <= std::min(r1, rows); ++r) {
    for (int c = c0; c <= std::min(c1, columns); ++c) {
      const std::uint8_t u = addr(r, c);
      const PopRecord unitRecord{false, u, u, PopRect{}, b.start, b.end};
      const int k = t.getPopIndex(u, u);
      if (k < 0) {
        // A single-unit window's unit record is its window record, made below.
        if (single) continue;
        t.append(unitRecord);
      } else {
        const PopRecord& old = t.at(k);
        // The unit's previous owner is looked up through the old unit record's owner block.
        const int w = t.getPopIndex(old.popCoorS, old.popCoorE);
        if (w >= 0) {
          if (t.at(w).enable) {
            sendCloseCmd(t, script, cmdForm, PopBlock{t.at(w).popCoorS, t.at(w).popCoorE});
            script.pause(kDisplacedClosePauseMs);
          }
          t.setEnable(w, false);
        }
        t.set(k, unitRecord);
      }
      // Copies the editor rectangle into the unit record just stored.
      if (!single) t.writePopConfig(u, u);
    }
  }
  // The provisional rectangle: the presets' size, placed against the
  // editor rectangle's size before this call.
  const PopRect before = t.editorRect();
  PopRect rect = presetRect(size, position);
  rect.left = 0, rect.top = 0;
  // The corners are placed against the editor rectangle's size, not the canvas. With an editor
  // width of 204 and size preset 1 (width 81), position 1 puts left at 123.
  switch (position) {
    case 1: rect.left = before.width - rect.width; break;
    case 2: rect.top = before.height - rect.height; break;
    case 3: rect.left = before.width - rect.width, rect.top = before.height - rect.height; break;
    case 4: rect.left = (before.width - rect.width) / 2, rect.top = (before.height - rect.height) / 2; break;
    default: break;
  }
  const PopRecord window{true, b.start, b.end, rect, b.start, b.end};
  // A disabled record with the same key is not reused; a new record is appended, and it becomes
  // the newest for the key.
  const int old = t.isOldPop(b.start, b.end) ? t.getPopIndex(b.start, b.end) : -1;
  if (old >= 0) {
    t.set(old, window);
  } else {
    t.append(window);
  }
  // Loads the new record's rectangle into the editor, then writes it back, so the record and the
  // editor end up holding the same rectangle.
  t.setPopPos(b.start, b.end);
  t.writePopConfig(b.start, b.end);
}

// Each open owner appears once, in the row-major order of its first unit. Units with no record, or
// whose owner is closed, add nothing.
std::vector<PopBlock> windowsOwning(const PopTable& t, PopBlock b) {
  std::vector<PopBlock> out;
  const int r0 = b.start >> 4, c0 = b.start & 0x0F, r1 = b.end >> 4, c1 = b.end & 0x0F;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const int k = t.getPopIndex(addr(r, c), addr(r, c));
      if (k < 0) continue;
      const PopBlock owner{t.at(k).popCoorS, t.at(k).popCoorE};
      if (!t.isOldPop(owner.start, owner.end)) continue;
      if (std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
    }
  }
  return out;
}

}  // namespace wall
