// The file-system roster store: saved rosters, versions, edit logs, results.
#include <gtest/gtest.h>

#include <filesystem>

#include "crash_harness.hpp"
#include "roster_store_fixture.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// Collects each edit's seq in log order, so tests compare the log with a plain list such as {1, 2,
// 3}.
std::vector<std::uint64_t> seqs_of(const std::vector<RosterEditEnvelope>& edits) {
  std::vector<std::uint64_t> seqs;
  for (const auto& edit : edits) seqs.push_back(edit.seq);
  return seqs;
}

// True only when the load succeeded and found nothing; an error does not count as absent.
bool absent(const RepositoryResult<std::optional<RosterSolution>>& roster) { return roster && !*roster; }

// Returns -1 for an error or a missing roster, a mark no test roster uses, so either case fails a
// comparison with a real mark.
double mark_of(const RepositoryResult<std::optional<RosterSolution>>& roster) {
  return roster && *roster ? (*roster)->metadata.objective_value : -1.0;
}

// The saved roster (id.json at the root) and version 7 are stored apart, so deleting one leaves
// the other readable; a freshly saved version is also its own genesis.
TEST(RosterStore, SavesLoadsAndDeletesTheSavedRosterApartFromVersions) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  EXPECT_TRUE(absent(fixture.store().load(id)));
  ASSERT_TRUE(fixture.store().save(id, roster_marked(1)));
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(2)));
  // Compares bytes, so save must store exactly what write_roster_file produces for the same
  // roster.
  EXPECT_EQ(read_bytes(fixture.root() / (id.to_string() + ".json")),
            *quorvel_application::roster::write_roster_file(roster_marked(1)));
  EXPECT_EQ(mark_of(fixture.store().load(id)), 1.0);
  EXPECT_EQ(mark_of(fixture.store().load_version(id, 7)), 2.0);
  EXPECT_EQ(mark_of(fixture.store().load_genesis(id, 7)), 2.0);
  EXPECT_TRUE(absent(fixture.store().load_version(id, 8)));
  ASSERT_TRUE(fixture.store().delete_saved(id));
  EXPECT_TRUE(absent(fixture.store().load(id)));
  EXPECT_EQ(mark_of(fixture.store().load_version(id, 7)), 2.0);
  ASSERT_TRUE(fixture.store().delete_version(id, 7));
  EXPECT_TRUE(absent(fixture.store().load_genesis(id, 7)));
  // Deleting a version that is already gone still reports success.
  EXPECT_TRUE(fixture.store().delete_version(id, 7));
}

TEST(RosterStore, AppendsEditsInSequenceAndRefusesAStaleOne) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(1), base_of(fixture.store(), id, 7)));
  // Seq 1 again, after seq 1 is stored, is refused as expected 2, found 1. The head keeps mark 1
  // and the genesis keeps mark 0 from save_version.
  auto stale = fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(9), base_of(fixture.store(), id, 7));
  ASSERT_FALSE(stale);
  EXPECT_EQ(stale.error().to_string(), "version conflict: expected 2, found 1");
  EXPECT_EQ(mark_of(fixture.store().load_version(id, 7)), 1.0);
  EXPECT_EQ(mark_of(fixture.store().load_genesis(id, 7)), 0.0);
  auto edits = fixture.store().read_edits(id, 7);
  ASSERT_TRUE(edits);
  ASSERT_EQ(edits->size(), 1u);
  EXPECT_EQ(edits->front().seq, 1u);

  // Seen through the port, the conflict is the service's version conflict.
  std::unique_ptr<quorvel_application::repository::RosterStore> port =
      std::make_unique<FileSystemRosterStore>(fixture.root());
  // A second store over the same folder, with the standard file system and reached through the
  // repository interface, reports the same conflict as a typed VersionConflict{2, 1}.
  auto through_port = port->append_edit(id, 7, edit_numbered(1), roster_marked(9), base_of(*port, id, 7));
  ASSERT_FALSE(through_port);
  EXPECT_EQ(through_port.error(), quorvel_application::repository::RepositoryError(
                                      quorvel_application::repository::RepositoryError::VersionConflict{2, 1}));
  // Version 8 was never saved: base_of yields 0 and the append fails with the not-found error,
  // whose text reads as shown.
  auto missing = port->append_edit(id, 8, edit_numbered(1), roster_marked(9), base_of(*port, id, 8));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().to_string(), "school not found");
}

TEST(RosterStore, CountsNonBlankCompleteLinesForTheNextSequenceNumber) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(1), base_of(fixture.store(), id, 7)));
  const path log = fixture.version_file(id, 7, ".edits.jsonl");
  const std::string first = read_bytes(log);
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(2), roster_marked(2), base_of(fixture.store(), id, 7)));
  // The bytes the second append added, found by cutting off the length of the log after the first.
  const std::string second = read_bytes(log).substr(first.size());
  // A blank line between the entries, and a fragment an interrupted append left.
  write_bytes(log, first + "\n  \r\n" + second + "{\"seq\":3,\"eventI");
  EXPECT_EQ(seqs_of(*fixture.store().read_edits(id, 7)), (std::vector<std::uint64_t>{1, 2}));
  // Only complete, non-blank lines count, so the store still expects seq 3 and refuses 4; the
  // fragment is not a third entry.
  EXPECT_EQ(fixture.store()
                .append_edit(id, 7, edit_numbered(4), roster_marked(4), base_of(fixture.store(), id, 7))
                .error()
                .to_string(),
            "version conflict: expected 3, found 4");
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(3), roster_marked(3), base_of(fixture.store(), id, 7)));
  EXPECT_EQ(seqs_of(*fixture.store().read_edits(id, 7)), (std::vector<std::uint64_t>{1, 2, 3}));
  // The successful append cut the fragment before writing, so its text no longer appears anywhere
  // in the log.
  EXPECT_EQ(read_bytes(log).find("eventI\""), std::string::npos);
}

TEST(RosterStore, AVersionWithoutGenesisIsItsHeadAloneUntilTheNextEditMakesItTheGenesis) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  const path genesis = fixture.version_file(id, 7, ".genesis.json");
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  // With the genesis removed right after saving, the version is a head alone; the first edit then
  // keeps that head, mark 0, as the genesis.
  std::filesystem::remove(genesis);
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(1), base_of(fixture.store(), id, 7)));
  EXPECT_EQ(mark_of(fixture.store().load_genesis(id, 7)), 0.0);  // the head before the first edit
  // The head already holds the logged edit: replaying the log over it would
  // apply that edit twice, so without a genesis the log holds no edit of the
  // version, and the next edit starts the log afresh from the head.
  std::filesystem::remove(genesis);
  EXPECT_TRUE(fixture.store().read_edits(id, 7)->empty());
  EXPECT_TRUE(absent(fixture.store().load_genesis(id, 7)));
  // With the log disregarded the count is 0, so the store expects seq 1 and refuses seq 2.
  EXPECT_EQ(fixture.store()
                .append_edit(id, 7, edit_numbered(2), roster_marked(2), base_of(fixture.store(), id, 7))
                .error()
                .to_string(),
            "version conflict: expected 1, found 2");
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(2), base_of(fixture.store(), id, 7)));
  // This append restarted the log and kept the head before it, mark 1, as the new genesis.
  EXPECT_EQ(mark_of(fixture.store().load_genesis(id, 7)), 1.0);
  EXPECT_EQ(seqs_of(*fixture.store().read_edits(id, 7)), (std::vector<std::uint64_t>{1}));
  // A genesis beside no head is no version either.
  std::filesystem::remove(fixture.version_file(id, 7, ".json"));
  EXPECT_TRUE(absent(fixture.store().load_genesis(id, 7)));
  EXPECT_TRUE(fixture.store().read_edits(id, 7)->empty());
}

// The real file system, except that a writer publishes the staged head (the
// rename a reset ends with) just before the reader's chosen call on it.
class PublishingMidReadFileSystem final : public FileSystem {
 public:
  // SecondLook publishes on the second exists call for the staged path; Read publishes just before
  // the staged file is read.
  enum class Moment { SecondLook, Read };
  PublishingMidReadFileSystem(path staged, path head, Moment moment)
      : staged_(std::move(staged)), head_(std::move(head)), moment_(moment) {}

  IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) override {
    return real_->open_for_writing(file, mode);
  }
  IoResult<std::string> read_file(const path& file) override {
    if (file == staged_ && moment_ == Moment::Read) publish();
    return real_->read_file(file);
  }
  IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) override {
    return real_->read_range(file, offset, length);
  }
  IoResult<std::optional<std::uint64_t>> file_size(const path& file) override { return real_->file_size(file); }
  IoStatus truncate(const path& file, std::uint64_t size) override { return real_->truncate(file, size); }
  IoStatus rename(const path& from, const path& to) override { return real_->rename(from, to); }
  IoStatus sync_directory(const path& folder) override { return real_->sync_directory(folder); }
  IoResult<bool> exists(const path& entry) override {
    // looks_ counts only exists calls on the staged path, so publishing happens on exactly the
    // second of them.
    if (entry == staged_ && moment_ == Moment::SecondLook && ++looks_ == 2) publish();
    return real_->exists(entry);
  }
  IoStatus create_directories(const path& folder) override { return real_->create_directories(folder); }
  IoResult<std::vector<std::string>> list_directory(const path& folder) override {
    return real_->list_directory(folder);
  }
  IoStatus remove_file(const path& file) override { return real_->remove_file(file); }
  IoStatus remove_all(const path& folder) override { return real_->remove_all(folder); }
  IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) override { return real_->lock_file(file); }

 private:
  void publish() {
    // The rename goes through std::filesystem rather than real_, so it is not one of the reader's
    // own calls; once the staged file is gone, nothing happens.
    if (std::filesystem::exists(staged_)) std::filesystem::rename(staged_, head_);
  }
  // Always the standard file system; every call that is not intercepted goes straight to it.
  std::shared_ptr<FileSystem> real_ = FileSystem::standard();
  path staged_, head_;
  Moment moment_;
  int looks_ = 0;
};

TEST(RosterStore, AReaderFindsAResetVersionWhenTheWriterPublishesItsHeadMidRead) {
  using Moment = PublishingMidReadFileSystem::Moment;
  for (const Moment moment : {Moment::SecondLook, Moment::Read}) {
    SCOPED_TRACE(moment == Moment::Read ? "published before the read" : "published before the second look");
    TempFolder folder;
    const Uuid id = Uuid::random();
    const path versions = folder.path() / "rosters" / id.to_string();
    std::filesystem::create_directories(versions);
    // A reset committed and not yet finished: the old head, the new one
    // staged beside it, the genesis gone.
    ASSERT_TRUE(FileSystemRosterStore(folder.path() / "rosters").save_version(id, 3, roster_marked(1)));
    std::filesystem::remove(versions / "3.genesis.json");
    ASSERT_TRUE(FileSystemRosterStore(folder.path() / "rosters").save_version(id, 4, roster_marked(2)));
    std::filesystem::copy_file(versions / "4.json", versions / "3.json.tmp");
    FileSystemRosterStore reader(folder.path() / "rosters", std::make_shared<PublishingMidReadFileSystem>(
                                                                versions / "3.json.tmp", versions / "3.json", moment));
    // At either moment the reader must return mark 2 from the head being published. It must return
    // neither the old mark 1 nor an error when the staged file moves between its calls.
    EXPECT_EQ(mark_of(reader.load_version(id, 3)), 2.0);
  }
}

TEST(RosterStore, SavingAVersionAgainStartsItAfresh) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(1), base_of(fixture.store(), id, 7)));
  // Saving version 7 again removes its edit log and makes mark 5 both head and genesis, so
  // numbering restarts and seq 1 is accepted once more.
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(5)));
  EXPECT_FALSE(std::filesystem::exists(fixture.version_file(id, 7, ".edits.jsonl")));
  EXPECT_EQ(mark_of(fixture.store().load_version(id, 7)), 5.0);
  EXPECT_EQ(mark_of(fixture.store().load_genesis(id, 7)), 5.0);
  EXPECT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(6), base_of(fixture.store(), id, 7)));
}

TEST(RosterStore, RecordsResultsInOrderAndDeletesEverythingOfASchool) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  // A school with nothing recorded yields an empty list, not an error.
  EXPECT_EQ(fixture.store().results(id)->size(), 0u);
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(3)));
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(4)));
  auto results = fixture.store().results(id);
  ASSERT_TRUE(results);
  ASSERT_EQ(results->size(), 2u);
  EXPECT_EQ((*results)[0], summary_of(3));
  EXPECT_EQ((*results)[1].version, 4u);
  // A school with only a results log.
  ASSERT_TRUE(fixture.store().delete_school(id));
  EXPECT_FALSE(std::filesystem::exists(fixture.results_file(id)));
  // And one with everything.
  ASSERT_TRUE(fixture.store().save(id, roster_marked(1)));
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(1)));
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(7)));
  ASSERT_TRUE(fixture.store().delete_school(id));
  EXPECT_FALSE(std::filesystem::exists(fixture.root() / id.to_string()));
  EXPECT_TRUE(absent(fixture.store().load(id)));
  // Deleting a school that was never stored also succeeds.
  EXPECT_TRUE(fixture.store().delete_school(Uuid::random()));
}

TEST(RosterStore, DamagedFilesGiveClearErrors) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(7)));
  // Appends a complete line whose version is a string, so reading the results must fail.
  write_bytes(fixture.results_file(id), read_bytes(fixture.results_file(id)) + "{\"version\": \"seven\"}\n");
  auto results = fixture.store().results(id);
  ASSERT_FALSE(results);
  // rfind from position 0 returns 0 exactly when the text starts with "json: ", making this a
  // prefix check.
  EXPECT_EQ(results.error().to_string().rfind("json: ", 0), 0u);
  write_bytes(fixture.version_file(id, 7, ".json"), "{\"metadata\": {");
  auto roster = fixture.store().load_version(id, 7);
  ASSERT_FALSE(roster);
  EXPECT_EQ(roster.error().to_string().rfind("json: ", 0), 0u);
  write_bytes(fixture.version_file(id, 7, ".edits.jsonl"), "{\"seq\": 1}\n");
  auto edits = fixture.store().read_edits(id, 7);
  ASSERT_FALSE(edits);
  // A line carrying only seq lacks the other fields of an edit, and the error says so.
  EXPECT_NE(edits.error().to_string().find("missing field"), std::string::npos);
}

// ---- Faults and crashes -------------------------------------------------------------

TEST(RosterStoreFaults, AnEditFailedAtAnyStepNeverDuplicatesAnEntry) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(1), roster_marked(1), base_of(fixture.store(), id, 7)));
  // Read before the faults are counted; edits leave the base as it is.
  const std::uint64_t base = base_of(fixture.store(), id, 7);
  fixture.fs().reset();
  // This one successful append records every call an edit makes. Each call's index is then failed
  // in turn below.
  ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(2), roster_marked(2), base));
  const std::vector<Call> steps = fixture.fs().calls();
  std::uint64_t next = 3;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    for (bool partial : {false, true}) {
      // A half-written variant only applies to Write calls; every other step is failed once.
      if (partial && steps[step].step != Step::Write) continue;
      const std::string context = "failing " + step_name(steps[step].step) + " " +
                                  path(steps[step].file).filename().string() + (partial ? " half-written" : "");
      const std::string head_before = read_bytes(fixture.version_file(id, 7, ".json"));
      fixture.fs().reset();
      fixture.fs().fail_call(step, partial);
      auto failed = fixture.store().append_edit(id, 7, edit_numbered(next), roster_marked(double(next)), base);
      // Confirms the edit reached the chosen call, so each case tests the failure its context
      // names.
      ASSERT_TRUE(fixture.fs().fault_fired()) << context;
      fixture.fs().reset();
      ASSERT_FALSE(failed) << context;
      // The injected failure surfaces as an I/O error whose text starts with "io: ".
      EXPECT_EQ(failed.error().to_string().rfind("io: ", 0), 0u) << context;
      auto edits = fixture.store().read_edits(id, 7);
      ASSERT_TRUE(edits) << context << ": " << edits.error().to_string();
      // The line may have been recorded before the failure (the head then
      // still shows the roster before it); it is never there twice.
      const std::uint64_t stored = edits->size();
      ASSERT_TRUE(stored == next - 1 || stored == next) << context;
      if (stored == next - 1) {
        EXPECT_EQ(read_bytes(fixture.version_file(id, 7, ".json")), head_before) << context;
      }
      // next follows what is stored. If the failed edit's line landed, its seq is kept; otherwise
      // it is reused. For example, with next 3 and 3 lines stored, the retry uses 4.
      next = stored + 1;
      // The retry reads its base afresh instead of reusing base.
      ASSERT_TRUE(fixture.store().append_edit(id, 7, edit_numbered(next), roster_marked(double(next)),
                                              base_of(fixture.store(), id, 7)))
          << context;
      ++next;
      std::vector<std::uint64_t> expected;
      for (std::uint64_t seq = 1; seq < next; ++seq) expected.push_back(seq);
      // After the retry the log must hold exactly 1 to next-1, with no gap and no repeat.
      EXPECT_EQ(seqs_of(*fixture.store().read_edits(id, 7)), expected) << context;
    }
  }
}

TEST(RosterStoreFaults, AResultFailedAtAnyStepLeavesTheLogReadable) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(1)));
  fixture.fs().reset();
  ASSERT_TRUE(fixture.store().record_result(id, summary_of(2)));
  const std::vector<Call> steps = fixture.fs().calls();
  std::uint64_t recorded = 2;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    for (bool partial : {false, true}) {
      if (partial && steps[step].step != Step::Write) continue;
      fixture.fs().reset();
      fixture.fs().fail_call(step, partial);
      // Each call of a successful record is failed in turn. The record must then report failure.
      ASSERT_FALSE(fixture.store().record_result(id, summary_of(recorded + 1))) << step_name(steps[step].step);
      fixture.fs().reset();
      auto results = fixture.store().results(id);
      ASSERT_TRUE(results) << step_name(steps[step].step) << ": " << results.error().to_string();
      // The interrupted record may or may not have landed; recorded follows whichever happened.
      // The retry must then add exactly one more, with versions 1 to recorded in order.
      ASSERT_TRUE(results->size() == recorded || results->size() == recorded + 1);
      recorded = results->size();
      ASSERT_TRUE(fixture.store().record_result(id, summary_of(recorded + 1)));
      ++recorded;
      results = fixture.store().results(id);
      ASSERT_EQ(results->size(), recorded);
      for (std::size_t i = 0; i < recorded; ++i) EXPECT_EQ((*results)[i].version, i + 1);
    }
  }
}

TEST(RosterStoreCrash, KilledEditorsNeverLoseAnAcknowledgedEditNorRecordOneTwice) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  ASSERT_TRUE(fixture.store().save_version(id, 7, roster_marked(0)));
  KillSchedule schedule(30ms, 7);
  std::uint64_t acknowledged = 0;
  for (int run = 0; run < 40; ++run) {
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t, std::uint64_t& value) {
          FileSystemRosterStore store(fixture.root());
          auto edits = store.read_edits(id, 7);
          if (!edits) return false;
          value = edits->size() + 1;
          return bool(
              store.append_edit(id, 7, edit_numbered(value), roster_marked(double(value)), base_of(store, id, 7)));
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    if (!crash.acknowledged.empty()) acknowledged = crash.acknowledged.back();
    // A fresh store reads what the killed child left on disk.
    FileSystemRosterStore store(fixture.root());
    auto edits = store.read_edits(id, 7);
    ASSERT_TRUE(edits) << edits.error().to_string();
    // Every edit any child acknowledged must be in the log, numbered 1, 2, 3 and so on without
    // gaps or repeats.
    ASSERT_GE(edits->size(), acknowledged) << "run " << run;
    for (std::size_t i = 0; i < edits->size(); ++i) ASSERT_EQ((*edits)[i].seq, i + 1) << "run " << run;
    // The head lags behind the log when kills struck between a log line and
    // the head's rename; rebuilds start from the genesis and the log.
    EXPECT_LE(mark_of(store.load_version(id, 7)), double(edits->size())) << "run " << run;
    // Every run must leave the genesis at mark 0, the roster saved before any edit.
    EXPECT_EQ(mark_of(store.load_genesis(id, 7)), 0.0) << "run " << run;
  }
  EXPECT_GT(acknowledged, 0u);
}

TEST(RosterStoreCrash, KilledRecordersNeverLoseAnAcknowledgedResultNorRecordOneTwice) {
  RosterStoreFixture fixture;
  const Uuid id = Uuid::random();
  KillSchedule schedule(20ms, 11);
  std::uint64_t acknowledged = 0;
  for (int run = 0; run < 40; ++run) {
    const CrashRun crash = run_until_killed(
        [&](std::uint64_t, std::uint64_t& value) {
          // Like the editors, each child opens its own store and records the summary numbered one
          // past the stored count.
          FileSystemRosterStore store(fixture.root());
          auto results = store.results(id);
          if (!results) return false;
          value = results->size() + 1;
          return bool(store.record_result(id, summary_of(value)));
        },
        schedule.next());
    ASSERT_TRUE(crash.killed) << "the child stopped on its own in run " << run;
    if (!crash.acknowledged.empty()) acknowledged = crash.acknowledged.back();
    auto results = FileSystemRosterStore(fixture.root()).results(id);
    ASSERT_TRUE(results) << results.error().to_string();
    // Every acknowledged result must survive, and result i must carry version i+1, ruling out both
    // a loss and a duplicate.
    ASSERT_GE(results->size(), acknowledged) << "run " << run;
    for (std::size_t i = 0; i < results->size(); ++i) ASSERT_EQ((*results)[i].version, i + 1) << "run " << run;
  }
  EXPECT_GT(acknowledged, 0u);
}

}  // namespace
