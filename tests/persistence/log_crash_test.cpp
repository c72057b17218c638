// Real processes killed in the middle of log appends.
#include <gtest/gtest.h>

#include <string>

#include "crash_harness.hpp"
#include "persistence/log_file.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// Each of the 40 runs starts a child that appends numbered 4000-byte lines until it is killed at
// the schedule's next moment. The log stays between runs, so each child continues the numbering
// from the line count it reads.
TEST(LogCrash, KilledAppendersNeverLoseAnAcknowledgedLineNorWriteOneTwice) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path log = folder.path() / "results.jsonl";
  KillSchedule schedule(15ms);
  std::uint64_t acknowledged = 0;
  for (int run = 0; run < 40; ++run) {
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t, std::uint64_t& value) {
          auto lines = read_log_lines(fs, log);
          if (!lines) return false;
          value = lines->size() + 1;
          // A long record makes a kill inside the write more likely.
          const std::string record = std::to_string(value) + " " + std::string(4000, 'x');
          // Trimming first cuts any fragment an earlier kill left, so the new line starts on a
          // line of its own instead of joining that fragment.
          return trim_log_tail(fs, log) && append_log_line(fs, log, record);
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    if (!crash.acknowledged.empty()) acknowledged = crash.acknowledged.back();
    auto lines = read_log_lines(fs, log);
    ASSERT_TRUE(lines) << lines.error().message;
    // Every line that any child acknowledged must still be there, and line i must start with the
    // number i+1. Together these rule out both a lost line and a duplicated one.
    ASSERT_GE(lines->size(), acknowledged) << "run " << run;
    for (std::size_t i = 0; i < lines->size(); ++i)
      ASSERT_EQ((*lines)[i].substr(0, (*lines)[i].find(' ')), std::to_string(i + 1)) << "run " << run;
  }
  EXPECT_GT(acknowledged, 0u);
}

}  // namespace
