/*
 * Tests how serial-port settings are checked and how a failure to open a port becomes a message.
 * checkPortSettings judges the five setting indices and returns a PortSettingFault naming the
 * refused one. settingFailure applies that check for a device and fills a PortOpenFailure with the
 * problem, the fault and the refused value. portOpenFailureText turns any PortOpenFailure into a
 * sentence, Chinese for language 0 and English for language 1.
 */
#include "core/link/port_open_failure.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

// One case: the five indices put into a PortSettings and the fault that checkPortSettings should
// return. The table keeps to a single out-of-range field per refused case.
struct CheckCase {
  std::int32_t baud, parity, byteSize, stopBits, flow;
  PortSettingFault expected;
};

// gtest calls this to print a failing case by its field values.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << "Baud=" << c.baud << " Parity=" << c.parity << " ByteSize=" << c.byteSize << " StopBits=" << c.stopBits
      << " FlowControl=" << c.flow;
}

class PortSettingCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PortSettingCheck, RefusesOnlyWhatNoLineCanDo) {
  const CheckCase& c = GetParam();
  PortSettings s;
  s.baud = c.baud;
  s.parity = c.parity;
  s.byteSize = c.byteSize;
  s.stopBits = c.stopBits;
  s.flowControl = c.flow;
  // The rows that pass mark each range's edges: baud index 0..14, parity 0..4, byte size 5..8,
  // stop bits 0..2 and flow control 0..4. A value one past an edge gives that field's fault.
  EXPECT_EQ(checkPortSettings(s), c.expected);
}

// Stop-bit index 1 passes with byte size 5 but gives OneAndHalfStopBits with 6 or 8, so that fault
// depends on two fields together.
INSTANTIATE_TEST_SUITE_P(Cases, PortSettingCheck,
                         ::testing::Values(CheckCase{6, 0, 8, 0, 0, PortSettingFault::None},
                                           CheckCase{0, 4, 5, 1, 4, PortSettingFault::None},
                                           CheckCase{14, 3, 7, 2, 3, PortSettingFault::None},
                                           CheckCase{15, 0, 8, 0, 0, PortSettingFault::BaudIndex},
                                           CheckCase{-1, 0, 8, 0, 0, PortSettingFault::BaudIndex},
                                           CheckCase{6, 5, 8, 0, 0, PortSettingFault::Parity},
                                           CheckCase{6, -1, 8, 0, 0, PortSettingFault::Parity},
                                           CheckCase{6, 0, 4, 0, 0, PortSettingFault::ByteSize},
                                           CheckCase{6, 0, 9, 0, 0, PortSettingFault::ByteSize},
                                           CheckCase{6, 0, 8, 3, 0, PortSettingFault::StopBits},
                                           CheckCase{6, 0, 6, 1, 0, PortSettingFault::OneAndHalfStopBits},
                                           CheckCase{6, 0, 8, 1, 0, PortSettingFault::OneAndHalfStopBits},
                                           CheckCase{6, 0, 8, 0, 5, PortSettingFault::FlowControl}));

TEST(PortOpenFailure, NamesTheRefusedSettingAndItsValue) {
  // Only the device path and the baud index differ from the defaults for device 2, so baud is the
  // one refused field.
  PortSettings s = PortSettings::defaultsFor(2);
  s.device = "/dev/ttyUSB0";
  s.baud = 20;
  PortOpenFailure f;
  // A true return means a setting was refused, and the failure then holds BadSetting, the fault
  // and the value as typed (20).
  ASSERT_TRUE(settingFailure(2, s, f));
  EXPECT_EQ(f.problem, PortOpenProblem::BadSetting);
  EXPECT_EQ(f.fault, PortSettingFault::BaudIndex);
  EXPECT_EQ(f.value, 20);
  EXPECT_EQ(portOpenFailureText(f, 1),
            "Invalid setting for serial port /dev/ttyUSB0: Baud = 20 (the baud-rate index is 0 to 14)");
  // Both texts name the device path, the field as "Baud = 20" and the accepted range 0 to 14.
  EXPECT_EQ(portOpenFailureText(f, 0), "串口 /dev/ttyUSB0 的设置无效: Baud = 20（波特率序号应为 0 到 14）");

  // Back inside 0..14, the same settings pass and settingFailure returns false.
  s.baud = 6;
  EXPECT_FALSE(settingFailure(2, s, f));
}

TEST(PortOpenFailure, EveryProblemHasATextInBothLanguagesNamingThePort) {
  for (auto problem : {PortOpenProblem::NotFound, PortOpenProblem::NoPermission, PortOpenProblem::Busy,
                       PortOpenProblem::Other}) {
    PortOpenFailure f;
    f.path = "/dev/ttyS0";
    f.problem = problem;
    f.detail = "Input/output error";
    const std::string zh = portOpenFailureText(f, 0);
    const std::string en = portOpenFailureText(f, 1);
    EXPECT_NE(zh.find("/dev/ttyS0"), std::string::npos) << zh;
    EXPECT_NE(en.find("/dev/ttyS0"), std::string::npos) << en;
    EXPECT_NE(zh, en);
  }
  // Without permission the fix is the dialout group.
  PortOpenFailure denied;
  denied.path = "/dev/ttyUSB0";
  denied.problem = PortOpenProblem::NoPermission;
  // The English hint is matched word for word. The Chinese text is only checked for the group
  // name, which stays untranslated.
  EXPECT_NE(portOpenFailureText(denied, 1).find("add the user to the dialout group"), std::string::npos);
  EXPECT_NE(portOpenFailureText(denied, 0).find("dialout"), std::string::npos);

  PortOpenFailure unused;
  // NotUsed names the device number instead of a path, since there is no port to name; no path is
  // set here.
  unused.device = 4;
  unused.problem = PortOpenProblem::NotUsed;
  EXPECT_EQ(portOpenFailureText(unused, 1), "Device 4 has no serial port (PortNo = 0)");
}

}  // namespace
}  // namespace wall
