#include "kelvane/native/host_deadline.hpp"

#include <cmath>

namespace kelvane::native {

namespace {

using Clock = HostDeadline::Clock;

// A limit so long that no host is held to it is no limit.
std::optional<Clock::time_point> after(Clock::time_point from, double seconds, Clock::duration extra) {
  constexpr double longest_secs = 365.0 * 24 * 3600;
  if (!std::isfinite(seconds) || seconds > longest_secs) return std::nullopt;
  return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0))) +
         extra;
}

}  // namespace

void HostDeadline::stop_requested() {
  std::lock_guard lock(mutex_);
  if (stop_requested_) return;
  stop_requested_ = true;
  if (sent_) stop_at_ = Clock::now() + grace;
  changed_.notify_all();
}

void HostDeadline::solve_started(std::optional<double> time_limit_secs) {
  std::lock_guard lock(mutex_);
  sent_ = true;
  // A stop asked before the solve counts from the solve's start.
  if (stop_requested_) stop_at_ = Clock::now() + grace;
  time_limit_secs_ = time_limit_secs;
  if (time_limit_secs) limit_at_ = after(Clock::now(), *time_limit_secs, start_allowance + grace);
  changed_.notify_all();
}

void HostDeadline::search_began() {
  std::lock_guard lock(mutex_);
  if (time_limit_secs_) limit_at_ = after(Clock::now(), *time_limit_secs_, grace);
  changed_.notify_all();
}

void HostDeadline::settle() {
  std::lock_guard lock(mutex_);
  settled_ = true;
  changed_.notify_all();
}

std::optional<Clock::time_point> HostDeadline::earliest() const {
  if (stop_at_ && limit_at_) return std::min(*stop_at_, *limit_at_);
  return stop_at_ ? stop_at_ : limit_at_;
}

std::optional<std::string> HostDeadline::wait_until_overdue() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (settled_) return std::nullopt;
    const auto due = earliest();
    if (due && Clock::now() >= *due) return stop_at_ && *stop_at_ == *due ? "of the stop" : "of its time limit";
    if (due) {
      changed_.wait_until(lock, *due);
    } else {
      changed_.wait(lock);
    }
  }
}

bool HostDeadline::wait_settled_for(Clock::duration period) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, period, [this] { return settled_; });
}

}  // namespace kelvane::native
