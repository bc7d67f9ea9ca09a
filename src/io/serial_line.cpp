/*
 * Turns stored port settings, held as table indexes, into a SerialLine and puts it on a port in
 * two stages. prepareSerialLine sets what QSerialPort applies when it opens. finishSerialLine,
 * called on the open port, adds software flow control per direction through the terminal's termios
 * flags. characterNanoseconds gives the time of one character for timing the line.
 */
#include "io/serial_line.h"

#include <termios.h>

#include <cerrno>
#include <cstring>

#include "core/link/port_open_failure.h"

namespace wall {

namespace {

// Indexed by the stored parity value, which checkPortSettings has already kept inside this table.
constexpr QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                             QSerialPort::MarkParity, QSerialPort::SpaceParity};
// The third entry, 1.5 stop bits, maps to TwoStop; the UART sends that as 1.5 at 5 data bits.
constexpr QSerialPort::StopBits kStopBits[] = {QSerialPort::OneStop, QSerialPort::TwoStop, QSerialPort::TwoStop};

// One row per stored flow-control index: rtsCts goes to QSerialPort, and the two XON flags go to
// termios after opening.
struct Flow {
  bool rtsCts;
  bool xonOutput;
  bool xonInput;
};
// none, RTS/CTS, XON/XOFF, transmit-only XON/XOFF, RTS/CTS and XON/XOFF
constexpr Flow kFlows[] = {
    {false, false, false}, {true, false, false}, {false, true, true}, {false, true, false}, {true, true, true}};

}  // namespace

std::optional<SerialLine> serialLineFor(const PortSettings& s) {
  // This check comes first, so each table index below is in range and baudRate's optional can be
  // dereferenced.
  if (checkPortSettings(s) != PortSettingFault::None) return std::nullopt;
  SerialLine line;
  line.baud = *baudRate(s.baud);
  // The stored byte size is used as the DataBits value itself, since that enum's values are the
  // bit counts 5 to 8.
  line.dataBits = static_cast<QSerialPort::DataBits>(s.byteSize);
  line.parity = kParities[s.parity];
  line.stopBits = kStopBits[s.stopBits];
  const Flow& flow = kFlows[s.flowControl];
  line.rtsCts = flow.rtsCts;
  line.xonOutput = flow.xonOutput;
  line.xonInput = flow.xonInput;
  return line;
}

void prepareSerialLine(QSerialPort& port, const SerialLine& line) {
  port.setBaudRate(line.baud);
  port.setDataBits(line.dataBits);
  port.setParity(line.parity);
  port.setStopBits(line.stopBits);
  // Software flow control stays off here; finishSerialLine sets it per direction once the port is
  // open.
  port.setFlowControl(line.rtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
}

bool finishSerialLine(QSerialPort& port, const SerialLine& line, std::string& error) {
  // With neither XON flag set the terminal is not touched, so no termios call can fail.
  if (!line.xonOutput && !line.xonInput) return true;
  termios t{};
  const int fd = static_cast<int>(port.handle());
  if (::tcgetattr(fd, &t) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // All three flags are cleared first, IXANY included, so only the directions asked for remain;
  // transmit-only ends with IXON alone.
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (line.xonOutput) t.c_iflag |= IXON;
  if (line.xonInput) t.c_iflag |= IXOFF;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

std::int64_t characterNanoseconds(const SerialLine& line) {
  return lineNanoseconds(1, line.baud, static_cast<int>(line.dataBits), line.parity != QSerialPort::NoParity,
                         line.stopBits != QSerialPort::OneStop);
}

}  // namespace wall
