/*
 * Checks a port's settings against their ranges and turns a port-open failure into the operator's
 * text. checkPortSettings reports the first bad setting; settingFailure wraps it with the device,
 * path and offending value; portOpenFailureText picks a message per problem, and for a bad setting
 * takes the key and range note from kFaultTexts.
 */
#include "core/link/port_open_failure.h"

#include "core/settings/ui_text.h"

namespace wall {

namespace {

bool within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// The stopBits value for one and a half stop bits, the only value checked against the byte size.
constexpr std::int32_t kOneAndHalfStopBits = 1;

struct FaultText {
  PortSettingFault fault;
  const char* key;
  UiText note;
};

// Both stop-bit faults show the StopBits key; only their notes tell them apart.
constexpr FaultText kFaultTexts[] = {
    {PortSettingFault::BaudIndex, "Baud", translate("PortOpenFailure", "（波特率序号应为 0 到 14）")},
    {PortSettingFault::Parity, "Parity", translate("PortOpenFailure", "（校验应为 0 到 4）")},
    {PortSettingFault::ByteSize, "ByteSize", translate("PortOpenFailure", "（数据位应为 5 到 8）")},
    {PortSettingFault::StopBits, "StopBits", translate("PortOpenFailure", "（停止位应为 0 到 2）")},
    {PortSettingFault::OneAndHalfStopBits, "StopBits",
     translate("PortOpenFailure", "（1.5 个停止位只能用于 5 个数据位）")},
    {PortSettingFault::FlowControl, "FlowControl", translate("PortOpenFailure", "（流控应为 0 到 4）")},
};

// A linear search; a fault with no row, such as None, gives null, and the text then shows "?" with
// no note.
const FaultText* faultText(PortSettingFault fault) {
  for (const FaultText& t : kFaultTexts) {
    if (t.fault == fault) return &t;
  }
  return nullptr;
}

std::int32_t faultValue(const PortSettings& s, PortSettingFault fault) {
  switch (fault) {
    case PortSettingFault::BaudIndex: return s.baud;
    case PortSettingFault::Parity: return s.parity;
    case PortSettingFault::ByteSize: return s.byteSize;
    case PortSettingFault::StopBits:
    case PortSettingFault::OneAndHalfStopBits: return s.stopBits;
    case PortSettingFault::FlowControl: return s.flowControl;
    case PortSettingFault::None: break;
  }
  return 0;
}

}  // namespace

PortSettingFault checkPortSettings(const PortSettings& s) {
  // The first failing check is reported: with a valid baud, parity 7 and byteSize 9 the fault is
  // Parity.
  if (!baudRate(s.baud)) return PortSettingFault::BaudIndex;
  if (!within(s.parity, 0, 4)) return PortSettingFault::Parity;
  if (!within(s.byteSize, 5, 8)) return PortSettingFault::ByteSize;
  if (!within(s.stopBits, 0, 2)) return PortSettingFault::StopBits;
  // A UART sends 1.5 stop bits only with 5 data bits (its "two stop bits"
  // then last one and a half); Windows refused the other sizes as well.
  if (s.stopBits == kOneAndHalfStopBits && s.byteSize != 5) return PortSettingFault::OneAndHalfStopBits;
  if (!within(s.flowControl, 0, 4)) return PortSettingFault::FlowControl;
  return PortSettingFault::None;
}

bool settingFailure(int device, const PortSettings& settings, PortOpenFailure& out) {
  const PortSettingFault fault = checkPortSettings(settings);
  // When every setting is in range, out is left untouched.
  if (fault == PortSettingFault::None) return false;
  // Resetting first keeps detail and other fields of an earlier failure out of this one.
  out = PortOpenFailure{};
  out.device = device;
  out.path = portPath(settings);
  out.problem = PortOpenProblem::BadSetting;
  out.fault = fault;
  out.value = faultValue(settings, fault);
  return true;
}

std::string portOpenFailureText(const PortOpenFailure& f, int language) {
  const std::string& path = f.path;
  switch (f.problem) {
    case PortOpenProblem::NotUsed:
      return textIn(language, translate("PortOpenFailure", "设备%1未设置串口 (PortNo = 0)"),
                    {std::to_string(f.device)});
    case PortOpenProblem::NotFound:
      return textIn(language, translate("PortOpenFailure", "串口 %1 不存在"), {path});
    case PortOpenProblem::NoPermission:
      // On Debian the serial devices belong to the dialout group.
      return textIn(language,
                    translate("PortOpenFailure", "没有打开串口 %1 的权限（请把用户加入 dialout 组，然后重新登录）"),
                    {path});
    case PortOpenProblem::Busy:
      return textIn(language, translate("PortOpenFailure", "串口 %1 已被其他程序占用"), {path});
    case PortOpenProblem::BadSetting: {
      const FaultText* t = faultText(f.fault);
      const std::string key = t ? t->key : "?";
      // With stopBits 1 and byteSize 8 this reads "StopBits = 1", followed by the note on 1.5 stop
      // bits.
      const std::string setting = key + " = " + std::to_string(f.value);
      const std::string note = t ? textIn(language, t->note) : std::string();
      return textIn(language, translate("PortOpenFailure", "串口 %1 的设置无效: %2%3"), {path, setting, note});
    }
    case PortOpenProblem::Other:
      break;
  }
  // Other, and any problem value not listed above, falls through to the generic text with the
  // detail string.
  return textIn(language, translate("PortOpenFailure", "串口 %1 打开失败: %2"), {path, f.detail});
}

}  // namespace wall
