/*
 * Tests log::write's one-line format on standard error and SinkGuard, which routes log calls to a
 * callback while the guard lives. An empty component drops the "component: " prefix, while an
 * empty message keeps it, leaving "kelvane: " with nothing after it.
 */
#include "common/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

namespace log = quorvel_common::log;

TEST(Log, WritesOneLineOnStandardErrorInTheComponentsOwnForm) {
  const std::tuple<log::Level, std::string, std::string, std::string> cases[] = {
      {log::Level::Warning, "quorvel-persistence", "school 1 snapshot has 1 issue(s)",
       "quorvel-persistence: school 1 snapshot has 1 issue(s)\n"},
      // Start-up failures begin with their step.
      {log::Level::Error, "", "create data dir: File exists", "create data dir: File exists\n"},
      {log::Level::Info, "kelvane", "", "kelvane: \n"},
  };
  for (const auto& [level, component, message, line] : cases) {
    ::testing::internal::CaptureStderr();
    log::write(level, component, message);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
  }
}

TEST(Log, ASinkReceivesTheLevelComponentAndMessageUntilItsGuardEnds) {
  std::vector<std::tuple<log::Level, std::string, std::string>> seen;
  ::testing::internal::CaptureStderr();
  {
    const log::SinkGuard guard(
        [&](log::Level level, std::string_view component, std::string_view message) {
          seen.emplace_back(level, component, message);
        });
    log::warning("restart", "No such file or directory");
    log::error("quorvel", "the watcher failed");
    log::info("", "shown");
  }
  // With the guard gone, output returns to standard error in the usual form.
  log::info("after", "the guard");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after: the guard\n");
  EXPECT_EQ(seen, (std::vector<std::tuple<log::Level, std::string, std::string>>{
                      {log::Level::Warning, "restart", "No such file or directory"},
                      {log::Level::Error, "quorvel", "the watcher failed"},
                      {log::Level::Info, "", "shown"}}));
}

}  // namespace
