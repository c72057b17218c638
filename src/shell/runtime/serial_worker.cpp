/*
 * One detached thread drains a shared queue: post appends a job and wakes it, and run takes jobs
 * from the front and runs each outside the lock, so posting never waits on a running job. The
 * thread holds its own shared_ptr to the queue, so the queue outlives the worker.
 */
#include "shell/runtime/serial_worker.hpp"

#include <condition_variable>
#include <deque>
#include <thread>

#include "common/mutex.hpp"
#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

using quorvel_common::Mutex;
using quorvel_common::MutexLock;

struct SerialWorker::Queue {
  Mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> jobs QUORVEL_GUARDED_BY(mutex);
  bool closed QUORVEL_GUARDED_BY(mutex) = false;

  bool has_news() const QUORVEL_REQUIRES(mutex) { return closed || !jobs.empty(); }

  void run() {
    for (;;) {
      std::function<void()> job;
      {
        MutexLock lock(mutex);
        while (!has_news()) lock.wait(changed);
        // Closing ends the thread even with jobs left; the destructor has already cleared them.
        if (closed) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      run_guarded(job);
    }
  }
};

SerialWorker::SerialWorker() : queue_(std::make_shared<Queue>()) {
  std::thread([queue = queue_] { queue->run(); }).detach();
}

SerialWorker::~SerialWorker() {
  {
    MutexLock lock(queue_->mutex);
    queue_->closed = true;
    queue_->jobs.clear();
  }
  queue_->changed.notify_all();
}

void SerialWorker::post(std::function<void()> job) {
  {
    MutexLock lock(queue_->mutex);
    if (queue_->closed) return;
    queue_->jobs.push_back(std::move(job));
  }
  queue_->changed.notify_one();
}

}  // namespace quorvel_shell
