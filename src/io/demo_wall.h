#pragma once
// The demo wall: the simulated processor and matrices standing in for the
// five ports of a running wall, in both programs. Packages written reach the
// simulation on the writer's thread; the processor's replies (read answers,
// recall notices) come back on the wall port. The simulation follows the
// settings as the session holds them (the wall's shape, the command format,
// each matrix's output map), and its memory (units, windows, saved modes,
// routing) is kept in a file beside the settings file, so that after a
// restart the simulated processor still holds what the program's grid and
// plans say it was sent.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <mutex>
#include <string>

#include "io/port_device.h"
#include "sim/sim_system.h"

namespace wall {

class PortBank;
class Session;

class DemoWall : public QObject, public PortDevice {
  Q_OBJECT
 public:
  // `memoryPath` empty: nothing is kept. The memory found there, if any, is
  // brought back now.
  DemoWall(Session& session, std::string memoryPath, QObject* parent = nullptr);
  ~DemoWall() override;

  // Where the memory of a demo on the settings file `settingsPath` is kept.
  static std::string memoryPathFor(const std::string& settingsPath);

  // Puts the simulation behind every port of `ports` (before they open).
  void attachTo(PortBank& ports);

  void receive(int device, const Bytes& package) override;

  // Reads the simulation under its lock.
  template <typename F>
  auto inspect(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(static_cast<const sim::SimSystem&>(sim_));
  }

  // Takes the settings over now; a session notice of a change does so too.
  void followSettings();

  // The processor's plan-recall notice for plan `plan` (1-based), delivered
  // on the wall port as if someone recalled it at the processor.
  void sendRecallNotice(int plan);

  // Writes the memory now (owner-only, atomic replace). False, with the
  // reason in `error`, when it could not be written.
  bool saveMemory(std::string* error = nullptr);
  const std::string& memoryPath() const { return memoryPath_; }
  // Whether the memory was found and brought back at the start.
  bool restored() const { return restored_; }

 signals:
  // Decoded frames, one line each; emitted on the writer's thread.
  void changed(const QStringList& lines);

 private:
  void memoryChanged();

  Session& session_;
  std::string memoryPath_;
  int listener_ = 0;
  mutable std::mutex mutex_;
  sim::SimSystem sim_;
  PortBank* ports_ = nullptr;
  bool restored_ = false;
  // A change is written a moment later, not at every frame of a long run;
  // the close writes whatever is left.
  QTimer saveSoon_;
  std::uint64_t savedRevision_ = 0;
};

}  // namespace wall
