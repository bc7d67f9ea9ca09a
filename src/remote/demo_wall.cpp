#include "remote/demo_wall.h"

#include "io/port_bank.h"

namespace wall::remote {

DemoWall::DemoWall(int rows, int columns, int cmdForm) : sim_(rows, columns, cmdForm) {}

std::shared_ptr<DemoWall> DemoWall::attach(PortBank& ports, int rows, int columns, int cmdForm) {
  auto wall = std::make_shared<DemoWall>(rows, columns, cmdForm);
  wall->ports_ = &ports;
  for (int d = kFirstDevice; d <= kLastDevice; ++d) ports.port(d).attachDevice(wall);
  return wall;
}

void DemoWall::receive(int device, const Bytes& package) {
  sim::SimLine::Output out;
  {
    std::lock_guard lock(mutex_);
    // Fed as a stream: a brand that writes one byte per package still forms
    // whole packets.
    out = sim_.feed(device, package);
  }
  for (Bytes& reply : out.replies) ports_->port(kWallDevice).deliver(std::move(reply));
}

void DemoWall::sendRecallNotice(int plan) {
  ports_->port(kWallDevice).deliver(sim::recallNotice(static_cast<std::uint8_t>(plan - 1)));
}

}  // namespace wall::remote
