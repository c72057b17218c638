// Real processes killed at random moments while they save, edit and delete
// rosters and create and delete schools through the service: afterwards the
// list and every load agree, nothing acknowledged is lost and nothing
// acknowledged as deleted comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "crash_harness.hpp"
#include "edit_week_rosters.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// Attempt n solves version 1 anew (objective n) and edits it; every third
// attempt then deletes the version, and so the saved roster with it.
bool roster_attempt(ServiceWorld& world, std::uint64_t n) {
  const auto& service = world.service();
  if (!service.save_roster(kEditWeek, solved(1, double(n)))) return false;
  if (!service.edit_roster(kEditWeek, 1, kMoveMathsToR3)) return false;
  return n % 3 != 2 || bool(service.delete_roster_version(kEditWeek, 1));
}

TEST(ServiceCrash, KilledRosterWritersNeverLoseWhatWasAcknowledgedNorSplitTheSavedRosterFromItsVersion) {
  TempFolder folder;
  {
    ServiceWorld world(folder.path());
    edit_week_with_roster(world);
  }
  KillSchedule schedule(40ms, 23);
  std::uint64_t attempts = 0;
  for (int run = 0; run < 30; ++run) {
    const std::uint64_t base = attempts;
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t attempt, std::uint64_t& value) {
          ServiceWorld world(folder.path());
          world.reopen(FileSystem::standard());
          value = base + attempt + 1;
          return roster_attempt(world, value);
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    const std::uint64_t acknowledged = crash.acknowledged.back();
    attempts = acknowledged + 1;
    const std::string context = "after kill " + std::to_string(run);
    ServiceWorld world(folder.path());
    world.reopen(FileSystem::standard());
    seen_schools(world.service(), {kEditWeek}, context);
    seen_rosters(world.service(), kEditWeek, context);
    auto saved = world.service().get_roster(kEditWeek);
    ASSERT_TRUE(saved) << context;
    if (!*saved) {
      // Only a delete, acknowledged or under way, takes the roster away.
      EXPECT_TRUE(acknowledged % 3 == 2 || attempts % 3 == 2) << context;
      continue;
    }
    const double objective = (*saved)->metadata.objective_value;
    EXPECT_TRUE(objective == double(acknowledged) || objective == double(attempts)) << context << ": " << objective;
    if (objective == double(acknowledged)) {
      EXPECT_NE(acknowledged % 3, 2u) << context << ": a deleted version came back";
      EXPECT_EQ((*saved)->assignments[0].room_id, edit_week::kR3) << context << ": an acknowledged edit was lost";
    }
  }
}

// Attempt n creates "School n" and renames it "School n renamed"; an even
// attempt then deletes it.
bool school_attempt(ServiceWorld& world, std::uint64_t n) {
  const auto& service = world.service();
  const auto created = service.create_school("School " + std::to_string(n));
  if (!created) return false;
  if (!service.rename_school(created->id, "School " + std::to_string(n) + " renamed")) return false;
  return n % 2 == 1 || bool(service.delete_school(created->id));
}

TEST(ServiceCrash, KilledSchoolWritersLeaveEverySchoolListedExactlyWhenItLoads) {
  TempFolder folder;
  KillSchedule schedule(40ms, 29);
  std::uint64_t attempts = 0;
  // The attempts a kill cut short: each may have stopped anywhere.
  std::set<std::uint64_t> cut_short;
  for (int run = 0; run < 30; ++run) {
    const std::uint64_t base = attempts;
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t attempt, std::uint64_t& value) {
          ServiceWorld world(folder.path());
          world.reopen(FileSystem::standard(), true);
          value = base + attempt + 1;
          return school_attempt(world, value);
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    const std::uint64_t acknowledged = crash.acknowledged.back();
    attempts = acknowledged + 1;
    cut_short.insert(attempts);
    const std::string context = "after kill " + std::to_string(run);
    ServiceWorld world(folder.path());
    world.reopen(FileSystem::standard(), true);
    // Every stream folder left on disk: its school loads exactly when listed.
    std::set<Uuid> on_disk;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "history")) {
      if (auto id = Uuid::parse(entry.path().filename().string())) on_disk.insert(*id);
    }
    seen_schools(world.service(), on_disk, context);
    auto listed = world.service().list_schools();
    ASSERT_TRUE(listed) << context;
    std::map<std::string, int> names;
    for (const auto& school : *listed) ++names[school.name];
    for (std::uint64_t n = 1; n <= acknowledged; ++n) {
      if (cut_short.contains(n)) continue;
      const std::string renamed = "School " + std::to_string(n) + " renamed";
      EXPECT_EQ(names[renamed] + names["School " + std::to_string(n)], n % 2 == 1 ? 1 : 0)
          << context << ": school " << n;
      if (n % 2 == 1) {
        EXPECT_EQ(names[renamed], 1) << context << ": school " << n << " lost its acknowledged name";
      }
    }
  }
}

}  // namespace
