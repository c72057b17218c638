#include "shell/runtime/serial_worker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

struct SerialWorker::Queue {
  // Guards jobs and closed.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> jobs;
  bool closed = false;

  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return closed || !jobs.empty(); });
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
    std::lock_guard lock(queue_->mutex);
    queue_->closed = true;
    queue_->jobs.clear();
  }
  queue_->changed.notify_all();
}

void SerialWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(queue_->mutex);
    if (queue_->closed) return;
    queue_->jobs.push_back(std::move(job));
  }
  queue_->changed.notify_one();
}

}  // namespace quorvel_shell
