/*
 * A bounded queue of byte packages behind one mutex, with one condition variable that wakes both
 * kinds of waiter: readers in popUntil() waiting for a package and writers in waitForRoom()
 * waiting for space. Each change to the contents notifies every waiter after the lock is released.
 * pushDroppingOldest() never refuses a package; it evicts from the front instead and counts each
 * eviction.
 */
#include "io/package_queue.h"

namespace wall {

PackageQueue::PackageQueue(std::size_t capacity) : capacity_(capacity) {}

bool PackageQueue::tryPush(Bytes package) {
  {
    std::lock_guard lock(mutex_);
    if (packages_.size() >= capacity_) return false;
    packages_.push_back(std::move(package));
  }
  // notify_all rather than notify_one, because a single waiter woken here could be a writer that
  // has no use for a new package.
  changed_.notify_all();
  return true;
}

void PackageQueue::pushDroppingOldest(Bytes package) {
  {
    std::lock_guard lock(mutex_);
    // Example: with capacity 16 and 16 waiting, one oldest package goes, dropped_ becomes 1 and
    // size stays 16. The empty check stops the loop at zero, so a queue of capacity 0 still ends
    // up holding this one package.
    while (!packages_.empty() && packages_.size() >= capacity_) {
      packages_.pop_front();
      ++dropped_;
    }
    packages_.push_back(std::move(package));
  }
  changed_.notify_all();
}

std::optional<Bytes> PackageQueue::tryPop() {
  std::optional<Bytes> out;
  {
    std::lock_guard lock(mutex_);
    if (packages_.empty()) return std::nullopt;
    out = std::move(packages_.front());
    packages_.pop_front();
  }
  // A pop frees room, so this wakes writers blocked in waitForRoom().
  changed_.notify_all();
  return out;
}

std::optional<Bytes> PackageQueue::popUntil(Clock::time_point deadline) {
  std::optional<Bytes> out;
  {
    std::unique_lock lock(mutex_);
    // wait_until re-checks the predicate after every wake-up, so false means the deadline passed
    // with the queue still empty.
    if (!changed_.wait_until(lock, deadline, [this] { return !packages_.empty(); })) return std::nullopt;
    out = std::move(packages_.front());
    packages_.pop_front();
  }
  changed_.notify_all();
  return out;
}

bool PackageQueue::waitForRoom(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // True at once when there is room already. The room is not reserved, so another writer may fill
  // it before this caller pushes.
  return changed_.wait_until(lock, deadline, [this] { return packages_.size() < capacity_; });
}

std::uint64_t PackageQueue::clear() {
  std::uint64_t removed = 0;
  {
    std::lock_guard lock(mutex_);
    for (const Bytes& p : packages_) removed += p.size();
    packages_.clear();
  }
  changed_.notify_all();
  return removed;
}

std::uint64_t PackageQueue::bytes() const {
  std::lock_guard lock(mutex_);
  std::uint64_t total = 0;
  for (const Bytes& p : packages_) total += p.size();
  return total;
}

std::size_t PackageQueue::size() const {
  std::lock_guard lock(mutex_);
  return packages_.size();
}

std::uint64_t PackageQueue::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace wall
