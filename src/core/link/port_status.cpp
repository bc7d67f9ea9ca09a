/*
 * Builds the port, baud and state status texts for the wall's port; the name falls back to "COM"
 * plus the port number when no device path is set, and a baud index with no rate shows "?".
 */
#include "core/link/port_status.h"

#include "core/settings/ui_text.h"

namespace wall {

PortStatusTexts portStatusTexts(const PortSettings& wallPort, bool open, int language) {
  const std::string name =
      wallPort.device.empty() ? "COM" + std::to_string(wallPort.portNo) : wallPort.device;
  const auto rate = baudRate(wallPort.baud);
  const std::string rateText = rate ? std::to_string(*rate) : "?";
  PortStatusTexts t;
  t.port = textIn(language, translate("PortStatus", "串口: %1"), {name});
  t.baud = textIn(language, translate("PortStatus", "波特率: %1"), {rateText});
  t.state = open ? textIn(language, translate("PortStatus", "串口状态: 打开"))
                 : textIn(language, translate("PortStatus", "串口状态: 打开失败"));
  return t;
}

}  // namespace wall
