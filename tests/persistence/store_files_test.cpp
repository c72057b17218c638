// Whole-file writes, compressed snapshots and the head file.
#include <gtest/gtest.h>

#include <string>

#include "common/json/read.hpp"
#include "quorvel_test/fault_file_system.hpp"
#include "persistence/atomic_file.hpp"
#include "persistence/gzip.hpp"
#include "persistence/head_file.hpp"
#include "persistence/record_text.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
namespace json = quorvel_common::json;

// Reads head text through the same read_value the store uses, so these tests see the store's own
// parse results and error messages.
json::ReadResult<HeadFile> parse_head(std::string_view text) {
  return json::read_text<HeadFile>(
      text, [](const json::Value& n, const json::ReadContext& c, HeadFile& out) { return read_value(n, c, out); });
}

TEST(HeadFile, IsWrittenPrettyWithSnakeCaseKeysAndNoFinalNewline) {
  // A default head writes both fields as zero, and the closing brace ends the text with no newline
  // after it.
  EXPECT_EQ(*record_text(HeadFile{}, json::Layout::Pretty), "{\n  \"version\": 0,\n  \"last_snapshot_version\": 0\n}");
  EXPECT_EQ(*record_text(HeadFile{401, 400}, json::Layout::Pretty),
            "{\n  \"version\": 401,\n  \"last_snapshot_version\": 400\n}");
}

TEST(HeadFile, ReadsAMissingSnapshotVersionAsZeroAndRequiresTheVersion) {
  // A missing last_snapshot_version reads as 0, and an unknown key such as "extra" is ignored
  // rather than refused.
  EXPECT_EQ(parse_head(R"({"version": 7})"), (HeadFile{7, 0}));
  EXPECT_EQ(parse_head(R"({"last_snapshot_version": 200, "version": 250, "extra": true})"), (HeadFile{250, 200}));
  auto missing = parse_head(R"({"last_snapshot_version": 0})");
  ASSERT_FALSE(missing);
  // Column 28 is the closing brace of the object: the missing field is reported where the object
  // ends.
  EXPECT_EQ(missing.error().to_string(), "missing field `version` at line 1 column 28");
  auto truncated = parse_head("{\n  \"version\": 3,\n");
  ASSERT_FALSE(truncated);
  // Only the presence of a line position is checked for the truncated text, not its exact value.
  EXPECT_NE(truncated.error().to_string().find("line"), std::string::npos);
}

TEST(AtomicWrite, ReplacesTheWholeFileThroughATemporaryBesideIt) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  const path target = folder.path() / "head.json";
  ASSERT_TRUE(atomic_write(fs, target, "old"));
  // Resetting clears the recorded calls, so only the second write's steps are compared below.
  fs.reset();
  ASSERT_TRUE(atomic_write(fs, target, "new content"));
  EXPECT_EQ(read_bytes(target), "new content");
  EXPECT_FALSE(std::filesystem::exists(temporary_path(target)));
  std::vector<std::string> steps;
  for (const Call& call : fs.calls()) steps.push_back(step_name(call.step) + " " + path(call.file).filename().string());
  // The temporary file is written, synced and closed before the rename, and the folder is synced
  // after it; at any point a reader finds either the whole old file or the whole new one.
  EXPECT_EQ(steps, (std::vector<std::string>{"open head.json.tmp", "write head.json.tmp", "sync head.json.tmp",
                                             "close head.json.tmp", "rename head.json",
                                             "sync_directory " + folder.path().filename().string()}));
}

TEST(AtomicWrite, AFailureAtAnyStepBeforeTheRenameLeavesThePreviousContent) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  const path target = folder.path() / "schools" / "a.json";
  std::filesystem::create_directories(target.parent_path());
  write_bytes(target, "previous");
  // Steps 0 to 4 are open, write, sync, close and rename of the sequence shown above, each tried
  // with and without the partial flag; even a failing rename must leave the old content.
  for (std::size_t step = 0; step < 5; ++step) {
    for (bool partial : {false, true}) {
      fs.reset();
      fs.fail_call(step, partial);
      auto written = atomic_write(fs, target, "replacement that fails");
      ASSERT_FALSE(written) << step;
      EXPECT_NE(written.error().message.find("injected"), std::string::npos);
      // The message names the step that failed last, to show which step broke the previous
      // content.
      EXPECT_EQ(read_bytes(target), "previous") << step_name(fs.calls().back().step);
    }
  }
  // The temporary file left behind is truncated and reused by the next write.
  fs.reset();
  // "short" is shorter than the failed content, so reading back exactly "short" shows that no tail
  // of the leftover temporary survives.
  ASSERT_TRUE(atomic_write(fs, target, "short"));
  EXPECT_EQ(read_bytes(target), "short");
}

TEST(AtomicWrite, ReportsTheSystemErrorWhenTheFolderIsMissing) {
  TempFolder folder;
  // The standard file system is used here, so the error text comes from the operating system and
  // not from fault injection.
  auto written = atomic_write(*FileSystem::standard(), folder.path() / "missing" / "x.json", "{}");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("No such file or directory"), std::string::npos);
  // rfind with position 0 checks that the converted error starts with "io: ".
  EXPECT_EQ(PersistenceError(written.error()).to_string().rfind("io: ", 0), 0u);
}

TEST(ReadTextFile, RefusesInvalidUtf8AsAnInputOutputFailure) {
  TempFolder folder;
  write_bytes(folder.path() / "bad.json", "{\"name\": \"\xff\"}");
  auto read = read_text_file(*FileSystem::standard(), folder.path() / "bad.json");
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().message.find("valid UTF-8"), std::string::npos);
}

// A snapshot is written and read back through the standard file system, with no temporary file
// left beside it.
TEST(Gzip, WritesAPlainGzipMemberThatReadsBack) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  const path snapshot = folder.path() / "200.json.gz";
  const std::string content = R"({"id":"x","name":"Institut Mediterrani"})";
  ASSERT_TRUE(write_gzip(fs, snapshot, content));
  const std::string bytes = read_bytes(snapshot);
  // Ten bytes is the size of a gzip member header.
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x1f\x8b\x08\x00", 4));  // magic, deflate, no name or comment
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));                // no time stamp
  EXPECT_EQ(read_gzip_text(fs, snapshot), content);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "200.json.gz.tmp"));
}

TEST(Gzip, DamagedSnapshotsGiveClearInputOutputErrors) {
  TempFolder folder;
  auto& fs = *FileSystem::standard();
  // 5000 repeated bytes compress to a short stream, so cutting it in half or flipping a middle
  // byte with 0x55 damages the deflate data itself.
  const std::string good = gzip_compress(std::string(5000, 'a') + "tail");
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
  std::string bad_crc = good;
  // A gzip member ends with a 4-byte CRC-32 followed by a 4-byte length, so the byte at size - 6
  // lies inside the CRC and only the checksum disagrees.
  bad_crc[good.size() - 6] = static_cast<char>(bad_crc[good.size() - 6] ^ 0x01);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // Dropping the last 4 bytes removes the length field, and that too reads as an unexpected end;
  // bytes after a valid member are refused rather than ignored.
  const Case cases[] = {
      {"empty", "", "unexpected end of gzip stream"},
      {"truncated", good.substr(0, good.size() / 2), "unexpected end of gzip stream"},
      {"no trailer", good.substr(0, good.size() - 4), "unexpected end of gzip stream"},
      {"not gzip", "{\"plain\": \"json\"}", "corrupt gzip stream"},
      {"flipped byte", flipped, "corrupt gzip stream"},
      {"bad checksum", bad_crc, "corrupt gzip stream"},
      {"trailing garbage", good + "xyz", "data after the end of the gzip stream"},
      {"not utf-8", gzip_compress("\xc3("), "valid UTF-8"},
  };
  for (const Case& c : cases) {
    const path file = folder.path() / (std::string(c.name) + ".json.gz");
    write_bytes(file, c.bytes);
    auto read = read_gzip_text(fs, file);
    ASSERT_FALSE(read) << c.name;
    EXPECT_NE(read.error().message.find(c.message), std::string::npos) << c.name << ": " << read.error().message;
    // Each message must also name the file it came from.
    EXPECT_NE(read.error().message.find(file.string()), std::string::npos) << c.name;
  }
}

// NotFound shows no identifier, while Conflict shows the expected version before the one found.
TEST(PersistenceError, DisplaysEachVariant) {
  EXPECT_EQ(PersistenceError(IoError{"disk full"}).to_string(), "io: disk full");
  EXPECT_EQ(PersistenceError(PersistenceError::Json{"expected value at line 1 column 1"}).to_string(),
            "json: expected value at line 1 column 1");
  EXPECT_EQ(PersistenceError(PersistenceError::NotFound{}).to_string(), "school not found");
  EXPECT_EQ(PersistenceError(PersistenceError::Conflict{6, 5}).to_string(), "version conflict: expected 6, found 5");
  EXPECT_EQ(PersistenceError(PersistenceError::AlreadyExists{"0b7f"}).to_string(), "school 0b7f already exists");
}

// NotFound and Conflict map to their own repository variants with the same numbers; any other
// error becomes Other, carrying its displayed text with the "io: " or "json: " prefix.
TEST(PersistenceError, ReachesThePortsAsTheServiceExpects) {
  using quorvel_application::repository::RepositoryError;
  EXPECT_EQ(to_repository_error(PersistenceError::NotFound{}), RepositoryError(RepositoryError::NotFound{}));
  EXPECT_EQ(to_repository_error(PersistenceError::Conflict{6, 5}),
            RepositoryError(RepositoryError::VersionConflict{6, 5}));
  EXPECT_EQ(to_repository_error(IoError{"disk full"}), RepositoryError(RepositoryError::Other{"io: disk full"}));
  // The repository error's text stays the same as the persistence error's text for each variant
  // checked.
  EXPECT_EQ(to_repository_error(PersistenceError::Json{"x"}).to_string(), "json: x");
  EXPECT_EQ(to_repository_error(PersistenceError::Conflict{6, 5}).to_string(), "version conflict: expected 6, found 5");
  EXPECT_EQ(to_repository_error(PersistenceError::NotFound{}).to_string(), "school not found");
}

}  // namespace
