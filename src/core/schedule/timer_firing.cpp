/*
 * Builds a schedule entry's wall frame from its rectangle fields and command, and the matrix
 * preamble that follows a plan entry, whose devices preambleDevices picks by brand and port flags.
 */
#include "core/schedule/timer_firing.h"

#include <algorithm>
#include <initializer_list>

#include "core/matrix/input_switch.h"
#include "core/settings/product_table.h"

namespace wall {

namespace {
bool oneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
}  // namespace

Bytes timerWallFrame(const TimerEntry& e, int cmdForm, int boardSel) {
  // A start field of 16 or more spills past its nibble and is cut to 8 bits by u8: H=16, L=3 gives
  // 0x03.
  const std::uint8_t a1 = u8((e.ucWallStartH << 4) + e.ucWallStartL);
  const std::uint8_t a2 = u8((e.ucWallEndH << 4) + e.ucWallEndL);
  const std::uint8_t cls = productRow(boardSel).timerClass;
  const std::uint8_t cmd = u8(e.ucCommand), param = u8(e.ucCommandParameter);
  switch (cmdForm) {
    case 1: return {0xFB, 0xB1, a1, a2, cmd, param, 0x00, 0xAE};
    case 2:
      return {0xFB, cls, u8(e.ucWallStartH), u8(e.ucWallStartL), u8(e.ucWallEndH), u8(e.ucWallEndL), cmd, param, 0xAE};
    default: return {0xFB, cls, a1, a2, cmd, param, 0xAE};
  }
}

std::vector<int> preambleDevices(const PreambleContext& c) {
  if (!c.matrixUse) return {};
  const PortFlags& f = c.flags;
  // The brand rules are tried in order, so a VGA brand on this list wins over any AV or DVI brand.
  if (oneOf(c.vgaCompany, {27, 37, 66, 80})) {
    std::vector<int> d;
    // Device 2 comes first when matrixUseComOnly is set, ahead of the brand's own port.
    if (f.matrixUseComOnly) d.push_back(2);
    d.push_back(f.vgaUseComOnly ? 3 : kWallDevice);
    return d;
  }
  if (oneOf(c.avCompany, {22, 84})) return {f.matrixUseComOnly || f.avUseComOnly ? 2 : kWallDevice};
  if (c.dviCompany == 36) {
    std::vector<int> d;
    if (f.matrixUseComOnly) d.push_back(2);
    d.push_back(f.dviUseComOnly ? 4 : kWallDevice);
    return d;
  }
  return {};
}

Script preambleTail(const PreambleContext& c) {
  Script s;
  const std::vector<int> devices = preambleDevices(c);
  // The processor needs its second before a preamble; none is waited for
  // when no preamble is sent.
  if (!devices.empty()) {
    s.pause(1000);
    for (int d : devices) s.send(d, matrixPreamble());
  }
  s.pause(200);
  return s;
}

}  // namespace wall
