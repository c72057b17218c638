// The append-only log discipline: reading, appending and the repair of a
// tail that an interrupted append left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_test/fault_file_system.hpp"
#include "persistence/log_file.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;

std::vector<std::string> lines_of(FileSystem& fs, const path& log) {
  auto read = read_log_lines(fs, log);
  EXPECT_TRUE(read) << (read ? "" : read.error().message);
  if (!read) return {};
  return *read;
}

// A line "drops" when its number is above the head, as the event log decides.
DropLine above(int head) {
  return [head](std::string_view line) { return std::stoi(std::string(line)) > head; };
}

TEST(LogRead, SkipsBlankLinesCarriageReturnsAndAnUnterminatedFragment) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path log = folder.path() / "events.jsonl";
  EXPECT_EQ(lines_of(fs, log), std::vector<std::string>{});  // a missing log is empty
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"1\n2\n", {"1", "2"}},
      {"1\n\n   \n2\r\n", {"1", "2"}},
      {"1\n2\n{\"version\":3,\"ev", {"1", "2"}},
      {"{\"partial", {}},
      {"1\n\t \r\n", {"1"}},
  };
  for (const Case& c : cases) {
    write_bytes(log, c.bytes);
    EXPECT_EQ(lines_of(fs, log), c.lines) << c.bytes;
  }
}

TEST(LogRead, RefusesInvalidUtf8InACompleteLineButNotInAFragment) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path log = folder.path() / "edits.jsonl";
  write_bytes(log, "1\n\xe2\x82");  // a multi-byte character cut by a crash
  EXPECT_EQ(lines_of(fs, log), std::vector<std::string>{"1"});
  write_bytes(log, "1\n\xff\n");
  auto read = read_log_lines(fs, log);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().message.find("valid UTF-8"), std::string::npos);
}

TEST(LogTrim, CutsTheFragmentAndTheDroppedLinesButNeverAKeptLine) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path log = folder.path() / "events.jsonl";
  struct Case {
    std::string bytes;
    int head;
    std::string after;
  };
  const Case cases[] = {
      {"1\n2\n", 2, "1\n2\n"},             // clean: untouched
      {"1\n2\n3", 2, "1\n2\n"},            // fragment
      {"1\n2\n3\n", 2, "1\n2\n"},          // a complete line above the head
      {"1\n2\n3\n\n4\r\n5", 2, "1\n2\n"},  // several, with a blank line and a fragment
      {"1\n2\n3\n", 0, ""},                // everything above a new stream's head
      {"3\n1\n2\n", 2, "3\n1\n2\n"},       // stops at the first kept line from the end
      {"7", 9, ""},                        // a lone fragment
  };
  for (const Case& c : cases) {
    write_bytes(log, c.bytes);
    ASSERT_TRUE(trim_log_tail(fs, log, above(c.head)));
    EXPECT_EQ(read_bytes(log), c.after) << c.bytes;
  }
  // Without a drop rule only the fragment goes.
  write_bytes(log, "1\n2\n3\n4");
  ASSERT_TRUE(trim_log_tail(fs, log));
  EXPECT_EQ(read_bytes(log), "1\n2\n3\n");
  // A missing log needs nothing.
  EXPECT_TRUE(trim_log_tail(fs, folder.path() / "missing.jsonl", above(0)));
}

TEST(LogTrim, ReadsOnlyTheTailOfALongLog) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  const path log = folder.path() / "events.jsonl";
  std::string bytes;
  for (int version = 1; version <= 20000; ++version) bytes += std::to_string(version) + "\n";
  const std::string clean = bytes;
  bytes += "20001\n20002\n200";
  write_bytes(log, bytes);
  ASSERT_TRUE(trim_log_tail(fs, log, above(20000)));
  EXPECT_EQ(read_bytes(log), clean);
  for (const Call& call : fs.calls()) EXPECT_NE(call.step, Step::ReadFile);
}

TEST(LogTrim, FindsTheHeadLineAcrossBlockBoundaries) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path log = folder.path() / "events.jsonl";
  // Long lines above the head force the backward reader to grow its window.
  const std::string kept = "1 " + std::string(10000, 'k') + "\n";
  const std::string dropped = "2 " + std::string(9000, 'd') + "\n3 " + std::string(5000, 'd') + "\n";
  write_bytes(log, kept + dropped + "4 " + std::string(7000, 'f'));
  ASSERT_TRUE(trim_log_tail(fs, log, [](std::string_view line) { return line[0] != '1'; }));
  EXPECT_EQ(read_bytes(log), kept);
}

TEST(LogAppend, WritesOneTerminatedLineAndSyncsTheFolderOfANewLog) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  const path log = folder.path() / "results.jsonl";
  ASSERT_TRUE(append_log_line(fs, log, R"({"a":1})"));
  EXPECT_EQ(fs.calls().back().step, Step::SyncDirectory);
  fs.reset();
  ASSERT_TRUE(append_log_line(fs, log, R"({"a":2})"));
  EXPECT_NE(fs.calls().back().step, Step::SyncDirectory);
  EXPECT_EQ(read_bytes(log), "{\"a\":1}\n{\"a\":2}\n");
}

TEST(LogAppend, AFailedAppendLeavesNothingThatTheNextTrimmedAppendKeeps) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  const path log = folder.path() / "edits.jsonl";
  ASSERT_TRUE(append_log_line(fs, log, "1"));
  fs.reset();
  ASSERT_TRUE(append_log_line(fs, log, "2"));
  const std::size_t steps = fs.calls().size();
  for (std::size_t step = 0; step < steps; ++step) {
    for (bool partial : {false, true}) {
      write_bytes(log, "1\n");
      fs.reset();
      fs.fail_call(step, partial);
      const std::string line = "2 with a longer payload";
      ASSERT_FALSE(append_log_line(fs, log, line)) << step;
      // Whatever the failure left, readers see only the first line...
      const auto seen = lines_of(fs, log);
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.front(), "1");
      // ...and the retry after the trim yields exactly one copy.
      fs.reset();
      ASSERT_TRUE(trim_log_tail(fs, log, [](std::string_view l) { return l[0] == '2'; }));
      ASSERT_TRUE(append_log_line(fs, log, line));
      EXPECT_EQ(read_bytes(log), "1\n" + line + "\n") << "call " << step << " partial " << partial;
    }
  }
}

}  // namespace
