#pragma once
// The matrices' own plan memory: the save-preset and recall-preset commands
// of every preset family, built for one kind's brand with the plan's index
// and the kind's device address, as script steps on the kind's port with
// the family's waits. Building a command changes nothing.

#include "core/link/script.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/preset_format.h"

namespace wall {

enum class PresetAction { Save, Recall };

struct PresetCall {
  MatrixKind kind = MatrixKind::VGA;
  int planIndex = 0;   // n, 0-based; the plan number is n + 1
  int id = 1;          // the kind's device address
  int switchType = 1;  // 0 video and audio, 1 video, 2 audio
  int device = kWallDevice;  // the kind's port
};

// The command of `format` for the call, followed by its waits; empty when
// the brand has no such command (no family, restored by routing, the other
// side only, or a plan beyond the brand's limit).
Script presetScript(const PresetFormat& format, PresetAction action, const PresetCall& call);

// The family's name as the tables write it ("P2a"), for logs and tests.
const char* presetFamilyName(PresetFamily family);

}  // namespace wall
