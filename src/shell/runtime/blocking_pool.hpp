#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace quorvel_shell {

// Threads for work that blocks for seconds or minutes (solves, explorations,
// exports, downloads). A job starts at once on an idle thread or a new one;
// only when `max_threads` are busy does it wait for one to come free. Idle
// threads end after `keep_alive`. Threads are detached and never joined: at
// exit a running job is abandoned.
class BlockingPool {
 public:
  explicit BlockingPool(std::size_t max_threads = 64, std::chrono::milliseconds keep_alive = std::chrono::seconds(10));
  // Stops taking jobs; running jobs finish on their detached threads.
  ~BlockingPool();
  BlockingPool(const BlockingPool&) = delete;
  BlockingPool& operator=(const BlockingPool&) = delete;

  void submit(std::function<void()> job);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace quorvel_shell
