/*
 * A thread waits until the deadline and calls onExpire if the deadline passes before stop(). kick
 * and finalDeadline move the deadline under the mutex; the thread wakes at the old deadline, sees
 * the later one and waits again.
 */
#include "platform/ui_headless/watchdog.h"

namespace vl::ui {

Watchdog::Watchdog(std::chrono::milliseconds bound, std::function<void()> onExpire)
    : bound_(bound), onExpire_(std::move(onExpire)), deadline_(Clock::now() + bound) {
  thread_ = std::thread([this] { run(); });
}

Watchdog::~Watchdog() { stop(); }

void Watchdog::kick() {
  std::lock_guard lock(mutex_);
  // Once the final deadline is set, kicks no longer push it back.
  if (!final_) deadline_ = Clock::now() + bound_;
}

void Watchdog::finalDeadline() {
  std::lock_guard lock(mutex_);
  if (final_) return;
  final_ = true;
  deadline_ = Clock::now() + bound_;
}

void Watchdog::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
  // Because of the joinable check, stop can run twice: once directly and again from the
  // destructor.
  if (thread_.joinable()) thread_.join();
}

void Watchdog::run() {
  std::unique_lock lock(mutex_);
  while (!stopped_) {
    if (Clock::now() >= deadline_) {
      // The lock is released before onExpire, which may write the transcript or end the process.
      lock.unlock();
      onExpire_();
      return;
    }
    wake_.wait_until(lock, deadline_);
  }
}

}  // namespace vl::ui
