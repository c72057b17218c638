#include "shell/runtime/blocking_pool.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>

#include "common/mutex.hpp"
#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

using quorvel_common::Mutex;
using quorvel_common::MutexLock;

void start_detached_thread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

struct BlockingPool::Shared {
  // Set before any thread starts.
  std::size_t max_threads;
  std::chrono::milliseconds keep_alive;
  ThreadStarter start_thread;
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

BlockingPool::BlockingPool(std::size_t max_threads, std::chrono::milliseconds keep_alive, ThreadStarter start_thread)
    : shared_(std::make_shared<Shared>()) {
  shared_->max_threads = max_threads == 0 ? 1 : max_threads;
  shared_->keep_alive = keep_alive;
  shared_->start_thread = std::move(start_thread);
}

BlockingPool::~BlockingPool() {
  {
    MutexLock lock(shared_->mutex);
    shared_->closed = true;
    shared_->jobs.clear();
  }
  shared_->job_waiting.notify_all();
}

quorvel_common::Result<void, std::string> BlockingPool::submit(std::function<void()> job) {
  // A job taken back is let go outside the lock: what it holds may answer.
  std::function<void()> taken_back;
  std::string why;
  {
    MutexLock lock(shared_->mutex);
    if (shared_->closed) return {};
    shared_->jobs.push_back(std::move(job));
    // Idle threads each take one waiting job; start one more when there are
    // more waiting jobs than idle threads.
    if (shared_->jobs.size() <= shared_->idle || shared_->threads >= shared_->max_threads) {
      lock.unlock();
      shared_->job_waiting.notify_one();
      return {};
    }
    // Started under the lock, which no thread can take meanwhile: a start
    // that fails takes back exactly this job, still the last.
    try {
      shared_->start_thread([shared = shared_] { Shared::work(shared); });
      ++shared_->threads;
      return {};
    } catch (const std::exception& failure) {
      why = std::string("the blocking pool could not start a thread: ") + failure.what();
    }
    taken_back = std::move(shared_->jobs.back());
    shared_->jobs.pop_back();
  }
  return tl::make_unexpected(std::move(why));
}

}  // namespace quorvel_shell
