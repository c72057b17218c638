#pragma once

#include <functional>
#include <memory>

namespace quorvel_shell {

// One thread that runs jobs one at a time in the order they were posted.
// Synchronous commands run here rather than on the main thread, so the
// window keeps painting while one runs; the start-up's setup is its first
// job, so requests that arrive earlier wait behind it. The thread is never
// joined: the process ends with jobs still queued.
class SerialWorker {
 public:
  SerialWorker();
  // Stops taking jobs; the one running finishes on its detached thread.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(std::function<void()> job);

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
};

}  // namespace quorvel_shell
