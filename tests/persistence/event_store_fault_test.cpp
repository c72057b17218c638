// Every step of an event-store write failed in turn through the seam, and
// real appenders killed at random moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "crash_harness.hpp"
#include "event_store_fixture.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// The name the listing shows for the school; none when it is not listed.
std::optional<std::string> listed_name(FileSystemEventStore& store, const Uuid& id) {
  auto listed = store.list_streams({});
  EXPECT_TRUE(listed) << listed.error().to_string();
  if (!listed) return std::nullopt;
  for (const SchoolMemento& school : *listed) {
    if (school.id == id) return school.name;
  }
  return std::nullopt;
}

// Checks what every reader relies on: the listing never shows a state that
// did not commit (a school file may lag behind its head after a failure,
// never run ahead of it), the school loads at its head, its state is the one
// of that version, the listing then shows that state, and each version is
// listed once.
void expect_consistent(FileSystemEventStore& store, const Uuid& id, std::uint64_t head, const std::string& context) {
  if (const auto name = listed_name(store, id)) {
    bool committed = false;
    for (std::uint64_t version = 0; version <= head; ++version) committed = committed || *name == name_at(version);
    EXPECT_TRUE(committed) << context << ": the listing shows " << *name << " at head " << head;
  }
  auto loaded = store.load(id);
  ASSERT_TRUE(loaded) << context << ": " << loaded.error().to_string();
  EXPECT_EQ(loaded->version, head) << context;
  EXPECT_EQ(loaded->school.name(), name_at(head)) << context;
  EXPECT_EQ(listed_name(store, id), name_at(head)) << context << ": after a load";
  auto events = store.read_events(id, std::nullopt, std::nullopt);
  ASSERT_TRUE(events) << context << ": " << events.error().to_string();
  ASSERT_EQ(events->size(), head) << context;
  for (std::uint64_t i = 0; i < head; ++i) EXPECT_EQ((*events)[i].version, head - i) << context;
}

// The index of the call that renames a file named `name` into place.
std::size_t rename_to(const std::vector<Call>& calls, const std::string& name) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].step == Step::Rename && path(calls[i].file).filename() == name) return i;
  }
  ADD_FAILURE() << "no rename to " << name;
  return calls.size();
}

// Copies a school's files aside and puts them back, so that every injected
// fault starts from the same state.
class SavedSchool {
 public:
  SavedSchool(EventStoreFixture& fixture, const Uuid& id) : fixture_(fixture), id_(id) {
    std::filesystem::copy(fixture.history(id), saved_.path() / "history", std::filesystem::copy_options::recursive);
    std::filesystem::copy(fixture.school_file(id), saved_.path() / "school.json");
  }
  void restore() const {
    std::filesystem::remove_all(fixture_.history(id_));
    std::filesystem::copy(saved_.path() / "history", fixture_.history(id_), std::filesystem::copy_options::recursive);
    std::filesystem::copy(saved_.path() / "school.json", fixture_.school_file(id_),
                          std::filesystem::copy_options::overwrite_existing);
  }

 private:
  EventStoreFixture& fixture_;
  Uuid id_;
  TempFolder saved_;
};

TEST(EventStoreFaults, AnAppendFailedAtAnyStepLeavesALoadableStoreAndTheNextAppendIsHeadPlusOne) {
  // An ordinary version, and one that also writes a compressed snapshot.
  for (std::uint64_t version : {5u, 200u}) {
    EventStoreFixture fixture;
    const Uuid id = fixture.school_with_events(version - 1);
    const SavedSchool saved(fixture, id);
    fixture.fs().reset();
    fixture.append_renames(id, version, version);
    const std::vector<Call> steps = fixture.fs().calls();
    for (std::size_t step = 0; step < steps.size(); ++step) {
      for (bool partial : {false, true}) {
        if (partial && steps[step].step != Step::Write) continue;
        const std::string context = "version " + std::to_string(version) + ", failing " + step_name(steps[step].step) +
                                    " " + path(steps[step].file).filename().string() + (partial ? " half-written" : "");
        saved.restore();
        fixture.fs().reset();
        fixture.fs().fail_call(step, partial);
        auto appended =
            fixture.store().append(id, rename_envelope(version, name_at(version)), named_state(id, name_at(version)));
        fixture.fs().reset();
        // The event commits with the head file's rename. A failure before
        // it, or in the flush of its folder, is reported; the full school
        // file is brought up to date after it, and a failure there leaves a
        // stale file for the next load or write to repair.
        const std::size_t commit = rename_to(steps, "head.json");
        const bool committed = step > commit;
        EXPECT_EQ(!appended, step <= commit + 1) << context;
        if (!appended) {
          EXPECT_EQ(appended.error().to_string().rfind("io: ", 0), 0u) << context;
          EXPECT_NE(appended.error().to_string().find("injected"), std::string::npos) << context;
        }
        const std::uint64_t head = committed ? version : version - 1;
        expect_consistent(fixture.store(), id, head, context);
        fixture.append_renames(id, head + 1, head + 1);
        expect_consistent(fixture.store(), id, head + 1, context + ", then appending");
      }
    }
  }
}

TEST(EventStoreFaults, ACreateFailedAtAnyStepNeverBlocksTheSchool) {
  EventStoreFixture fixture;
  const Uuid probe = Uuid::random();
  fixture.fs().reset();
  ASSERT_TRUE(fixture.store().create(probe, named_state(probe, "v0")));
  const std::vector<Call> steps = fixture.fs().calls();
  const std::size_t commit = rename_to(steps, "head.json");
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const std::string context =
        "create failing " + step_name(steps[step].step) + " " + path(steps[step].file).filename().string();
    const Uuid id = Uuid::random();
    fixture.fs().reset();
    fixture.fs().fail_call(step);
    const bool created = bool(fixture.store().create(id, named_state(id, "v0")));
    fixture.fs().reset();
    // Only the steps up to the head file's rename and its folder flush are
    // reported; the full school file comes after the commit.
    EXPECT_EQ(created, step > commit + 1) << context;
    // Either the school is there at version 0, or it is nowhere (not even in
    // the listing) and can be created again.
    if (auto loaded = fixture.store().load(id); loaded) {
      EXPECT_EQ(loaded->version, 0u) << context;
    } else {
      EXPECT_EQ(loaded.error().to_string(), "school not found") << context;
      EXPECT_EQ(listed_name(fixture.store(), id), std::nullopt) << context;
      ASSERT_TRUE(fixture.store().create(id, named_state(id, "v0"))) << context;
    }
    expect_consistent(fixture.store(), id, 0, context);
  }
}

TEST(EventStoreCrash, KilledAppendersNeverLoseAnAcknowledgedEventNorApplyOneTwice) {
  EventStoreFixture fixture;
  // Close to a snapshot boundary, so that kills also hit snapshot writes.
  const Uuid id = fixture.school_with_events(192);
  KillSchedule schedule(50ms);
  std::uint64_t acknowledged = 192;
  // At least 40 runs, and then as many as it takes to cross the snapshot: a
  // busy machine acknowledges fewer appends before each kill. The cap only
  // guards against a hang.
  for (int run = 0; run < 40 || (acknowledged <= 200 && run < 400); ++run) {
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t, std::uint64_t& value) {
          auto store = FileSystemEventStore::open(fixture.root());
          if (!store) return false;
          auto loaded = (*store)->load(id);
          if (!loaded) return false;
          value = loaded->version + 1;
          return bool((*store)->append(id, rename_envelope(value, name_at(value)), named_state(id, name_at(value))));
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    if (!crash.acknowledged.empty()) acknowledged = crash.acknowledged.back();
    auto store = FileSystemEventStore::open(fixture.root());
    ASSERT_TRUE(store);
    auto loaded = (*store)->load(id);
    ASSERT_TRUE(loaded) << loaded.error().to_string();
    ASSERT_GE(loaded->version, acknowledged) << "run " << run;
    expect_consistent(**store, id, loaded->version, "after kill " + std::to_string(run));
  }
  // Every run acknowledges at least one append, so 40 runs from 192 cross
  // the snapshot at 200 on any machine.
  EXPECT_GT(acknowledged, 200u) << "the runs should cross a snapshot; they reached " << acknowledged;
}

}  // namespace
