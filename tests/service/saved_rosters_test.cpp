// Checking a school for rostering, its optimizer input, and saving,
// listing, reopening and deleting its rosters.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "edit_week.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;
using quorvel_application::dto::RosterListEntry;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterResultSummary;
using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_application::validation::ValidationIssue;
using quorvel_application::validation::ValidationReport;
using quorvel_persistence::testing::read_bytes;

// A roster told apart by its objective value, for a version or none.
RosterSolution marked(double mark, std::optional<std::uint64_t> version) {
  // Starts from the fixture's roster(), so rosters made here differ only in metadata and version.
  // The fields the checks read back are status, objective value mark, best bound mark - 1, elapsed
  // 2.5, ideal 0 and worst 100; for example, marked(10, ...) reports objective 10 and bound 9.
  RosterSolution r = roster();
  r.metadata = {RosterCalculationStatus::Feasible, mark, mark - 1, 2.5, 0.0, 100.0};
  // An empty version asks to save at the school's head version. The first test's cases show this
  // maps to 2.
  r.version = version;
  return r;
}

// Every test here starts from a school at head version 2.
class SavedRosters : public ServiceFixture {
 protected:
  // The edit week at version 0 asks for 4 lessons (1A Maths 2, 1B Physics
  // 1, the elective 1); version 1 adds 1A Art 1, version 2 a room.
  SavedRosters() {
    // store(s) writes this state as version 0. Each record() call below then appends one version,
    // so the Art requirement is version 1 and the room R5 is version 2.
    School s = school();
    must(s.assign_weekly_subject_requirement(k1A, kMaths, 2));
    must(s.assign_weekly_subject_requirement(k1B, kPhysics, 1));
    must(s.add_elective_block(kElective, "E", {{kArt, kCai, std::nullopt}}, {k1B}, 1));
    store(s);
    record(kSchool, SchoolEvent::WeeklySubjectRequirementAssigned{k1A, kArt, 1});
    record(kSchool, SchoolEvent::RoomAdded{id(24), "R5", 25, {}});
  }

  // Reads the results log from the roster store directly. It still holds summaries whose roster
  // file has been deleted, which the listing does not show.
  std::vector<RosterResultSummary> results() { return ok(rosters().results(kSchool)); }
};

// A requested version above the head (7) is stored at the head (2), and so is an empty one. The
// lesson total comes from the school as it stood at the stored version: 4 at version 0, and 5 once
// Art is added.
TEST_F(SavedRosters, ARosterIsStoredForItsVersionAtMostTheHead) {
  const struct {
    std::optional<std::uint64_t> asked;
    std::uint64_t stored;
    std::uint32_t sessions_total;
  } cases[] = {{std::nullopt, 2, 5}, {7, 2, 5}, {2, 2, 5}, {1, 1, 5}, {0, 0, 4}};
  for (const auto& c : cases) {
    // A different solve time for each case, so each summary can be tied to the save that wrote it.
    clock().set(FixedClock::at(11, static_cast<std::uint8_t>(c.stored)));
    const RosterSolution saved = ok(service().save_roster(kSchool, marked(10, c.asked)));
    EXPECT_EQ(saved.version, c.stored);
    // The saved roster becomes the current one. It can also be read back both by its version and
    // as the genesis of that version.
    EXPECT_EQ(ok(service().get_roster(kSchool)), saved);
    EXPECT_EQ(ok(rosters().load_version(kSchool, c.stored)), saved);
    EXPECT_EQ(ok(rosters().load_genesis(kSchool, c.stored)), saved);
    // Results are appended in save order, so the last one belongs to this case's save.
    const RosterResultSummary summary = results().back();
    EXPECT_EQ(summary.version, c.stored);
    EXPECT_EQ(summary.sessions_total, c.sessions_total) << "sessions total at version " << c.stored;
    // Class sessions and elective meetings; on-call and activities are no lessons.
    EXPECT_EQ(summary.sessions_placed, 4u);
    EXPECT_EQ(summary.solved_at, FixedClock::at(11, static_cast<std::uint8_t>(c.stored)));
    EXPECT_EQ(summary.objective_value, 10);
    EXPECT_EQ(summary.best_objective_bound, 9);
    EXPECT_EQ(summary.worst_objective, 100);
    EXPECT_EQ(summary.status, RosterCalculationStatus::Feasible);
  }
}

TEST_F(SavedRosters, OnlyLessonsArePlacedAndAWeekWithoutLessonsAsksForNone) {
  // A fresh school has no subject requirements, so a roster holding only duties must report 0
  // placed out of 0.
  const Uuid empty = ok(service().create_school("Empty")).id;
  RosterSolution duties;
  duties.on_call_sessions = roster().on_call_sessions;
  duties.complementary_sessions = roster().complementary_sessions;
  ok(service().save_roster(empty, duties));
  const auto summary = ok(rosters().results(empty)).back();
  EXPECT_EQ(summary.sessions_placed, 0u);
  EXPECT_EQ(summary.sessions_total, 0u);
}

TEST_F(SavedRosters, TheListHasOneEntryPerStoredVersionHighestFirst) {
  // With nothing saved, the listing serializes as an empty JSON array.
  EXPECT_EQ(compact(ok(service().list_roster_summaries(kSchool))), "[]");
  ok(service().save_roster(kSchool, marked(10, 1)));
  ok(service().save_roster(kSchool, marked(20, 2)));
  // Version 1 is saved twice; its second save (objective 11) replaces the first in the listing.
  // The results log still ends up with four lines.
  ok(service().save_roster(kSchool, marked(30, 0)));
  ok(service().save_roster(kSchool, marked(11, 1)));
  // Version 0's file goes; its summary stays in the results but is not listed.
  ok(service().delete_roster_version(kSchool, 0));
  // All four saves are still in the results: version 1's replaced save and version 0's deleted
  // one.
  EXPECT_EQ(results().size(), 4u);
  const auto listed = ok(service().list_roster_summaries(kSchool));
  // Only versions with a roster file are listed, highest version first.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].version, 2u);
  EXPECT_EQ(listed[0].objective_value, 20);
  EXPECT_EQ(listed[1].version, 1u);
  EXPECT_EQ(listed[1].objective_value, 11);
}

TEST_F(SavedRosters, EntriesCountTheVersionsEditsUntilItIsSolvedAgain) {
  ok(service().save_roster(kSchool, marked(10, 1)));
  clock().set(FixedClock::at(12, 30));
  // Editing version 1 at 12:30 counts one edit and stamps that time as the last edit.
  ok(service().edit_roster(kSchool, 1, RosterEditCommand::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), kR3}));
  const RosterListEntry edited = ok(service().list_roster_summaries(kSchool)).front();
  EXPECT_EQ(edited.edit_count, 1u);
  EXPECT_EQ(edited.last_edited_at, FixedClock::at(12, 30));
  clock().set(FixedClock::at(11, 0));
  // Solving version 1 again resets its edit count to 0 and its last-edit time to null. solvedAt
  // comes from the clock set just above.
  ok(service().save_roster(kSchool, marked(12, 1)));
  // The exact text fixes the key order. Its figures follow from marked(12, 1): bound 11, and a
  // lesson total of 5 at version 1.
  EXPECT_EQ(compact(ok(service().list_roster_summaries(kSchool))),
            R"([{"version":1,"status":"Feasible","objectiveValue":12.0,"bestObjectiveBound":11.0,"idealObjective":0.0,)"
            R"("worstObjective":100.0,"elapsedSecs":2.5,"solvedAt":"2024-09-02T11:00:00Z","editCount":0,)"
            R"("lastEditedAt":null,"sessionsPlaced":4,"sessionsTotal":5}])");
}

// NaN and negative infinity both serialize as null. A default summary shows status Unknown and
// zero for every other figure.
TEST(RosterListEntryJson, FiguresThatAreNotFiniteAreNull) {
  RosterResultSummary summary;
  summary.objective_value = std::numeric_limits<double>::quiet_NaN();
  summary.best_objective_bound = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(compact(RosterListEntry::from(summary, 0, std::nullopt)),
            R"({"version":0,"status":"Unknown","objectiveValue":null,"bestObjectiveBound":null,"idealObjective":0.0,)"
            R"("worstObjective":0.0,"elapsedSecs":0.0,"solvedAt":null,"editCount":0,"lastEditedAt":null,)"
            R"("sessionsPlaced":0,"sessionsTotal":0})");
}

TEST_F(SavedRosters, DeletingAVersionTakesTheSavedRosterOnlyWhenItIsThatVersion) {
  ok(service().save_roster(kSchool, marked(10, 1)));
  ok(service().save_roster(kSchool, marked(20, 2)));
  // Snapshot of the results log, used to show that deleting versions never rewrites it.
  const std::string results_file = read_bytes(rosters().root() / (kSchool.to_string() + ".results.jsonl"));
  ok(service().delete_roster_version(kSchool, 1));
  // Deleting version 1 leaves the current roster, version 2, in place.
  EXPECT_EQ(ok(service().get_roster(kSchool))->version, 2u);
  EXPECT_FALSE(ok(service().get_roster_at(kSchool, 1)).has_value());
  // A version that does not exist deletes fine.
  ok(service().delete_roster_version(kSchool, 9));
  // Deleting the version that is the current saved roster removes the current roster too.
  ok(service().delete_roster_version(kSchool, 2));
  EXPECT_FALSE(ok(service().get_roster(kSchool)).has_value());
  EXPECT_EQ(read_bytes(rosters().root() / (kSchool.to_string() + ".results.jsonl")), results_file);
}

TEST_F(SavedRosters, ClearingLeavesNoRosterVersionOrResult) {
  ok(service().save_roster(kSchool, marked(10, 1)));
  ok(service().save_roster(kSchool, marked(20, 2)));
  // Unlike delete_roster_version, this also empties the results log and the listing.
  ok(service().delete_roster(kSchool));
  EXPECT_FALSE(ok(service().get_roster(kSchool)).has_value());
  EXPECT_FALSE(ok(service().get_roster_at(kSchool, 1)).has_value());
  EXPECT_TRUE(results().empty());
  EXPECT_TRUE(ok(service().list_roster_summaries(kSchool)).empty());
}

TEST_F(SavedRosters, OpeningAVersionMakesItTheSavedRosterAndAMissingOneChangesNothing) {
  ok(service().save_roster(kSchool, marked(10, 1)));
  ok(service().save_roster(kSchool, marked(20, 2)));
  // Version 0 was never saved, so opening it returns nothing. The current roster stays the one
  // with objective 20.
  EXPECT_FALSE(ok(service().open_roster_version(kSchool, 0)).has_value());
  EXPECT_EQ(ok(service().get_roster(kSchool))->metadata.objective_value, 20);
  const auto opened = ok(service().open_roster_version(kSchool, 1));
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->metadata.objective_value, 10);
  // The opened version replaces the current saved roster.
  EXPECT_EQ(ok(service().get_roster(kSchool)), opened);
}

TEST_F(SavedRosters, ASchoolWithoutRostersHasNone) {
  // No school was stored under this identifier. Each query still succeeds, answering with an empty
  // result rather than an error.
  const Uuid unknown = CountingIds::nth(999);
  EXPECT_FALSE(ok(service().get_roster(unknown)).has_value());
  EXPECT_FALSE(ok(service().get_roster_at(unknown, 3)).has_value());
  EXPECT_TRUE(ok(service().list_roster_summaries(unknown)).empty());
}

TEST_F(SavedRosters, TheInputIsBuiltFromTheHeadVersion) {
  const auto pinned = ok(service().build_rostering_args_pinned(kSchool));
  // The pinned input carries the head version 2. Its five rooms include R5, which version 2 added.
  EXPECT_EQ(pinned.version, 2u);
  EXPECT_EQ(pinned.args.rooms.size(), 5u);
  EXPECT_EQ(ok(service().build_rostering_args(kSchool)).class_groups.size(), 2u);
}

TEST_F(SavedRosters, TheFeasibilityReportListsTheChecksIssues) {
  // 1A needs 3 lessons and takes part in nothing else; no teacher is set.
  const auto issues = ok(service().validate_for_rostering(kSchool));
  // Only checks that issues exist and that the report serializes as an "errors" array whose
  // objects begin with a code.
  EXPECT_FALSE(issues.empty());
  const std::string text = compact(ValidationReport{issues});
  EXPECT_TRUE(text.starts_with(R"({"errors":[{"code":")")) << text;
}

TEST(ValidationIssueJson, LeavesOutAMissingEntityAndSortsItsParameters) {
  // No entity is given, so the object has no entityId key. The parameters, given as zeta, alpha,
  // mid, come out sorted by name, with the reference written as an identifier string.
  const ValidationIssue school_wide =
      ValidationIssue("VALIDATION_X", std::nullopt).count("zeta", -1).reference("alpha", id(5)).count("mid", 3);
  // A given entity appears as entityId. A parameterless issue still writes "params" as an empty
  // object.
  const ValidationIssue of_room = ValidationIssue("VALIDATION_Y", kR1);
  EXPECT_EQ(
      compact(ValidationReport{{school_wide, of_room}}),
      R"({"errors":[{"code":"VALIDATION_X","params":{"alpha":"00000000-0000-0000-0000-000000000005","mid":3,"zeta":-1}},)"
      R"({"code":"VALIDATION_Y","entityId":"00000000-0000-0000-0000-000000000014","params":{}}]})");
}

}  // namespace
}  // namespace quorvel_service_test
