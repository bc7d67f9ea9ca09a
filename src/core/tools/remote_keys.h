#pragma once
// The wall units' infrared remote control as a table: each key's button,
// its design caption, its wallctl name and its key code by board. A key is sent
// as the remote-key command (0x20) with its code to the selected units.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/link/wall_frames.h"

namespace wall {

inline constexpr std::uint8_t kRemoteKeyCommand = 0x20;

struct RemoteKey {
  std::string_view button;   // objectName ("btnMenu")
  std::string_view name;     // wallctl's name ("menu")
  std::string_view caption;  // design text
  std::uint8_t dahliaCode;   // boards 3 and 4
  std::uint8_t otherCode;    // every other board
};

std::span<const RemoteKey> remoteKeys();
const RemoteKey* remoteKeyNamed(std::string_view name);
const RemoteKey* remoteKeyOfButton(std::string_view button);

// The key's code on the product type in force.
std::uint8_t remoteKeyCode(const RemoteKey& key, int productType);
Bytes remoteKeyFrame(const WallFrames& f, const RemoteKey& key, int productType);

}  // namespace wall
