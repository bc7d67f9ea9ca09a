#include "io/receive_fanout.h"

#include <algorithm>

namespace wall {

ReceiveFanout::ReceiveFanout(std::size_t queuePackages) : queuePackages_(queuePackages) {}

std::shared_ptr<PackageQueue> ReceiveFanout::tap() {
  auto queue = std::make_shared<PackageQueue>(queuePackages_);
  std::lock_guard lock(mutex_);
  taps_.push_back(queue);
  return queue;
}

ReceiveFanout::ListenerId ReceiveFanout::listen(Listener listener) {
  std::lock_guard lock(mutex_);
  const ListenerId id = nextId_++;
  listeners_.push_back(Entry{id, std::make_shared<Listener>(std::move(listener))});
  return id;
}

void ReceiveFanout::unlisten(ListenerId id) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // A delivery that copied the list before the erase may still be calling
  // it; wait for that delivery to end.
  std::lock_guard wait(calling_);
}

void ReceiveFanout::deliver(const Bytes& package) {
  std::vector<std::shared_ptr<PackageQueue>> queues;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(taps_, [](const std::weak_ptr<PackageQueue>& q) { return q.expired(); });
    for (const auto& weak : taps_) {
      if (auto q = weak.lock()) queues.push_back(std::move(q));
    }
  }
  for (const auto& q : queues) q->pushDroppingOldest(package);

  // The list is copied while `calling_` is held, so an unlisten() that
  // returned before this point is never called after it.
  std::lock_guard calling(calling_);
  std::vector<std::shared_ptr<Listener>> listeners;
  {
    std::lock_guard lock(mutex_);
    for (const Entry& e : listeners_) listeners.push_back(e.listener);
  }
  for (const auto& l : listeners) (*l)(package);
}

}  // namespace wall
