#pragma once
// The desktop's side of the port-opening procedure: the failure's message in
// a message box and the port's settings dialog.

#include <functional>

#include "io/port_opening.h"

class QWidget;

namespace wall {

class Session;

// With `demoChosen`, the wall port's settings dialog also offers the demo;
// choosing it ends the procedure as a cancel does, then calls demoChosen.
PortOpeningUi portOpeningUi(QWidget* owner, std::function<void()> demoChosen = {});

// A device's "串口设置" button: the settings dialog until the operator
// confirms settings the port opens with (then the session saves them) or
// cancels. True when confirmed. A cancel after a failed attempt puts the
// port back on the settings it had and reopens it when it was open, so that
// trying a wrong path never costs the operator a working port.
bool configurePort(QWidget* owner, SerialPort& port, Session& session);

}  // namespace wall
