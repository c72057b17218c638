#pragma once

// A mutex that clang's thread-safety analysis knows (-Wthread-safety, on in
// the clang build): state shared between threads names the mutex that
// guards it with QUORVEL_GUARDED_BY, a function that expects it held says
// QUORVEL_REQUIRES, and clang refuses any access without it. Other compilers
// see no annotations.

#include <chrono>
#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define QUORVEL_THREAD_ANNOTATION(attribute) __attribute__((attribute))
#else
#define QUORVEL_THREAD_ANNOTATION(attribute)
#endif

#define QUORVEL_CAPABILITY(name) QUORVEL_THREAD_ANNOTATION(capability(name))
#define QUORVEL_SCOPED_CAPABILITY QUORVEL_THREAD_ANNOTATION(scoped_lockable)
#define QUORVEL_GUARDED_BY(mutex) QUORVEL_THREAD_ANNOTATION(guarded_by(mutex))
#define QUORVEL_REQUIRES(...) QUORVEL_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define QUORVEL_ACQUIRE(...) QUORVEL_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define QUORVEL_RELEASE(...) QUORVEL_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace quorvel_common {

class QUORVEL_CAPABILITY("mutex") Mutex {
 public:
  void lock() QUORVEL_ACQUIRE() { mutex_.lock(); }
  void unlock() QUORVEL_RELEASE() { mutex_.unlock(); }

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

// Holds the mutex from construction to destruction, except between an
// unlock() and the next lock(). A condition variable waits through it: the
// mutex is let go while waiting and held again on return, so the caller
// checks the state it waits for itself, under the mutex, where the analysis
// sees it.
class QUORVEL_SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) QUORVEL_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~MutexLock() QUORVEL_RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void unlock() QUORVEL_RELEASE() { lock_.unlock(); }
  void lock() QUORVEL_ACQUIRE() { lock_.lock(); }

  void wait(std::condition_variable& changed) { changed.wait(lock_); }
  std::cv_status wait_until(std::condition_variable& changed, std::chrono::steady_clock::time_point deadline) {
    return changed.wait_until(lock_, deadline);
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace quorvel_common
