#include "shell/runtime/blocking_pool.hpp"

#include <condition_variable>
#include <deque>
#include <thread>

#include "common/mutex.hpp"
#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

using quorvel_common::Mutex;
using quorvel_common::MutexLock;

struct BlockingPool::Shared {
  // Set before any thread starts.
  std::size_t max_threads;
  std::chrono::milliseconds keep_alive;
  Mutex mutex;
  std::condition_variable job_waiting;
  std::deque<std::function<void()>> jobs QUORVEL_GUARDED_BY(mutex);
  std::size_t threads QUORVEL_GUARDED_BY(mutex) = 0;
  std::size_t idle QUORVEL_GUARDED_BY(mutex) = 0;
  bool closed QUORVEL_GUARDED_BY(mutex) = false;

  bool has_news() const QUORVEL_REQUIRES(mutex) { return closed || !jobs.empty(); }

  static void work(const std::shared_ptr<Shared>& shared) {
    MutexLock lock(shared->mutex);
    for (;;) {
      while (!shared->has_news()) {
        ++shared->idle;
        const auto deadline = std::chrono::steady_clock::now() + shared->keep_alive;
        bool woken = true;
        while (woken && !shared->has_news()) {
          if (lock.wait_until(shared->job_waiting, deadline) == std::cv_status::timeout) woken = shared->has_news();
        }
        --shared->idle;
        if (!woken) break;
      }
      if (shared->closed || shared->jobs.empty()) {
        --shared->threads;
        return;
      }
      std::function<void()> job = std::move(shared->jobs.front());
      shared->jobs.pop_front();
      lock.unlock();
      run_guarded(job);
      lock.lock();
    }
  }
};

BlockingPool::BlockingPool(std::size_t max_threads, std::chrono::milliseconds keep_alive)
    : shared_(std::make_shared<Shared>()) {
  shared_->max_threads = max_threads == 0 ? 1 : max_threads;
  shared_->keep_alive = keep_alive;
}

BlockingPool::~BlockingPool() {
  {
    MutexLock lock(shared_->mutex);
    shared_->closed = true;
    shared_->jobs.clear();
  }
  shared_->job_waiting.notify_all();
}

void BlockingPool::submit(std::function<void()> job) {
  bool start_thread = false;
  {
    MutexLock lock(shared_->mutex);
    if (shared_->closed) return;
    shared_->jobs.push_back(std::move(job));
    // Idle threads each take one waiting job; start one more when there are
    // more waiting jobs than idle threads.
    if (shared_->jobs.size() > shared_->idle && shared_->threads < shared_->max_threads) {
      ++shared_->threads;
      start_thread = true;
    }
  }
  if (start_thread) {
    std::thread([shared = shared_] { Shared::work(shared); }).detach();
  } else {
    shared_->job_waiting.notify_one();
  }
}

}  // namespace quorvel_shell
