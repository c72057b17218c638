/*
 * Writes single diagnostic lines to standard error, or to a sink installed by a SinkGuard. One
 * mutex serialises both the writes and the sink swaps, so a line is never split and a sink is not
 * replaced in the middle of a call.
 */
#include "common/log.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace quorvel_common::log {
namespace {

// Guards sink(); taken for every line, so one line is written whole.
std::mutex& log_mutex() {
  static std::mutex mutex;
  return mutex;
}

Sink& sink() {
  static Sink current;
  return current;
}

}  // namespace

void write(Level level, std::string_view component, std::string_view message) {
  std::lock_guard lock(log_mutex());
  if (sink()) {
    // The sink runs with the mutex held, so it must not call write itself, which would lock the
    // same mutex again.
    sink()(level, component, message);
    return;
  }
  std::string line;
  // The three extra bytes are for ": " and the line break.
  line.reserve(component.size() + message.size() + 3);
  if (!component.empty()) {
    line += component;
    line += ": ";
  }
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

SinkGuard::SinkGuard(Sink sink_to_use) {
  std::lock_guard lock(log_mutex());
  // Nested guards restore in reverse order, each putting back the sink it replaced.
  previous_ = std::exchange(sink(), std::move(sink_to_use));
}

SinkGuard::~SinkGuard() {
  std::lock_guard lock(log_mutex());
  sink() = std::move(previous_);
}

}  // namespace quorvel_common::log
