// Every step of the remaining writes failed in turn through the seam (the
// saved roster, roster versions, the deletes and the conversion of a school
// present only as its full school file), and real writers killed at random
// moments. The rule is the same everywhere: after any failed step the
// previous state (or, for a delete, none) loads intact, no edit is ever
// applied to a roster it was not made on, and the next write works.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "crash_harness.hpp"
#include "event_store_fixture.hpp"
#include "persistence/atomic_file.hpp"
#include "quorvel_test/ids.hpp"
#include "roster_store_fixture.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// The mark of a stored roster; none when it is absent. A read failure fails
// the test: every state a failure leaves must read.
std::optional<double> mark(const RepositoryResult<std::optional<RosterSolution>>& roster, const std::string& context) {
  EXPECT_TRUE(roster) << context << ": " << roster.error().to_string();
  if (!roster || !*roster) return std::nullopt;
  return (*roster)->metadata.objective_value;
}

// A version's files agree: the head is the genesis with every logged edit
// applied (each edit adds 1 to the mark), so that rebuilding it from its
// genesis and log applies each edit to the roster it was made on. An edit
// cut short after its log line leaves the head one edit behind (the log is
// the edit's commit point); nothing else may. Without a genesis there is
// nothing to rebuild from, which loses edits but applies none wrongly.
// Returns whether the head is current.
bool expect_version_sound(FileSystemRosterStore& store, const Uuid& id, std::uint64_t version,
                          const std::string& context) {
  const auto head = mark(store.load_version(id, version), context);
  const auto genesis = mark(store.load_genesis(id, version), context);
  auto edits = store.read_edits(id, version);
  EXPECT_TRUE(edits) << context << ": " << edits.error().to_string();
  if (!head || !genesis || !edits) return true;
  const double rebuilt = *genesis + double(edits->size());
  EXPECT_TRUE(*head == rebuilt || *head == rebuilt - 1)
      << context << ": head " << *head << ", genesis " << *genesis << " and " << edits->size() << " edits";
  return *head == rebuilt;
}

// The edit a user would make now, on the head as it loads: it must land on
// the roster it was made on.
void edit_now(FileSystemRosterStore& store, const Uuid& id, std::uint64_t version, const std::string& context) {
  const auto head = mark(store.load_version(id, version), context);
  if (!head || !expect_version_sound(store, id, version, context)) return;
  const std::uint64_t next = store.read_edits(id, version)->size() + 1;
  ASSERT_TRUE(
      store.append_edit(id, version, edit_numbered(next), roster_marked(*head + 1), base_of(store, id, version)))
      << context;
  EXPECT_TRUE(expect_version_sound(store, id, version, context + ", then editing")) << context;
}

// A version solved at mark 0 and edited three times (marks 1 to 3).
Uuid edited_version(FileSystemRosterStore& store) {
  const Uuid id = Uuid::random();
  EXPECT_TRUE(store.save_version(id, 7, roster_marked(0)));
  for (std::uint64_t seq = 1; seq <= 3; ++seq)
    EXPECT_TRUE(store.append_edit(id, 7, edit_numbered(seq), roster_marked(double(seq)), base_of(store, id, 7)));
  return id;
}

TEST(RosterStoreFaults, ASaveFailedAtAnyStepKeepsThePreviousRoster) {
  RosterStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(),
      [&] {
        const Uuid id = Uuid::random();
        EXPECT_TRUE(fixture.store().save(id, roster_marked(1)));
        return id;
      },
      [&](const Uuid& id) { return bool(fixture.store().save(id, roster_marked(2))); },
      [&](const Uuid& id, const FailingStep& step, bool reported) {
        const auto loaded = mark(fixture.store().load(id), step.context);
        EXPECT_TRUE(loaded == 1.0 || loaded == 2.0) << step.context;
        if (!reported) {
          EXPECT_EQ(loaded, 2.0) << step.context;
        }
        ASSERT_TRUE(fixture.store().save(id, roster_marked(3))) << step.context;
        EXPECT_EQ(mark(fixture.store().load(id), step.context), 3.0) << step.context;
      });
}

TEST(RosterStoreFaults, AVersionSavedAgainFailedAtAnyStepNeverPutsAnEditOnTheWrongRoster) {
  RosterStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(), [&] { return edited_version(fixture.store()); },
      [&](const Uuid& id) { return bool(fixture.store().save_version(id, 7, roster_marked(100))); },
      [&](const Uuid& id, const FailingStep& step, bool reported) {
        expect_version_sound(fixture.store(), id, 7, step.context);
        const auto head = mark(fixture.store().load_version(id, 7), step.context);
        EXPECT_TRUE(head == 3.0 || head == 100.0) << step.context;
        if (!reported) {
          EXPECT_EQ(head, 100.0) << step.context;
        }
        edit_now(fixture.store(), id, 7, step.context);
        ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(100))) << step.context;
        EXPECT_EQ(mark(fixture.store().load_genesis(id, 7), step.context), 100.0) << step.context;
        EXPECT_EQ(mark(fixture.store().load_version(id, 7), step.context), 100.0) << step.context;
        EXPECT_TRUE(fixture.store().read_edits(id, 7)->empty()) << step.context;
      });
}

TEST(RosterStoreFaults, AVersionDeleteFailedAtAnyStepNeverPutsAnEditOnTheWrongRoster) {
  RosterStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(), [&] { return edited_version(fixture.store()); },
      [&](const Uuid& id) { return bool(fixture.store().delete_version(id, 7)); },
      [&](const Uuid& id, const FailingStep& step, bool) {
        expect_version_sound(fixture.store(), id, 7, step.context);
        edit_now(fixture.store(), id, 7, step.context);
        ASSERT_TRUE(fixture.store().delete_version(id, 7)) << step.context;
        EXPECT_EQ(mark(fixture.store().load_version(id, 7), step.context), std::nullopt) << step.context;
        EXPECT_EQ(mark(fixture.store().load_genesis(id, 7), step.context), std::nullopt) << step.context;
        EXPECT_TRUE(fixture.store().read_edits(id, 7)->empty()) << step.context;
      });
}

TEST(RosterStoreFaults, ASchoolDeleteFailedAtAnyStepLeavesOnlyWholeFilesAndCanBeRepeated) {
  RosterStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(),
      [&] {
        const Uuid id = edited_version(fixture.store());
        EXPECT_TRUE(fixture.store().save_version(id, 8, roster_marked(50)));
        EXPECT_TRUE(fixture.store().save(id, roster_marked(3)));
        EXPECT_TRUE(fixture.store().record_result(id, summary_of(1)));
        return id;
      },
      [&](const Uuid& id) { return bool(fixture.store().delete_school(id)); },
      [&](const Uuid& id, const FailingStep& step, bool) {
        mark(fixture.store().load(id), step.context);
        EXPECT_TRUE(fixture.store().results(id)) << step.context;
        for (std::uint64_t version : {7u, 8u}) {
          expect_version_sound(fixture.store(), id, version, step.context);
          edit_now(fixture.store(), id, version, step.context);
        }
        ASSERT_TRUE(fixture.store().delete_school(id)) << step.context;
        EXPECT_FALSE(std::filesystem::exists(fixture.root() / id.to_string())) << step.context;
        EXPECT_EQ(mark(fixture.store().load(id), step.context), std::nullopt) << step.context;
        EXPECT_TRUE(fixture.store().results(id)->empty()) << step.context;
      });
}

// Whether the school is gone from both the listing and the store.
bool gone(FileSystemEventStore& store, const Uuid& id, const std::string& context) {
  auto loaded = store.load(id);
  if (loaded) return false;
  EXPECT_EQ(loaded.error().to_string(), "school not found") << context;
  auto listed = store.list_streams({});
  EXPECT_TRUE(listed) << context;
  for (const SchoolMemento& school : *listed) EXPECT_NE(school.id, id) << context << ": listed though gone";
  return true;
}

TEST(EventStoreFaults, ADeleteFailedAtAnyStepLeavesTheSchoolWholeOrGoneAndCanBeRepeated) {
  EventStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(), [&] { return fixture.school_with_events(3); },
      [&](const Uuid& id) { return bool(fixture.store().delete_school(id)); },
      [&](const Uuid& id, const FailingStep& step, bool) {
        if (!gone(fixture.store(), id, step.context)) {
          auto loaded = fixture.store().load(id);
          ASSERT_TRUE(loaded) << step.context;
          EXPECT_EQ(loaded->version, 3u) << step.context;
          EXPECT_EQ(loaded->school.name(), name_at(3)) << step.context;
        }
        // Deleting again finishes the job, or finds nothing left to delete.
        if (auto again = fixture.store().delete_school(id); !again) {
          EXPECT_EQ(again.error().to_string(), "school not found") << step.context;
        }
        EXPECT_TRUE(gone(fixture.store(), id, step.context)) << step.context;
        EXPECT_FALSE(std::filesystem::exists(fixture.history(id))) << step.context;
      });
}

// A school present only as its full school file, as older versions stored it.
Uuid school_file_only(EventStoreFixture& fixture, const std::string& name) {
  const Uuid id = Uuid::random();
  std::string text;
  named_state(id, name).serialize_pretty(text);
  write_bytes(fixture.school_file(id), text);
  return id;
}

TEST(EventStoreFaults, AConversionFailedAtAnyStepLeavesTheSchoolToConvertAgain) {
  EventStoreFixture fixture;
  for_each_failing_step(
      fixture.fs(), [&] { return school_file_only(fixture, "Institut"); },
      [&](const Uuid& id) { return bool(fixture.store().load(id)); },
      [&](const Uuid& id, const FailingStep& step, bool) {
        auto listed = fixture.store().list_streams({});
        ASSERT_TRUE(listed) << step.context;
        EXPECT_TRUE(std::any_of(listed->begin(), listed->end(), [&](const SchoolMemento& school) {
          return school.id == id && school.name == "Institut";
        })) << step.context;
        auto loaded = fixture.store().load(id);
        ASSERT_TRUE(loaded) << step.context << ": " << loaded.error().to_string();
        EXPECT_EQ(loaded->version, 0u) << step.context;
        EXPECT_EQ(loaded->school.name(), "Institut") << step.context;
        ASSERT_TRUE(fixture.store().append(id, rename_envelope(1, "v1"), named_state(id, "v1"))) << step.context;
        EXPECT_EQ(fixture.store().load(id)->school.name(), "v1") << step.context;
        ASSERT_TRUE(fixture.store().delete_school(id)) << step.context;
      });
}

// ---- Crashes ---------------------------------------------------------------------------

TEST(RosterStoreCrash, KilledVersionSaversAndEditorsNeverPutAnEditOnTheWrongRoster) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  KillSchedule schedule(30ms, 13);
  for (int run = 0; run < 40; ++run) {
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t attempt, std::uint64_t& value) {
          FileSystemRosterStore store(fixture.root());
          // A new solve of the version, then two edits of it.
          const double solved = 1000.0 * double(attempt + 1);
          if (!store.save_version(id, 7, roster_marked(solved))) return false;
          for (std::uint64_t seq = 1; seq <= 2; ++seq) {
            if (!store.append_edit(id, 7, edit_numbered(seq), roster_marked(solved + double(seq)),
                                   base_of(store, id, 7)))
              return false;
          }
          value = attempt;
          return true;
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    FileSystemRosterStore store(fixture.root());
    const std::string context = "after kill " + std::to_string(run);
    expect_version_sound(store, id, 7, context);
    edit_now(store, id, 7, context);
  }
}

TEST(RosterStoreCrash, KilledSaversAlwaysLeaveAWholeRoster) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  KillSchedule schedule(20ms, 17);
  std::uint64_t acknowledged = 0;
  for (int run = 0; run < 40; ++run) {
    const std::uint64_t base = acknowledged;
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t attempt, std::uint64_t& value) {
          value = base + attempt + 1;
          return bool(FileSystemRosterStore(fixture.root()).save(id, roster_marked(double(value))));
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    acknowledged = crash.acknowledged.back();
    const auto loaded = mark(FileSystemRosterStore(fixture.root()).load(id), "run " + std::to_string(run));
    ASSERT_TRUE(loaded) << "run " << run;
    EXPECT_GE(*loaded, double(acknowledged)) << "run " << run;
  }
}

TEST(EventStoreCrash, KilledDeletersAndConvertersLeaveEverySchoolWholeOrGone) {
  EventStoreFixture fixture;
  KillSchedule schedule(40ms, 19);
  std::uint64_t attempts = 0;
  for (int run = 0; run < 30; ++run) {
    const std::uint64_t base = attempts;
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t attempt, std::uint64_t& value) {
          // School n is written as a full school file only, converted by a
          // load, renamed once, then deleted.
          value = base + attempt;
          const Uuid id = quorvel_test::id(0x5c, value);
          auto store = FileSystemEventStore::open(fixture.root());
          if (!store) return false;
          std::string text;
          named_state(id, "School").serialize_pretty(text);
          if (!atomic_write(*FileSystem::standard(), fixture.school_file(id), text)) return false;
          if (!(*store)->load(id)) return false;
          if (!(*store)->append(id, rename_envelope(1, name_at(1)), named_state(id, name_at(1)))) return false;
          return bool((*store)->delete_school(id));
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    attempts = crash.acknowledged.back() + 2;
    auto store = FileSystemEventStore::open(fixture.root());
    ASSERT_TRUE(store);
    auto listed = (*store)->list_streams({});
    ASSERT_TRUE(listed) << listed.error().to_string();
    for (std::uint64_t n = 0; n < attempts; ++n) {
      const Uuid id = quorvel_test::id(0x5c, n);
      const std::string context = "school " + std::to_string(n) + " after kill " + std::to_string(run);
      auto loaded = (*store)->load(id);
      if (!loaded) {
        EXPECT_EQ(loaded.error().to_string(), "school not found") << context;
        continue;
      }
      EXPECT_TRUE(loaded->school.name() == "School" || loaded->school.name() == name_at(1)) << context;
      ASSERT_TRUE((*store)->delete_school(id)) << context;
    }
  }
}

}  // namespace
