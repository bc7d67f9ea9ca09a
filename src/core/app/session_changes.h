#pragma once
// What a change notice of the session says changed. A notice carries a set of
// these, so that one operation that touches several domains (an input switch:
// sources and matrices) reaches each view once, after its settings batch.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wall {

enum class Change : std::uint32_t {
  sources = 1u << 0,     // units' input sources (labels)
  selection = 1u << 1,   // the grid selection commands address
  product = 1u << 2,     // product type, SetBoard's view, plan count
  language = 1u << 3,
  ports = 1u << 4,       // port settings and port flags
  matrices = 1u << 5,    // matrix settings, wiring, input names
  plans = 1u << 6,
  windows = 1u << 7,     // picture-in-picture windows
  schedule = 1u << 8,
  access = 1u << 9,      // the access level
  system = 1u << 10,     // system settings (delays, command format, switches)
  wallShape = 1u << 11,  // rows and columns
  colours = 1u << 12,
  caption = 1u << 13,    // the main window's title (SETTING Caption)
  power = 1u << 14,      // the units' power as last sent in full
  tours = 1u << 15,      // the tours' definitions
  alarms = 1u << 16,     // the alarms' definitions
};

class Changes {
 public:
  constexpr Changes() = default;
  constexpr Changes(Change c) : bits_(static_cast<std::uint32_t>(c)) {}  // NOLINT: a single change is a set
  constexpr Changes operator|(Changes o) const { return Changes(bits_ | o.bits_); }
  constexpr Changes& operator|=(Changes o) {
    bits_ |= o.bits_;
    return *this;
  }
  constexpr bool has(Change c) const { return (bits_ & static_cast<std::uint32_t>(c)) != 0; }
  constexpr bool any(Changes o) const { return (bits_ & o.bits_) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const Changes&) const = default;

 private:
  constexpr explicit Changes(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

constexpr Changes operator|(Change a, Change b) { return Changes(a) | Changes(b); }

using ChangeListener = std::function<void(Changes)>;

// Any number of listeners, called on the thread of the change, in the order
// they were added.
class ChangeNotices {
 public:
  using ListenerId = int;
  ListenerId listen(ChangeListener listener) {
    const ListenerId id = next_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void unlisten(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void notify(Changes changes) const {
    if (changes.empty()) return;
    // A listener may add or remove listeners (a dialog created on a
    // notice): the ones present when the notice began are called.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
      if (listener) listener(changes);
    }
  }

 private:
  std::vector<std::pair<ListenerId, ChangeListener>> listeners_;
  ListenerId next_ = 1;
};

}  // namespace wall
