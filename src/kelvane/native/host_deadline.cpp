#include "kelvane/native/host_deadline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvane::native {

namespace {

using Clock = HostDeadline::Clock;

std::string whole_seconds(Clock::duration duration) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + " s";
}

// A limit so long that no host is held to it is no limit.
std::optional<Clock::time_point> after_limit(Clock::time_point from, double seconds) {
  constexpr double longest_secs = 365.0 * 24 * 3600;
  if (!std::isfinite(seconds) || seconds > longest_secs) return std::nullopt;
  return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
}

}  // namespace

Clock::duration HostDeadline::limit_grace(double time_limit_secs) {
  const double quarter = std::isfinite(time_limit_secs) ? std::ceil(std::max(time_limit_secs, 0.0) / 4.0) : 0.0;
  // Past a year the limit is no limit (see `after_limit`); the cap only
  // keeps the conversion in range.
  const auto grace = std::chrono::seconds(static_cast<std::int64_t>(std::min(quarter, 1.0e8)));
  return std::max<Clock::duration>(stop_grace, grace);
}

std::optional<HostDue> HostDeadline::due(const HostTimes& times) {
  // A host that has not begun may still be parsing: it is held only to the
  // latest moment its search may begin.
  const Clock::time_point begun = times.began.value_or(times.sent + start_allowance);
  std::optional<HostDue> earliest;
  const auto consider = [&](Clock::time_point at, std::string missed) {
    if (!earliest || at < earliest->at) earliest = HostDue{at, std::move(missed)};
  };
  if (times.stop) {
    // A stop made before the search began is held to the grace from the
    // beginning, and the text says so: the stop itself may be long past.
    const bool stopped_before_beginning = times.began && *times.stop < *times.began;
    consider(std::max(*times.stop, begun) + stop_grace,
             stopped_before_beginning
                 ? "did not answer the stop within " + whole_seconds(stop_grace) + " of beginning its search"
                 : "did not answer within " + whole_seconds(stop_grace) + " of the stop");
  }
  if (times.time_limit_secs) {
    if (const auto limit_at = after_limit(begun, *times.time_limit_secs)) {
      const Clock::duration grace = limit_grace(*times.time_limit_secs);
      consider(*limit_at + grace, "did not answer within " + whole_seconds(grace) + " of its time limit");
    }
  }
  if (earliest && !times.began) earliest->missed = "did not begin its search within " + whole_seconds(start_allowance);
  return earliest;
}

void HostDeadline::stop_requested() {
  std::lock_guard lock(mutex_);
  if (stop_requested_) return;
  stop_requested_ = true;
  if (times_) times_->stop = Clock::now();
  changed_.notify_all();
}

void HostDeadline::solve_started(std::optional<double> time_limit_secs) {
  std::lock_guard lock(mutex_);
  times_ = HostTimes{Clock::now(), std::nullopt, std::nullopt, time_limit_secs};
  // A stop asked before the solve counts from the solve's start.
  if (stop_requested_) times_->stop = times_->sent;
  changed_.notify_all();
}

void HostDeadline::search_began() {
  std::lock_guard lock(mutex_);
  if (times_ && !times_->began) times_->began = Clock::now();
  changed_.notify_all();
}

void HostDeadline::settle() {
  std::lock_guard lock(mutex_);
  settled_ = true;
  changed_.notify_all();
}

std::optional<std::string> HostDeadline::wait_until_overdue() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (settled_) return std::nullopt;
    const std::optional<HostDue> due_now = times_ ? due(*times_) : std::nullopt;
    if (due_now && Clock::now() >= due_now->at) return due_now->missed;
    if (due_now) {
      changed_.wait_until(lock, due_now->at);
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
