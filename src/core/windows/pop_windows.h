#pragma once
// Opening and closing windows on the pop table: what the table records and
// the close frames sent to the windows a new one displaces. The commands
// that open the window itself (presets, sub-source, matrix route) are built
// by the operation that owns the whole opening (core/app).

#include "core/link/script.h"
#include "core/windows/pop_geometry.h"
#include "core/windows/pop_table.h"

namespace wall {

inline constexpr int kCloseCmd = 0x6D;
inline constexpr int kDisplacedClosePauseMs = 100;

// SendCloseCmd: the close frame to the block, and its newest record closed.
void sendCloseCmd(PopTable& table, Script& script, int cmdForm, PopBlock block);

// OpenNewPop on a wall of `rows` × `columns`: every unit of the block
// takes a unit record owned by the new window; every open window sharing a
// unit gets one close frame (row order of its first shared unit) followed
// by 100 ms, and is closed; the window record gets the presets'
// provisional rectangle. The table makes room first when it would
// overflow.
void openNewPop(PopTable& table, Script& script, int cmdForm, PopBlock block, int rows, int columns,
                int sizePreset, int positionPreset);

// The open windows owning any unit of the block, in row order of the first
// unit met, each once.
std::vector<PopBlock> windowsOwning(const PopTable& table, PopBlock block);

}  // namespace wall
