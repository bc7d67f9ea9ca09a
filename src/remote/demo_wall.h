#pragma once
// `wallctl serve --demo`: the simulated wall and matrices stand in for the
// five ports, as in the desktop program's demo mode. Packages written reach
// the simulation on the runner's thread; the processor's replies (read
// answers, recall notices) come back on the wall port.

#include <memory>
#include <mutex>

#include "io/port_device.h"
#include "sim/sim_system.h"

namespace wall {

class PortBank;

namespace remote {

class DemoWall : public PortDevice, public std::enable_shared_from_this<DemoWall> {
 public:
  DemoWall(int rows, int columns, int cmdForm);

  // Puts the simulation behind every port of `ports` (before they open).
  static std::shared_ptr<DemoWall> attach(PortBank& ports, int rows, int columns, int cmdForm);

  void receive(int device, const Bytes& package) override;
  // The processor's recall notice for plan `plan` (from 1).
  void sendRecallNotice(int plan);

  template <typename F>
  auto inspect(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(static_cast<const sim::SimSystem&>(sim_));
  }

 private:
  mutable std::mutex mutex_;
  sim::SimSystem sim_;
  PortBank* ports_ = nullptr;
};

}  // namespace remote
}  // namespace wall
