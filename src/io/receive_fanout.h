#pragma once
// The one receive path of a serial port: every package the port receives is
// handed to every consumer that asked for it - the traffic window, the
// script runner's read steps, a recogniser of the wall's notices - each with
// a queue of its own, so that none takes a package from another. Each queue
// keeps the port's package rules: at most 16 packages wait, the oldest
// gives way.
//
// Every member is safe to call from any thread; deliver() runs on the port's
// own thread.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "io/package_queue.h"

namespace wall {

class ReceiveFanout {
 public:
  // Called on the port's thread with each package, as it is received. It
  // must not block: the next package's quiet interval is timed there.
  using Listener = std::function<void(const Bytes& package)>;
  using ListenerId = int;

  explicit ReceiveFanout(std::size_t queuePackages);

  // A queue that gets its own copy of every package received from now on.
  // The consumer holds it; dropping the last reference ends the copies.
  std::shared_ptr<PackageQueue> tap();

  // A listener called with every package received from now on.
  ListenerId listen(Listener listener);
  // After this returns the listener is no longer called (unless it is the
  // caller, from within the listener itself).
  void unlisten(ListenerId id);

  // One received package: a copy to each tap, then each listener.
  void deliver(const Bytes& package);

 private:
  const std::size_t queuePackages_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<PackageQueue>> taps_;
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> listener;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  // Held while listeners run, so that unlisten() can wait for a running one.
  std::recursive_mutex calling_;
};

}  // namespace wall
