/*
 * Simulates the wall behind the serial ports. A DemoWall attaches itself as the device of every
 * port, feeds each package into the sim under a mutex and delivers the sim's replies on the wall
 * device's port. It follows the session's rows, columns, command form and matrix wiring, and
 * rebuilds the sim only when they differ. The sim's memory is loaded from memoryPath_ at
 * construction. After a change signal, it is saved one second later by atomic replace, unless that
 * revision is already saved.
 */
#include "io/demo_wall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "core/app/session.h"
#include "core/settings/atomic_file.h"
#include "io/port_bank.h"
#include "sim/sim_memory_text.h"

namespace wall {

namespace {

// A memory larger than this is not one this program wrote.
constexpr std::int64_t kMaxMemoryBytes = 8 * 1024 * 1024;
// Changes inside this delay are saved together, because memoryChanged doesn't restart a running
// timer.
constexpr int kSaveDelayMs = 1000;

// The ports hold the device without owning it: the wall belongs to its
// service, which outlives the ports' use of it.
struct Borrowed : PortDevice {
  // The ports get a shared Borrowed that forwards each package, so releasing it never destroys the
  // wall.
  explicit Borrowed(PortDevice& d) : device(d) {}
  void receive(int n, const Bytes& package) override { device.receive(n, package); }
  PortDevice& device;
};

}  // namespace

// "/x/wall.ini" gives "/x/wall.ini.demo".
std::string DemoWall::memoryPathFor(const std::string& settingsPath) { return settingsPath + ".demo"; }

DemoWall::DemoWall(Session& session, std::string memoryPath, QObject* parent)
    : QObject(parent),
      session_(session),
      memoryPath_(std::move(memoryPath)),
      sim_(session.rows(), session.columns(), session.values().cmdForm) {
  followSettings();
  if (!memoryPath_.empty()) {
    std::string error;
    // A missing, oversized or unparsable file leaves the sim as built and restored_ false.
    if (const auto contents = readWholeFile(memoryPath_, kMaxMemoryBytes, error)) {
      if (const auto memory = sim::parseMemoryText(contents->bytes)) {
        sim_.restore(*memory);
        restored_ = true;
      }
    }
  }
  // The revision is taken after the restore, so loaded memory doesn't count as unsaved.
  savedRevision_ = sim_.revision();
  saveSoon_.setSingleShot(true);
  saveSoon_.setInterval(kSaveDelayMs);
  connect(&saveSoon_, &QTimer::timeout, this, [this] { saveMemory(); });
  // Queued, so memoryChanged and its timer run on this object's thread even when receive emits
  // from another.
  connect(this, &DemoWall::changed, this, &DemoWall::memoryChanged, Qt::QueuedConnection);
  listener_ = session_.listen([this](Changes c) {
    // Only wall-shape, system, matrix and product changes refit the sim.
    if (c.any(Change::wallShape | Change::system | Change::matrices | Change::product)) followSettings();
  });
}

DemoWall::~DemoWall() { session_.unlisten(listener_); }

void DemoWall::followSettings() {
  const int rows = session_.rows();
  const int columns = session_.columns();
  const int cmdForm = session_.values().cmdForm;
  const WallShape shape = session_.wallShape();
  std::array<std::vector<int>, 4> cabling;
  for (MatrixKind kind : kMatrixKinds) {
    // The wiring is computed outside the lock; the lock is held only to compare and apply.
    cabling[static_cast<std::size_t>(kindIndex(kind))] = sim::wiringFromMap(session_.matrices().map(kind), kind, shape);
  }
  bool same = true;
  {
    std::lock_guard lock(mutex_);
    for (MatrixKind kind : kMatrixKinds) {
      same = same && sim_.wiring(kind) == cabling[static_cast<std::size_t>(kindIndex(kind))];
    }
    same = same && sim_.wall().rows() == rows && sim_.wall().columns() == columns && sim_.wall().cmdForm() == cmdForm;
    // Nothing is resized or rewired when all matches, so an unchanged setting emits no change.
    if (!same) {
      sim_.wall().resize(rows, columns);
      sim_.wall().setCmdForm(cmdForm);
      for (MatrixKind kind : kMatrixKinds) sim_.setWiring(kind, cabling[static_cast<std::size_t>(kindIndex(kind))]);
    }
  }
  if (!same) emit changed({});
}

void DemoWall::attachTo(PortBank& ports) {
  ports_ = &ports;
  for (int d = kFirstDevice; d <= kLastDevice; ++d) ports.port(d).attachDevice(std::make_shared<Borrowed>(*this));
}

void DemoWall::receive(int device, const Bytes& package) {
  sim::SimLine::Output out;
  {
    std::lock_guard lock(mutex_);
    // Fed as a stream: a brand that writes one byte per package still
    // forms whole packets.
    out = sim_.feed(device, package);
  }
  if (ports_ != nullptr) {
    // Replies always go out on kWallDevice's port, whichever device fed the package.
    for (Bytes& reply : out.replies) ports_->port(kWallDevice).deliver(std::move(reply));
  }
  QStringList lines;
  // Each log line is prefixed with the device number that fed it.
  for (const std::string& line : out.log) lines << QStringLiteral("%1 %2").arg(device).arg(QString::fromStdString(line));
  emit changed(lines);
}

void DemoWall::sendRecallNotice(int plan) {
  // Plans are one-based here; the notice carries plan − 1, so plan 1 sends 0.
  const Bytes notice = sim::recallNotice(static_cast<std::uint8_t>(plan - 1));
  if (ports_ != nullptr) ports_->port(kWallDevice).deliver(notice);
  emit changed({QStringLiteral("1 %1  recall notice for plan %2").arg(QString::fromStdString(hexText(notice))).arg(plan)});
}

void DemoWall::memoryChanged() {
  // Nothing is scheduled without a path, or while a save is already pending.
  if (memoryPath_.empty() || saveSoon_.isActive()) return;
  if (inspect([](const sim::SimSystem& s) { return s.revision(); }) == savedRevision_) return;
  saveSoon_.start();
}

bool DemoWall::saveMemory(std::string* error) {
  saveSoon_.stop();
  if (memoryPath_.empty()) return true;
  std::uint64_t revision = 0;
  const std::string text = inspect([&](const sim::SimSystem& s) {
    revision = s.revision();
    return sim::memoryText(s.memory());
  });
  // Owner-only from its first byte: the atomic replace keeps the mode of
  // the file it replaces.
  const int fd = ::open(memoryPath_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
  std::string why;
  if (!replaceFileAtomically(memoryPath_, text, why)) {
    if (error) *error = why;
    return false;
  }
  // The saved revision is the one read with the text, so a change made during the write stays
  // unsaved and is picked up by the next save.
  savedRevision_ = revision;
  return true;
}

}  // namespace wall
