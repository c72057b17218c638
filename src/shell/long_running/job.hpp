#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include <tl/expected.hpp>

namespace quorvel_shell::long_running {

// Runs the long work of a command (a solve, an exploration, an export) on
// the calling thread, which in the window is a blocking-pool thread. An
// exception that escapes the work fails the job instead of the process; the
// failure is described by the exception's own text.
template <typename Work>
tl::expected<std::invoke_result_t<Work>, std::string> run_job(Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception& failure) {
    return tl::make_unexpected(std::string(failure.what()));
  } catch (...) {
    return tl::make_unexpected(std::string("unknown exception"));
  }
}

}  // namespace quorvel_shell::long_running
