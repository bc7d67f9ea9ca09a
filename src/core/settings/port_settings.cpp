/*
 * Maps serial-port settings and the port flags to keys of the settings file and back, and derives
 * a port's device path and line time from stored settings. Reads fall back to the device's
 * defaults key by key. Each write function holds a SettingsFile::Batch for its whole run, so its
 * keys are saved together. Stored ordinals pass through unchanged; only baudRate and
 * lineNanoseconds interpret them.
 */
#include "core/settings/port_settings.h"

#include <algorithm>

#include "core/settings/settings_file.h"

namespace wall {

namespace {
constexpr const char* kFlagSection = "YbCommDevice";
}

PortSettings PortSettings::defaultsFor(int device) {
  PortSettings s;
  // Device 1 defaults to port number 1; every other device to 0, not used.
  s.portNo = device == 1 ? 1 : 0;
  return s;
}

std::int64_t lineNanoseconds(std::int64_t characters, std::int32_t baud, int dataBits, bool parity, bool moreStopBits) {
  // Counted in half bits, so that 1.5 stop bits stay exact.
  int halfBits = 2 * (1 + dataBits);
  if (parity) halfBits += 2;
  // One stop bit is 2 half bits; more is 4, or 3 (1.5 bits) at 5 data bits.
  halfBits += !moreStopBits ? 2 : (dataBits == 5 ? 3 : 4);
  // Example: 10 characters at 9600 baud, 8 data bits, no parity, one stop bit make 20 half bits
  // each, so (10*20*500000000 + 9599) / 9600 = 10416667 ns.
  const std::int64_t rate = baud > 0 ? baud : 9600;
  // Rounded up: a pause may start a nanosecond late, never early.
  return (characters * halfBits * 500'000'000 + rate - 1) / rate;
}

std::int64_t lineNanoseconds(std::int64_t characters, const PortSettings& settings) {
  // Data bits are clamped to 5..8, any nonzero parity adds a parity bit and any nonzero stop-bit
  // ordinal means more than one stop bit.
  return lineNanoseconds(characters, baudRate(settings.baud).value_or(9600), std::clamp(settings.byteSize, 5, 8),
                         settings.parity != 0, settings.stopBits != 0);
}

std::optional<std::int32_t> baudRate(std::int32_t index) {
  // Checking negatives first keeps the size_t cast below from turning them into huge indexes.
  if (index < 0 || index >= static_cast<std::int32_t>(kBaudRates.size())) return std::nullopt;
  return kBaudRates[static_cast<std::size_t>(index)];
}

std::string portSection(int device) {
  return "YbCommDevice" + std::to_string(device) + " Com Set";
}

std::string portPath(const PortSettings& settings) {
  if (!settings.device.empty()) return settings.device;
  if (settings.portNo <= 0) return {};
  return "/dev/ttyS" + std::to_string(static_cast<long long>(settings.portNo) - 1);
}

PortSettings readPortSettings(SettingsFile& file, int device) {
  const PortSettings d = PortSettings::defaultsFor(device);
  const std::string section = portSection(device);
  PortSettings s;
  // A missing key takes the device's default alone; the others keep their stored values.
  s.portNo = file.readInt(section, "PortNo", d.portNo);
  s.baud = file.readInt(section, "Baud", d.baud);
  s.parity = file.readInt(section, "Parity", d.parity);
  s.byteSize = file.readInt(section, "ByteSize", d.byteSize);
  s.stopBits = file.readInt(section, "StopBits", d.stopBits);
  s.flowControl = file.readInt(section, "FlowControl", d.flowControl);
  s.autoAnswer = file.readInt(section, "AutoAnswer", d.autoAnswer);
  s.inBufSize = file.readInt(section, "InBufSize", d.inBufSize);
  s.outBufSize = file.readInt(section, "OutBufSize", d.outBufSize);
  s.device = file.readString(section, "Device", "");
  return s;
}

void writePortSettings(SettingsFile& file, int device, const PortSettings& s) {
  const std::string section = portSection(device);
  // The batch ends when the function returns, so all the writes below are saved together.
  SettingsFile::Batch batch(file);
  file.writeInt(section, "PortNo", s.portNo);
  file.writeInt(section, "Baud", s.baud);
  file.writeInt(section, "Parity", s.parity);
  file.writeInt(section, "ByteSize", s.byteSize);
  file.writeInt(section, "StopBits", s.stopBits);
  file.writeInt(section, "FlowControl", s.flowControl);
  file.writeInt(section, "AutoAnswer", s.autoAnswer);
  file.writeInt(section, "InBufSize", s.inBufSize);
  file.writeInt(section, "OutBufSize", s.outBufSize);
  // Device is ours (the earlier program had only port numbers); a path that
  // was set once and is now cleared is written empty so that PortNo rules.
  if (!s.device.empty() || file.hasKey(section, "Device")) {
    file.writeString(section, "Device", s.device);
  }
}

PortFlags readPortFlags(SettingsFile& file) {
  PortFlags f;
  f.matrixUseComOnly = file.readInt(kFlagSection, "MatrixUseComOnly", 0) != 0;
  f.avUseComOnly = file.readInt(kFlagSection, "AVMatrixUseComOnly", 0) != 0;
  f.vgaUseComOnly = file.readInt(kFlagSection, "VGAMatrixUseComOnly", 0) != 0;
  f.dviUseComOnly = file.readInt(kFlagSection, "DVIMatrixUseComOnly", 0) != 0;
  f.yuvUseComOnly = file.readInt(kFlagSection, "YUVMatrixUseComOnly", 0) != 0;
  return f;
}

void writePortFlags(SettingsFile& file, const PortFlags& f) {
  SettingsFile::Batch batch(file);
  file.writeInt(kFlagSection, "MatrixUseComOnly", f.matrixUseComOnly ? 1 : 0);
  file.writeInt(kFlagSection, "AVMatrixUseComOnly", f.avUseComOnly ? 1 : 0);
  file.writeInt(kFlagSection, "VGAMatrixUseComOnly", f.vgaUseComOnly ? 1 : 0);
  file.writeInt(kFlagSection, "DVIMatrixUseComOnly", f.dviUseComOnly ? 1 : 0);
  file.writeInt(kFlagSection, "YUVMatrixUseComOnly", f.yuvUseComOnly ? 1 : 0);
}

bool namesWallPort(SettingsFile& file) {
  const std::string section = portSection(1);  // device 1, the wall port
  if (!file.readString(section, "Device", "").empty()) return true;
  // A missing PortNo means no wall port even though device 1 defaults to port 1; the 1 passed here
  // matters only once the key is present.
  return file.hasKey(section, "PortNo") && file.readInt(section, "PortNo", 1) != 0;
}

}  // namespace wall
