/*
 * Checks how start-up seeds the demo school through the service fixture. The first start stores
 * the school, its twelve-event history, one snapshot and three roster solves, and later starts
 * leave an existing demo school as it is. A deleted demo school is seeded again fresh, and
 * unreadable or headless storage stops start-up without anything being written. start_up() reduces
 * the seeding result to the text start-up reports, so each test compares one string. Stored
 * content is checked against demo_history_and_rosters recomputed with the fixture clock's reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "application/seed/build_default_school.hpp"
#include "application/seed/demo_history.hpp"
#include "application/seed/demo_identity.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

namespace seed = quorvel_application::seed;
using quorvel_persistence::testing::files_below;
using quorvel_persistence::testing::read_bytes;
using quorvel_persistence::testing::write_bytes;
using service::SeedError;

// The demo school is recognised by this identifier alone; a school that only shares its name does
// not count.
const Uuid kDemo = seed::kDemoSchoolId;

// Keeps only the relative paths so that sets of files can be compared without their contents.
std::set<std::string> names_of(const std::map<std::string, std::string>& files) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  return names;
}

// The text start-up ends with, as the shell reports a failed seeding.
std::string startup_failure(const quorvel_common::Result<void, SeedError>& result) {
  // A sentinel string lets tests check success with the same string comparison they use for
  // failures.
  if (result) return "<succeeded>";
  if (const auto* defect = std::get_if<seed::SeedDefect>(&result.error())) return defect->display();
  // Any error that is not a SeedDefect is a ServiceError, and it gets the seeding prefix seen in
  // the failure tests.
  return "seed default school: " + std::get<ServiceError>(result.error()).display();
}

class SeedDefaultSchool : public ServiceFixture {
 protected:
  // What a start-up of the program would report of the seeding.
  std::string start_up() { return startup_failure(service().seed_default_school_if_missing()); }
  std::filesystem::path history_dir() const { return root() / "history" / kDemo.to_string(); }
};

TEST_F(SeedDefaultSchool, FirstStartStoresTheDemoSchoolWithItsHistoryAndRosters) {
  ASSERT_EQ(start_up(), "<succeeded>");

  const std::string id = kDemo.to_string();
  // The exact file set: a lock file per store, a version-0 snapshot, a genesis file and a version
  // file for each solve, and one results log.
  const std::set<std::string> expected = {
      "history/.lock",
      "history/" + id + "/events.jsonl",
      "history/" + id + "/head.json",
      "history/" + id + "/snapshots/0.json.gz",
      "rosters/.lock",
      "rosters/" + id + "/3.genesis.json",
      "rosters/" + id + "/3.json",
      "rosters/" + id + "/8.genesis.json",
      "rosters/" + id + "/8.json",
      "rosters/" + id + "/12.genesis.json",
      "rosters/" + id + "/12.json",
      "rosters/" + id + ".results.jsonl",
      "schools/" + id + ".json",
  };
  const auto files = files_below(root());
  EXPECT_EQ(names_of(files), expected);
  // The logs hold one line per record, so counting newlines counts events and results.
  EXPECT_EQ(std::count(files.at("history/" + id + "/events.jsonl").begin(),
                       files.at("history/" + id + "/events.jsonl").end(), '\n'),
            12);
  EXPECT_EQ(std::count(files.at("rosters/" + id + ".results.jsonl").begin(),
                       files.at("rosters/" + id + ".results.jsonl").end(), '\n'),
            3);

  // What was stored is what the seed computes against the clock's one reading.
  const School built = seed::build_default_school().value();
  // The fixed clock returns the same reading that start-up used, so this recomputation must match
  // what was stored.
  const seed::DemoHistory made = seed::demo_history_and_rosters(built, clock().now_utc());
  EXPECT_EQ(version_of(kDemo), 12u);
  const auto envelopes = ok(events().read_events(kDemo, std::nullopt, std::nullopt));
  ASSERT_EQ(envelopes.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    // read_events lists newest first, so envelopes[11 - i] is the event at version i + 1.
    const auto& envelope = envelopes[11 - i];
    EXPECT_EQ(envelope.version, i + 1);
    // The counting generator hands out ids in order, and the oldest event receives the first one.
    EXPECT_EQ(envelope.event_id, CountingIds::nth(i + 1)) << "a fresh identifier for every event";
    EXPECT_EQ(envelope.at, made.events[i].at);
    EXPECT_EQ(envelope.actor, "Datos de ejemplo");
    EXPECT_EQ(envelope.event, made.events[i].event);
  }
  // The version-0 snapshot is the freshly built school, before any event.
  EXPECT_EQ(ok(events().load_at(kDemo, 0)).school, built);

  const School stored = ok(events().load(kDemo)).school;
  EXPECT_EQ(stored.name(), "IES Ejemplo");
  EXPECT_EQ(stored.rooms().size(), 57u);
  // 29 is the size after the restore, not the 25 set just before it.
  EXPECT_EQ(stored.class_groups().at(0)->number_of_students, 29);

  const std::vector<std::uint64_t> versions = {3, 8, 12};
  for (std::size_t i = 0; i < versions.size(); ++i) {
    // The genesis file and the version file of each solve both hold the same solution.
    EXPECT_EQ(ok(rosters().load_genesis(kDemo, versions[i])), made.rosters[i].solution);
    EXPECT_EQ(ok(rosters().load_version(kDemo, versions[i])), made.rosters[i].solution);
  }
  const auto results = ok(rosters().results(kDemo));
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], made.rosters[i].summary);
  EXPECT_EQ(ok(rosters().load(kDemo)), std::nullopt) << "no saved roster";
}

TEST_F(SeedDefaultSchool, AStoredDemoSchoolIsLeftAsTheUserLeftIt) {
  ASSERT_EQ(start_up(), "<succeeded>");
  // The rename records a thirteenth event, which a fresh seeding would discard.
  ok(service().rename_school(kDemo, "Mi instituto"));
  const auto before = files_below(root());

  open();
  // Reopening with a later clock means any reseeding would show up as changed files or times.
  clock().set(FixedClock::at(17));
  ASSERT_EQ(start_up(), "<succeeded>");
  EXPECT_EQ(files_below(root()), before);
  EXPECT_EQ(version_of(kDemo), 13u);
}

TEST_F(SeedDefaultSchool, ADeletedDemoSchoolComesBackFresh) {
  ASSERT_EQ(start_up(), "<succeeded>");
  ok(service().delete_school(kDemo));
  clock().set(FixedClock::at(17, 40));
  ASSERT_EQ(start_up(), "<succeeded>");

  EXPECT_EQ(version_of(kDemo), 12u);
  const auto envelopes = ok(events().read_events(kDemo, std::nullopt, std::nullopt));
  ASSERT_EQ(envelopes.size(), 12u);
  // The first seeding drew ids 1 to 12, so the new oldest event draws 13.
  EXPECT_EQ(envelopes.back().event_id, CountingIds::nth(13));
  // Times follow the clock reading: the newest event falls two hours before it.
  EXPECT_EQ(envelopes.front().at, FixedClock::at(17, 40).minus_seconds(120 * 60));
  EXPECT_EQ(ok(rosters().results(kDemo)).size(), 3u);
}

TEST_F(SeedDefaultSchool, OnlyTheIdentifierMarksTheDemoSchool) {
  const auto other = ok(service().create_school("IES Ejemplo"));
  ASSERT_EQ(start_up(), "<succeeded>");
  EXPECT_EQ(version_of(kDemo), 12u);
  EXPECT_EQ(version_of(other.id), 0u);
  EXPECT_EQ(ok(service().list_schools()).size(), 2u);
}

TEST_F(SeedDefaultSchool, AnUnreadableDemoSchoolStopsStartUpAndIsNotOverwritten) {
  ASSERT_EQ(start_up(), "<succeeded>");
  // A truncated head makes the stored demo school unreadable.
  write_bytes(history_dir() / "head.json", "{\"version\": ");
  const auto before = files_below(root());

  const std::string failure = start_up();
  const auto load_error = events().load(kDemo);
  ASSERT_FALSE(load_error);
  // The start-up text is the load error itself, wrapped as a ServiceError and prefixed.
  EXPECT_EQ(failure, "seed default school: " + ServiceError(load_error.error()).display());
  EXPECT_TRUE(failure.starts_with("seed default school: persistence: ")) << failure;
  EXPECT_EQ(files_below(root()), before);
}

// A history whose head went (with the school file) still holds the
// school's events: the school is not taken as missing, and no new school
// is written over it.
TEST_F(SeedDefaultSchool, AHistoryWithoutItsHeadStopsStartUpAndChangesNothing) {
  ASSERT_EQ(start_up(), "<succeeded>");
  // Removing the head and the school file leaves the event log as the only trace of the school.
  std::filesystem::remove(history_dir() / "head.json");
  std::filesystem::remove(root() / "schools" / (kDemo.to_string() + ".json"));
  const auto before = files_below(root());

  EXPECT_EQ(start_up(), "seed default school: persistence: io: " + history_dir().string() +
                            ": a history with events but no head is left as it is");
  EXPECT_EQ(files_below(root()), before);
}

TEST_F(SeedDefaultSchool, AFolderLeftWithAnEmptyLogIsSeededNormally) {
  // An empty log with no head holds no events, so the school counts as missing.
  std::filesystem::create_directories(history_dir());
  write_bytes(history_dir() / "events.jsonl", "");

  ASSERT_EQ(start_up(), "<succeeded>");
  EXPECT_EQ(version_of(kDemo), 12u);
  EXPECT_EQ(ok(events().read_events(kDemo, std::nullopt, std::nullopt)).size(), 12u);
  EXPECT_EQ(ok(rosters().results(kDemo)).size(), 3u);
}

}  // namespace
}  // namespace quorvel_service_test
