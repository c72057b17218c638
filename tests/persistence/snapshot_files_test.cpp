/*
 * Pins how snapshot files are named and picked. A name counts as a snapshot only if it is a
 * decimal version followed by ".json.gz". From a folder listing, the newest snapshot at or below a
 * wanted version is chosen, and any other name is ignored.
 */
#include <gtest/gtest.h>

#include "persistence/snapshot_files.hpp"

namespace {

using namespace quorvel_persistence;

TEST(SnapshotFiles, OnlyDecimalNamesBeforeTheSuffixCount) {
  EXPECT_EQ(snapshot_file_name(0), "0.json.gz");
  EXPECT_EQ(snapshot_file_name(400), "400.json.gz");
  EXPECT_EQ(snapshot_version("200.json.gz"), 200u);
  // Leading zeros are accepted and read as the plain number.
  EXPECT_EQ(snapshot_version("007.json.gz"), 7u);
  // Rejected names include a leftover temporary file, a sign, mixed letters, an empty number and a
  // number with more digits than the returned version can hold.
  for (const char* name : {"abc.json.gz", ".json.gz", "5.txt", "200.json.gz.tmp", "-1.json.gz", "1a.json.gz",
                           "99999999999999999999999.json.gz"})
    EXPECT_EQ(snapshot_version(name), std::nullopt) << name;
}

TEST(SnapshotFiles, ChoosesTheNewestAtOrBelowTheWantedVersion) {
  const std::vector<std::string> folder = {"12.json.gz", "abc.json.gz", ".json.gz", "5.txt"};
  EXPECT_EQ(newest_snapshot_at_or_below(folder, 12), 12u);
  EXPECT_EQ(newest_snapshot_at_or_below(folder, 500), 12u);
  // No snapshot lies at or below 11, so nothing is chosen, even though the folder holds a
  // snapshot.
  EXPECT_EQ(newest_snapshot_at_or_below(folder, 11), std::nullopt);
  const std::vector<std::string> history = {"400.json.gz", "0.json.gz", "200.json.gz", "200.json.gz.tmp"};
  EXPECT_EQ(newest_snapshot_at_or_below(history, 250), 200u);
  // For 199 the 200 snapshot is too new, so version 0 is chosen; the ".tmp" name never counts.
  EXPECT_EQ(newest_snapshot_at_or_below(history, 199), 0u);
  EXPECT_EQ(newest_snapshot_at_or_below(history, 400), 400u);
}

}  // namespace
