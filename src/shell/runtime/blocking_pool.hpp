#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "common/result.hpp"

namespace quorvel_shell {

// Runs `body` on a new detached thread; throws (std::system_error) when the
// system gives no thread. Tests stand in one that fails when they choose.
using ThreadStarter = std::function<void(std::function<void()> body)>;
void start_detached_thread(std::function<void()> body);

// Threads for work that blocks for seconds or minutes (solves, explorations,
// exports, downloads). A job starts at once on an idle thread or a new one;
// only when `max_threads` are busy does it wait for one to come free. Idle
// threads end after `keep_alive`. Threads are detached and never joined: at
// exit a running job is abandoned.
class BlockingPool {
 public:
  explicit BlockingPool(std::size_t max_threads = 64, std::chrono::milliseconds keep_alive = std::chrono::seconds(10),
                        ThreadStarter start_thread = start_detached_thread);
  // Stops taking jobs; running jobs finish on their detached threads.
  ~BlockingPool();
  BlockingPool(const BlockingPool&) = delete;
  BlockingPool& operator=(const BlockingPool&) = delete;

  // Takes `job`; when it needs a new thread and none can be started, the job
  // is dropped before any of it ran, and the error says why, for the caller
  // to answer what the job would have answered.
  quorvel_common::Result<void, std::string> submit(std::function<void()> job);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace quorvel_shell
