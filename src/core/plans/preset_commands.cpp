/*
 * Encodes a matrix brand's save or recall preset as a Script: presetScript filters by the format's
 * sides and plan limit, encode picks the layout for the format's family and fills one or more
 * Packets in a Frames collector, and Frames turns them into sends and pauses to the call's device.
 * Build carries the format, call and direction, and gives both plan numberings, n from 0 and N
 * from 1.
 */
#include "core/plans/preset_commands.h"

#include <array>
#include <string_view>

#include "core/matrix/packet.h"

namespace wall {

namespace {

using enum PresetFamily;

// Both numberings are needed because families differ: P7 sends the index from 0 where P5 sends the
// number from 1, with the same bytes otherwise.
struct Build {
  const PresetFormat& format;
  const PresetCall& call;
  bool save;
  int n() const { return call.planIndex; }
  int N() const { return call.planIndex + 1; }
  int id() const { return call.id; }
  // The byte or text that differs between the two commands.
  std::uint8_t op(std::uint8_t saveByte, std::uint8_t recallByte) const { return save ? saveByte : recallByte; }
  std::string_view word(std::string_view saveText, std::string_view recallText) const {
    return save ? saveText : recallText;
  }
};

// The frames of one command, each written whole and followed by its wait.
class Frames {
 public:
  // Keeps a reference to the call, so a Frames must not outlive it; presetScript keeps both within
  // one call.
  explicit Frames(const PresetCall& call) : call_(call) {}
  Packet& add(int waitMs = 0) {
    items_.push_back({Packet{}, waitMs});
    // The returned reference points into items_, so a later add may move it; each family finishes
    // a packet before adding the next.
    return items_.back().packet;
  }
  // One byte per write, each followed by `waitMs`.
  void bytePerWrite(int waitMs) { bytePerWriteMs_ = waitMs; }
  Script script() const {
    Script s;
    for (const auto& item : items_) {
      // -1 sends whole frames; any value from 0 splits every packet into single-byte sends, each
      // followed by that pause, and the frame's own wait still comes after its last byte.
      if (bytePerWriteMs_ >= 0) {
        for (std::uint8_t byte : item.packet.bytes()) {
          s.send(call_.device, Bytes{byte});
          s.pause(bytePerWriteMs_);
        }
      } else {
        s.send(call_.device, item.packet.bytes());
      }
      if (item.waitMs > 0) s.pause(item.waitMs);
    }
    return s;
  }

 private:
  struct Item {
    Packet packet;
    int waitMs;
  };
  const PresetCall& call_;
  std::vector<Item> items_;
  int bytePerWriteMs_ = -1;
};

std::uint8_t sixSum(const Packet& p) { return p.sum(1, 6); }
// A check byte of 96 would read as a frame head; those brands send 6A.
std::uint8_t not96(std::uint8_t v) { return v == 0x96 ? 0x6A : v; }
std::uint8_t sumOf(const Packet& p) { return p.sum(1, p.size()); }

// "[ID ',D,']": the address part, only for an address above 0.
void addressPart(Packet& p, int id) {
  // With id 0, P16, P17 and P25 go straight from the comma to the closing letters.
  if (id > 0) p.D(id).text(",D,");
}

// Most kinds send one frame; VGA sends two, the first with a 500 ms wait and the second with the
// kind byte k is moved to.
void p1(Frames& f, const Build& b) {
  const MatrixKind kind = b.call.kind;
  std::uint8_t k = kind == MatrixKind::AV ? 0xA2 : kind == MatrixKind::VGA ? 0xA3 : kind == MatrixKind::DVI ? 0xA5 : 0xA6;
  auto frame = [&](std::uint8_t kindByte, int waitMs) {
    Packet& p = f.add(waitMs);
    p.x({0xC5, 0xB1}).b(b.id()).x(kindByte).x(0x03).x(b.op(0x10, 0x11)).x(0x00).b(b.N());
    const std::uint8_t x = p.sum(3, 8);
    // C5 opens a frame; the check byte never takes it.
    p.x(x == 0xC5 ? 0xA3 : x);
  };
  if (kind == MatrixKind::VGA) {
    frame(0xA3, 500);
    k = 0xA4;
  }
  frame(k, 0);
}

void encode(Frames& f, const Build& b) {
  const PresetFormat& fmt = b.format;
  switch (fmt.family) {
    // Both add no frame, so presetScript returns an empty script; routing brands are resent output
    // by output in routeKind instead.
    case None:
    case Routing: return;
    case P1: p1(f, b); return;
    case P2: {
      Packet& p = f.add();
      p.x(fmt.header).b(b.id()).x(b.op(0x11, 0x15)).x({0x03, 0x00}).b(b.N());
      const std::uint8_t s = sixSum(p);
      // Only the AV kind has its check byte kept off 96.
      p.x(b.call.kind == MatrixKind::AV ? not96(s) : s);
      return;
    }
    case P2a: f.add().x(0x96).b(b.id()).x(b.op(0x13, 0x14)).x({0x03, 0xA0}).b(b.N()).x(0x00); return;
    case P3: {
      Packet& p = f.add(500);
      p.x(0xBA).b(b.id()).x(b.op(0x11, 0x15)).x({0x03, 0x00}).b(b.N());
      p.x(sixSum(p));
      return;
    }
    case P4: {
      Packet& p = f.add(500);
      p.x({0xFF, 0x05}).b(b.id()).x(b.op(0x05, 0x06)).b(b.N());
      p.b(256 - sumOf(p));
      return;
    }
    case P5: f.add().x(0xFF).b(b.id()).x(b.op(0x05, 0x06)).b(b.N()).x({0x00, 0xAA}); return;
    case P6: f.add().x(0xFF).b(b.id()).x({0x06, b.op(0x02, 0x01)}).b(b.N()).x(0xAA); return;
    case P7: f.add().x(0xFF).b(b.id()).x(b.op(0x05, 0x06)).b(b.n()).x({0x00, 0xAA}); return;
    case P8: f.add().text(b.word("BS", "BR")).digit(b.n()); return;
    case P9: f.add().text(b.word("^SAV", "^MOD")).D3(b.n()).ch('$'); return;
    case P10: f.add().text(b.word("Save", "Recall")).digit(b.N()); return;
    case P11: f.add().text(b.word("Save", "Recall")).digit(b.N()).ch('.'); return;
    case P12: f.add().text(b.word("[SAVE,", "[CALL,")).digit(b.id()).ch(',').digit(b.N()).ch(']'); return;
    case P13: f.add().x(0x40).D2(b.id()).text(b.word(",Save0", ",Recall0")).digit(b.N()).ch('!'); return;
    case P14: {
      // An id outside 1..26 falls back to 'A'; id 3 gives 'C'.
      const std::uint8_t letter = b.id() >= 1 && b.id() <= 26 ? static_cast<std::uint8_t>(0x40 + b.id()) : 'A';
      f.add().x(letter).text(b.word("PS", "PL")).D(b.N()).ch('!');
      return;
    }
    case P15:
      f.add().x({0xEB, b.call.kind == MatrixKind::AV ? std::uint8_t{0x32} : std::uint8_t{0x1B}, 0x0E, 0x02})
          .x(b.op(0x01, 0x00))
          .b(b.n());
      return;
    case P16: {
      Packet& p = f.add();
      p.digit(b.n()).ch(',');
      addressPart(p, b.id());
      p.ch(b.save ? 'S' : 'R');
      // The byte beyond the template is free; a carriage return ends the line.
      if (fmt.extraByte) p.x(0x0D);
      return;
    }
    case P17: {
      Packet& p = f.add();
      p.ch('<').D(b.N()).ch(',');
      addressPart(p, b.id());
      p.text(b.word("S>", "R>"));
      return;
    }
    case P18: f.add().ch('#').digit(floorMod(b.id(), 6)).text(b.word("03S0", "03C0")).digit(b.N()); return;
    case P19: {
      const int t = b.call.switchType;
      // switchType 0 and 1 pick the first two letters of the format; every other value picks the
      // third.
      const char letter = fmt.letter[t == 0 ? 0 : t == 1 ? 1 : 2];
      f.add().ch('P').ch(letter).D2(b.id()).text(b.word("SF", "RF")).D2(b.N()).text("00NT");
      return;
    }
    case P20:
      f.add()
          .x({0xFE, 0xEF, 0x00, 0x00, 0x00})
          .b(b.id())
          .x({b.op(0x05, 0x06), 0x00})
          .b(b.N())
          .x({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAB});
      return;
    case P21: f.add(500).D2(b.N()).ch(b.save ? 'K' : 'P'); return;
    case P22:
      f.add().text(b.word("Save", "Recall")).digit(b.N()).ch('.');
      // Set after the frame is added; script() applies it to every frame of the command.
      f.bytePerWrite(100);
      return;
    case P23: {
      Packet& p = f.add(200);
      p.x({0xBB, 0x06, b.op(0x02, 0x01)}).b(b.N()).x({0x00, 0x00, 0x00});
      p.x(p.sum(2, 7));
      return;
    }
    case P24: {
      Packet& p = f.add();
      p.x(0x96).b(b.id()).x(b.op(0x13, 0x14)).x({0x03, 0xA0}).b(b.n());
      // A format with a zero check ends on 00; others end on sixSum kept off 96.
      p.x(fmt.check == PresetCheck::Zero ? std::uint8_t{0x00} : not96(sixSum(p)));
      return;
    }
    case P25: {
      Packet& p = f.add();
      p.D(b.N()).ch(',');
      addressPart(p, b.id());
      p.ch(b.save ? 'S' : 'R');
      return;
    }
    case P26: {
      // An id outside 1..99 is sent as 1.
      const int j = b.id() >= 1 && b.id() <= 99 ? b.id() : 1;
      f.add().D(b.N()).ch(',').D(j).text(b.word(",D,S", ",D,R"));
      return;
    }
    case P27:
      // Plan numbers above 6 have no defined first byte: nothing is sent.
      if (b.N() > 6) return;
      // The digit of N, then a comma to save or a period to recall.
      f.add().digit(b.N()).ch(b.save ? ',' : '.');
      return;
    case P28: {
      Packet& p = f.add();
      p.text(b.word("Save", "Recall")).D(b.N()).ch('.');
      // A keep of 0, or one at or past the packet's size, keeps the whole text; keep 4 leaves only
      // the word Save.
      const int keep = b.save ? fmt.saveBytes : fmt.recallBytes;
      if (keep > 0 && keep < p.size()) p.bytes().resize(static_cast<std::size_t>(keep));
      // CR LF is added after any cut, and only from plan number 10 up.
      if (fmt.crlfFromTen && b.N() >= 10) p.x({0x0D, 0x0A});
      return;
    }
    case P29: f.add().x({0xC8, 0xA5, b.op(0x01, 0x02), 0x01}).b(b.n()).x({0x00, 0x55, 0xAA}); return;
    case P30: {
      Packet& p = f.add();
      p.x({0x7B, 0x7B, b.op(0x02, 0x03), 0x01}).b(b.n());
      // The sum counts the two closing 7D bytes before they are appended, so the check byte covers
      // the whole frame.
      const int others = sumOf(p) + 0x7D + 0x7D;
      p.b(others).x({0x7D, 0x7D});
      return;
    }
    case P31: f.add().x({0xBB, 0x03}).b(b.id()).x(b.op(0x06, 0x04)).b(b.n()).x(0x55); return;
  }
}

}  // namespace

Script presetScript(const PresetFormat& format, PresetAction action, const PresetCall& call) {
  const bool save = action == PresetAction::Save;
  // A format that only saves or only recalls gives an empty script for the other action, as does a
  // plan index above maxPlanIndex; a negative maxPlanIndex sets no limit.
  if (save && format.sides == PresetSides::RecallOnly) return {};
  if (!save && format.sides == PresetSides::SaveOnly) return {};
  if (format.maxPlanIndex >= 0 && call.planIndex > format.maxPlanIndex) return {};
  Frames frames(call);
  encode(frames, Build{format, call, save});
  return frames.script();
}

const char* presetFamilyName(PresetFamily family) {
  // Names follow the enum's order by index, so each family's name sits at its enum value; a value
  // past the table gives "?".
  static constexpr std::array<const char*, 34> kNames = {
      "none", "routing", "P1",  "P2",  "P2a", "P3",  "P4",  "P5",  "P6",  "P7",  "P8",  "P9",
      "P10",  "P11",     "P12", "P13", "P14", "P15", "P16", "P17", "P18", "P19", "P20", "P21",
      "P22",  "P23",     "P24", "P25", "P26", "P27", "P28", "P29", "P30", "P31"};
  const auto i = static_cast<std::size_t>(family);
  return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace wall
