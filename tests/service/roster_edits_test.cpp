// Rebuilding a roster version from its genesis and edit log, previewing an
// edit's warnings, and applying and recording edits.

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "application/roster/roster_edit_envelope.hpp"
#include "application/roster_edit/apply_roster_edit.hpp"
#include "edit_week.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;
using quorvel_application::roster::RosterEditEnvelope;
using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_persistence::testing::read_bytes;
using quorvel_persistence::testing::write_bytes;
using Command = RosterEditCommand;

// The commands give times as text, which the service parses: mon("08:00") names Monday at 08:00,
// and the refusal case "8h" shows what fails parsing.
const Command kMoveMathsToR3 = Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), kR3};
// The on-call slot can be given with its end as well as its start.
const Command kAnaOnCallMon9 = Command::AssignOnCall{mon("09:00", "09:55"), kAna};
// Cai already holds Monday 08:00, so this assignment exceeds the slot's coverage and Ben has no
// on-call target.
const Command kBenOnCallMon8 = Command::AssignOnCall{mon("08:00"), kBen};

// Every test starts with the edit-week school stored and its roster saved as version 0, which
// writes the version's genesis file.
class RosterEdits : public ServiceFixture {
 protected:
  // The edit week's roster saved for version 0.
  RosterEdits() {
    store(school());
    ok(service().save_roster(kSchool, roster()));
  }

  // Builds root/rosters/<school id>/<version><suffix>; for example version 0 with ".edits.jsonl"
  // gives rosters/<id>/0.edits.jsonl.
  std::filesystem::path version_file(std::uint64_t version, const char* suffix) const {
    return root() / "rosters" / kSchool.to_string() / (std::to_string(version) + suffix);
  }
  // The school's current saved roster sits beside the per-version folder, named after the school
  // id.
  std::filesystem::path saved_file() const { return root() / "rosters" / (kSchool.to_string() + ".json"); }
};

// Two edits to version 0 each append one log line, and the second builds on the first.
TEST_F(RosterEdits, EachEditIsOneNumberedLineAndTheVersionAndSavedRosterFollow) {
  // Read before any edit so the final check can prove the genesis bytes never change.
  const std::string genesis = read_bytes(version_file(0, ".genesis.json"));
  // The fixed clock supplies each line's "at"; 12:30 becomes "2024-09-02T12:30:00Z" in the log.
  clock().set(FixedClock::at(12, 30));
  // Both edits name version 0: edits extend that version's log rather than creating new versions.
  const auto first = ok(service().edit_roster(kSchool, 0, kMoveMathsToR3));
  clock().set(FixedClock::at(12, 31));
  const auto second = ok(service().edit_roster(kSchool, 0, kAnaOnCallMon9));

  RosterSolution expected = roster();
  // assignments[0] is 1A's Maths at Monday 08:00, the lesson kMoveMathsToR3 moves.
  expected.assignments[0].room_id = kR3;
  EXPECT_EQ(first.solution, expected);
  expected.on_call_sessions.push_back({slot(school(), kMon9), {kAna}});
  EXPECT_EQ(second.solution, expected);

  // The drawn identifiers: the school was stored directly, the save drew none.
  EXPECT_EQ(
      read_bytes(version_file(0, ".edits.jsonl")),
      fmt::format("{{\"seq\":1,\"eventId\":\"{}\",\"at\":\"2024-09-02T12:30:00Z\",\"actor\":\"local\",\"event\":{}}}\n"
                  "{{\"seq\":2,\"eventId\":\"{}\",\"at\":\"2024-09-02T12:31:00Z\",\"actor\":\"local\",\"event\":{}}}\n",
                  CountingIds::nth(1).to_string(),
                  compact(RosterEditEvent(RosterEditEvent::RoomChanged{
                      RosterSessionKey::Assignment{k1A, kMaths, DayOfWeek::Monday, TimeOfDay::hm(8, 0)}, kR3})),
                  CountingIds::nth(2).to_string(),
                  compact(RosterEditEvent(RosterEditEvent::OnCallAssigned{slot(school(), kMon9), kAna}))));
  // The genesis stays as solved; the version and the saved roster are the edited one.
  EXPECT_EQ(read_bytes(version_file(0, ".genesis.json")), genesis);
  // The stored version, the current saved roster and a rebuild of version 0 must all equal the
  // twice-edited roster.
  EXPECT_EQ(ok(rosters().load_version(kSchool, 0)), expected);
  EXPECT_EQ(ok(service().get_roster(kSchool)), expected);
  EXPECT_EQ(ok(service().get_roster_at(kSchool, 0)), expected);
}

// Edits are replayed onto the genesis in the order they were appended.
TEST_F(RosterEdits, ARebuildAppliesTheStoredEditsInLogOrderToTheGenesis) {
  // Swaps the rooms of the two Monday 08:00 lessons.
  const Command swap = Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1B, kPhysics, mon("08:00"))};
  ok(service().edit_roster(kSchool, 0, kMoveMathsToR3));
  ok(service().edit_roster(kSchool, 0, swap));
  // Removes Cai, the only on-call teacher in the base roster.
  ok(service().edit_roster(kSchool, 0, Command::UnassignOnCall{mon("08:00"), kCai}));
  // Moved to R3, then swapped with 1B's R2; nobody left on call.
  RosterSolution expected = roster();
  // Trace: Maths moves R1 to R3, then the swap exchanges it with Physics's R2, giving Maths R2 and
  // Physics R3.
  expected.assignments[0].room_id = kR2;
  expected.assignments[1].room_id = kR3;
  expected.on_call_sessions.clear();
  // The version file is not read while the genesis is there.
  write_bytes(version_file(0, ".json"), read_bytes(saved_file()) + " ");
  EXPECT_EQ(ok(service().get_roster_at(kSchool, 0)), expected);
  // Without a genesis the version file is where the rebuild starts.
  RosterSolution one = roster();
  // Version 1 is saved directly and then loses its genesis, so its rebuild must start from the
  // version file.
  one.version = 1;
  ok(rosters().save_version(kSchool, 1, one));
  std::filesystem::remove(version_file(1, ".genesis.json"));
  EXPECT_EQ(ok(service().get_roster_at(kSchool, 1)), one);
}

// A log that cannot be replayed is reported with the same persistence text by reading, opening,
// previewing and editing.
TEST_F(RosterEdits, AnEditLogThatNoLongerFitsFailsPreviewAndEditAlike) {
  // Version 7 whose log names a session its roster lacks.
  RosterSolution seven = roster();
  // Version 7 is saved without any edits through the service.
  seven.version = 7;
  ok(rosters().save_version(kSchool, 7, seven));
  // Sequence 1 with a fixed id and time; the event moves 1B's Art, a session this roster does not
  // contain.
  const RosterEditEnvelope stray{
      1, CountingIds::nth(500), FixedClock::at(9), "local",
      RosterEditEvent::RoomChanged{RosterSessionKey::Assignment{k1B, kArt, DayOfWeek::Monday, TimeOfDay::hm(8, 0)},
                                   kR3}};
  // The base digest is taken from the stored version so the append is accepted; the failure only
  // shows when the log is replayed.
  ok(rosters().append_edit(kSchool, 7, stray, seven, ok(rosters().read_version(kSchool, 7))->base_digest));
  // The text combines the persistence kind, the version and the replay error.
  const std::string text =
      "persistence: roster edit stream for version 7 does not replay: no session found for the given reference";
  EXPECT_EQ(failure(service().get_roster_at(kSchool, 7)), text);
  EXPECT_EQ(failure(service().open_roster_version(kSchool, 7)), text);
  EXPECT_EQ(failure(service().preview_roster_edit(kSchool, 7, kMoveMathsToR3)), text);
  EXPECT_EQ(failure(service().edit_roster(kSchool, 7, kMoveMathsToR3)), text);
}

// Preview computes warnings only: repeating it gives the same answer and every file stays
// byte-identical.
TEST_F(RosterEdits, PreviewingWritesNothingAndRepeats) {
  ok(service().edit_roster(kSchool, 0, kMoveMathsToR3));
  // Snapshots after one real edit, so the log, version file and saved roster all exist before the
  // preview.
  const std::string log = read_bytes(version_file(0, ".edits.jsonl"));
  const std::string head = read_bytes(version_file(0, ".json"));
  const std::string saved = read_bytes(saved_file());
  // Expected warnings: Ben is teaching at Monday 08:00; with Cai the slot holds 2 where 1 is
  // required; Ben's target is 0.
  const auto warnings = ok(service().preview_roster_edit(kSchool, 0, kBenOnCallMon8));
  EXPECT_EQ(
      compact(warnings),
      fmt::format(
          R"([{{"code":"ROSTER_EDIT_TEACHER_BUSY","entityId":"{0}","params":{{}}}},)"
          R"({{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{{"assigned":2,"required":1}}}},)"
          R"({{"code":"ROSTER_EDIT_ON_CALL_OVER_TARGET","entityId":"{0}","params":{{"assigned":1,"target":0}}}}])",
          kBen.to_string()));
  EXPECT_EQ(ok(service().preview_roster_edit(kSchool, 0, kBenOnCallMon8)), warnings);
  EXPECT_EQ(read_bytes(version_file(0, ".edits.jsonl")), log);
  EXPECT_EQ(read_bytes(version_file(0, ".json")), head);
  EXPECT_EQ(read_bytes(saved_file()), saved);
}

// Every refusal is an invalid argument that both edit and preview report alike, and none creates a
// log or changes the saved roster.
TEST_F(RosterEdits, RefusalsAreInvalidArgumentsAndWriteNothing) {
  const std::string saved = read_bytes(saved_file());
  const struct {
    std::uint64_t version;
    Command command;
    std::string text;
  } cases[] = {
      {4, kMoveMathsToR3, "invalid argument: no roster stored for version 4"},
      {0, Command::AssignOnCall{mon("08:00"), kCai}, "invalid argument: teacher is already on call in that slot"},
      {0, Command::MoveToRoom{lesson(k1A, kMaths, mon("8h")), kR3}, "invalid argument: unparseable time '8h'"},
      {0, Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), id(999)}, "invalid argument: room not found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure(service().edit_roster(kSchool, c.version, c.command)), c.text);
    EXPECT_EQ(failure(service().preview_roster_edit(kSchool, c.version, c.command)), c.text);
  }
  // No case wrote a log line, so version 0's log file was never created.
  EXPECT_FALSE(std::filesystem::exists(version_file(0, ".edits.jsonl")));
  EXPECT_EQ(read_bytes(saved_file()), saved);
  // An unknown school is a persistence failure rather than an invalid argument.
  EXPECT_EQ(failure(service().edit_roster(CountingIds::nth(999), 0, kMoveMathsToR3)), "persistence: school not found");
}

// Warnings are computed on the roster before the edit is applied.
TEST_F(RosterEdits, TheWarningsDescribeTheRosterBeforeTheEdit) {
  // Into the room 1B has at that time: occupied before, shared after.
  const auto outcome =
      ok(service().edit_roster(kSchool, 0, Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), kR2}));
  // R2 reserved comes first and occupied comes last, matching the order in the warnings test.
  EXPECT_EQ(outcome.warnings.back().code, "ROSTER_EDIT_ROOM_OCCUPIED");
  // After the edit, 1A's Maths and 1B's Physics both sit in R2 at Monday 08:00.
  EXPECT_EQ(outcome.solution.assignments[0].room_id, kR2);
  EXPECT_EQ(outcome.solution.assignments[1].room_id, kR2);
  // The outcome serializes the solution first, then its warnings.
  const std::string text = compact(outcome);
  EXPECT_TRUE(text.starts_with(R"({"solution":{"metadata":)")) << text;
  EXPECT_NE(text.find(R"(,"warnings":[{"code":"ROSTER_EDIT_ROOM_RESERVED")"), std::string::npos) << text;
}

// Rooms are looked up in the school as it is now, not as it was when the roster was solved.
TEST_F(RosterEdits, EditsAreCheckedAgainstTheCurrentSchool) {
  // A room added after the roster was solved can take a session.
  record(kSchool, SchoolEvent::RoomAdded{id(24), "New", 50, {}});
  const auto outcome =
      ok(service().edit_roster(kSchool, 0, Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), id(24)}));
  // No warnings: 50 seats cover 1A's 32 students, and the new room is neither reserved nor
  // occupied.
  EXPECT_TRUE(outcome.warnings.empty());
  EXPECT_EQ(outcome.solution.assignments[0].room_id, id(24));
}

// Editing an older version makes that edited version the school's saved roster, even though a
// newer version exists.
TEST_F(RosterEdits, EditingAnOlderVersionMakesItTheSavedRoster) {
  record(kSchool, SchoolEvent::RoomAdded{id(24), "New", 50, {}});
  RosterSolution later = roster();
  // With no version set, the save numbers this roster 1, as the assertion below confirms.
  later.version = std::nullopt;
  ok(service().save_roster(kSchool, later));
  ASSERT_EQ(ok(service().get_roster(kSchool))->version, 1u);
  // The edit goes to version 0, so the saved roster falls back to version 0.
  const auto outcome = ok(service().edit_roster(kSchool, 0, kMoveMathsToR3));
  EXPECT_EQ(outcome.solution.version, 0u);
  EXPECT_EQ(ok(service().get_roster(kSchool)), outcome.solution);
}

}  // namespace
}  // namespace quorvel_service_test
