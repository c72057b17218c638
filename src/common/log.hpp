#pragma once

#include <functional>
#include <string_view>

// The one way the program reports a problem that has no one to answer it
// (a store that tolerated damaged data, a helper that could not start, a
// defect just before an abort): one line on standard error. There is no log
// file.
namespace quorvel_common::log {

enum class Level { Info, Warning, Error };

// Writes "{component}: {message}" as one line, or the message alone when the
// component is empty (the start-up failures, whose lines begin with their
// step). The level is not printed: several lines have a fixed form that
// people and tests read. Lines of different threads never interleave.
void write(Level level, std::string_view component, std::string_view message);

inline void info(std::string_view component, std::string_view message) { write(Level::Info, component, message); }
inline void warning(std::string_view component, std::string_view message) {
  write(Level::Warning, component, message);
}
inline void error(std::string_view component, std::string_view message) { write(Level::Error, component, message); }

// Where lines go instead of standard error while the returned guard lives;
// for tests.
using Sink = std::function<void(Level level, std::string_view component, std::string_view message)>;
class SinkGuard {
 public:
  explicit SinkGuard(Sink sink);
  ~SinkGuard();
  SinkGuard(const SinkGuard&) = delete;
  SinkGuard& operator=(const SinkGuard&) = delete;

 private:
  Sink previous_;
};

}  // namespace quorvel_common::log
