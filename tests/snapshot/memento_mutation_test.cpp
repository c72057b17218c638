#include <gtest/gtest.h>

#include <random>
#include <string>

#include "complete_school.hpp"
#include "domain/school/school.hpp"
#include "snapshot_text.hpp"

using namespace snapshot_test;
using quorvel_domain::school::School;

namespace {

// Damages a snapshot text the way a torn write or a hand edit might: bytes
// changed, ranges dropped or repeated.
std::string damaged(std::string text, std::mt19937& random) {
  std::uniform_int_distribution<int> edits(1, 3);
  const int count = edits(random);
  for (int e = 0; e < count && !text.empty(); ++e) {
    std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
    const std::size_t from = at(random);
    const std::size_t length = std::min<std::size_t>(text.size() - from, random() % 24 + 1);
    switch (random() % 3) {
      case 0:
        text[from] = "{}[]\",:0a-9 tn\\"[random() % 16];
        break;
      case 1:
        text.erase(from, length);
        break;
      default:
        text.insert(from, text.substr(from, length));
        break;
    }
  }
  return text;
}

}  // namespace

// Snapshot files come from disk: whatever they hold, reading either yields a
// record that is stable when written again, or an error; it never crashes.
TEST(SnapshotMutation, DamagedTextIsReadOrRefusedNeverMisread) {
  std::mt19937 random(20261212);
  const std::string compact = read_fixture("complete_school.compact.json");
  int read_ok = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string text = damaged(compact, random);
    for (Path path : {Path::Direct, Path::Buffered}) {
      auto record = read_snapshot(text, path);
      if (!record) {
        EXPECT_FALSE(record.error().message().empty());
        continue;
      }
      ++read_ok;
      std::string again;
      record->serialize_compact(again);
      EXPECT_EQ(read_snapshot(again, Path::Direct).value(), *record) << text;
      (void)record->validate();
      (void)School::from_memento(*record).to_memento();
    }
  }
  EXPECT_GT(read_ok, 0);
}
