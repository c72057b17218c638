#include "shell/runtime/blocking_pool.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

struct BlockingPool::Shared {
  std::size_t max_threads;
  std::chrono::milliseconds keep_alive;
  // Guards every field below.
  std::mutex mutex;
  std::condition_variable job_waiting;
  std::deque<std::function<void()>> jobs;
  std::size_t threads = 0;
  std::size_t idle = 0;
  bool closed = false;

  static void work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
      while (!shared->closed && shared->jobs.empty()) {
        ++shared->idle;
        const bool woken = shared->job_waiting.wait_for(lock, shared->keep_alive,
                                                        [&] { return shared->closed || !shared->jobs.empty(); });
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
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->jobs.clear();
  }
  shared_->job_waiting.notify_all();
}

void BlockingPool::submit(std::function<void()> job) {
  bool start_thread = false;
  {
    std::lock_guard lock(shared_->mutex);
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
