// Resolving what the user asks of a roster into the stored edit event, and
// applying edit events to a roster.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "application/roster_edit/apply_roster_edit.hpp"
#include "application/roster_edit/resolve_roster_edit.hpp"
#include "edit_week.hpp"

namespace {

using namespace edit_week;
using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster_edit::apply_roster_edit;
using quorvel_application::roster_edit::resolve_roster_edit;
using quorvel_application::roster_edit::RosterEditCommand;
using Command = RosterEditCommand;

// Builds the key a resolved lesson event carries: the group, the subject, Monday, and the start at
// hour:minute, where the minute defaults to 0.
RosterSessionKey key(const Uuid& group, const Uuid& subject, std::uint8_t hour, std::uint8_t minute = 0) {
  return RosterSessionKey::Assignment{group, subject, DayOfWeek::Monday, TimeOfDay::hm(hour, minute)};
}
// Builds the key a resolved event carries for a subject of kElective, on Monday at hour:00.
RosterSessionKey elective_key(const Uuid& subject, std::uint8_t hour) {
  return RosterSessionKey::ElectiveSubject{kElective, subject, DayOfWeek::Monday, TimeOfDay::hm(hour, 0)};
}

// The resolved event, or the refusal's text.
std::string outcome(const quorvel_application::roster_edit::EditResult<RosterEditEvent>& resolved) {
  // A success is shown as "ok", so a case that expects a refusal but resolves reports "ok" against
  // the expected text.
  return resolved ? std::string("ok") : resolved.error().display();
}

TEST(ResolveRosterEdit, TurnsRequestsIntoEventsOrTheirRefusals) {
  const School s = school();
  const RosterSolution r = roster();
  // Each case pairs a command with either the event it must resolve to or the exact refusal text.
  // For example, "move a missing session" names a lesson absent from the roster and also the
  // unknown room id(999), yet expects the session text, so the session is looked up before the
  // room.
  const struct {
    const char* what;
    Command command;
    // A string alternative means a refusal is expected.
    std::variant<RosterEditEvent, std::string> expected;
  } cases[] = {
      // Swaps: two different sessions of one slot; the end time plays no part.
      {"swap in one slot",
       Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1B, kPhysics, mon("8:0", "09:00"))},
       RosterEditEvent::RoomsSwapped{key(k1A, kMaths, 8), key(k1B, kPhysics, 8)}},
      {"swap a lesson with an elective subject",
       Command::SwapRooms{lesson(k1A, kPhysics, mon("09:00")), elective(kArt, mon("09:00"))},
       RosterEditEvent::RoomsSwapped{key(k1A, kPhysics, 9), elective_key(kArt, 9)}},
      {"swap with itself",
       Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1A, kMaths, mon("08:00", "x"))},
       std::string("room swap requires two different sessions in the same slot")},
      {"swap across slots", Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1A, kPhysics, mon("09:00"))},
       std::string("room swap requires two different sessions in the same slot")},
      {"swap across days",
       Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1B, kPhysics, at(DayOfWeek::Tuesday, "08:00"))},
       std::string("room swap requires two different sessions in the same slot")},
      {"swap with a missing session",
       Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1B, kMaths, mon("08:00"))},
       std::string("no session found for the given reference")},
      {"swap with an unreadable time",
       Command::SwapRooms{lesson(k1A, kMaths, mon("08:00")), lesson(k1B, kPhysics, mon("8h"))},
       std::string("unparseable time '8h'")},
      // Moves: seconds are not read; the room must exist; its own room is fine.
      {"move", Command::MoveToRoom{lesson(k1A, kMaths, mon("8:00")), kR3},
       RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR3}},
      {"move naming seconds", Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00:30")), kR3},
       RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR3}},
      {"move into its own room", Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), kR1},
       RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR1}},
      {"move an elective subject", Command::MoveToRoom{elective(kArt, mon("09:00")), kR4},
       RosterEditEvent::RoomChanged{elective_key(kArt, 9), kR4}},
      {"move into an unknown room", Command::MoveToRoom{lesson(k1A, kMaths, mon("08:00")), id(999)},
       std::string("room not found")},
      {"move a missing session", Command::MoveToRoom{lesson(k1A, kArt, mon("08:00")), id(999)},
       std::string("no session found for the given reference")},
      {"move an unreadable start", Command::MoveToRoom{lesson(k1A, kMaths, mon("8h")), kR3},
       std::string("unparseable time '8h'")},
      // On call: the whole bell slot, of either kind.
      {"on call", Command::AssignOnCall{mon("08:00"), kAna}, RosterEditEvent::OnCallAssigned{slot(s, kMon8), kAna}},
      {"on call in a break", Command::AssignOnCall{mon("10:00", "10:30"), kBen},
       RosterEditEvent::OnCallAssigned{slot(s, kMonBreak), kBen}},
      {"on call twice", Command::AssignOnCall{mon("08:00"), kCai},
       std::string("teacher is already on call in that slot")},
      {"on call where no slot ends then", Command::AssignOnCall{mon("08:00", "09:00"), kAna},
       std::string("time slot not found in the bell schedule")},
      {"on call with an unreadable end", Command::AssignOnCall{mon("08:00", "nine"), kAna},
       std::string("unparseable time 'nine'")},
      {"off call, end not read", Command::UnassignOnCall{mon("8:00", "whenever"), kCai},
       RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(8, 0), kCai}},
      {"off call of a teacher not on call", Command::UnassignOnCall{mon("08:00"), kAna},
       std::string("teacher is not on call in that slot")},
      {"off call where nobody is", Command::UnassignOnCall{mon("09:00"), kCai},
       std::string("teacher is not on call in that slot")},
      // Complementary activities: the activity first, then the slot.
      {"activity", Command::AssignComplementary{mon("10:00", "10:30"), kBen, kTutoring},
       RosterEditEvent::ComplementaryAssigned{slot(s, kMonBreak), kBen, kTutoring}},
      {"activity twice", Command::AssignComplementary{mon("10:00", "10:30"), kAna, kTutoring},
       std::string("teacher already has that activity in that slot")},
      {"unknown activity", Command::AssignComplementary{mon("8h"), kAna, id(999)},
       std::string("complementary activity not found")},
      {"activity off", Command::UnassignComplementary{mon("10:00", ""), kAna, kTutoring},
       RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Monday, TimeOfDay::hm(10, 0), kAna, kTutoring}},
      {"activity off a teacher without it", Command::UnassignComplementary{mon("10:00"), kBen, kTutoring},
       std::string("no such complementary session for that teacher")},
  };
  // The school and roster are const, so every case resolves against the same unchanged pair.
  for (const auto& c : cases) {
    const auto resolved = resolve_roster_edit(s, r, c.command);
    if (const auto* text = std::get_if<std::string>(&c.expected)) {
      EXPECT_EQ(outcome(resolved), *text) << c.what;
    } else {
      // ASSERT stops before the event is dereferenced, and the message carries the refusal text.
      ASSERT_TRUE(resolved.has_value()) << c.what << ": " << outcome(resolved);
      EXPECT_EQ(*resolved, std::get<RosterEditEvent>(c.expected)) << c.what;
    }
  }
}

// The unassign event carries only the day and start. Removing the bell slot therefore still lets
// kCai, on call at Monday 8:00 in the roster, be taken off, while assigning there now fails.
TEST(ResolveRosterEdit, TakingSomeoneOffCallNeedsNoBellSlot) {
  School s = school();
  must(s.remove_time_slot(kMon8));
  EXPECT_TRUE(resolve_roster_edit(s, roster(), Command::UnassignOnCall{mon("08:00"), kCai}).has_value());
  EXPECT_EQ(outcome(resolve_roster_edit(s, roster(), Command::AssignOnCall{mon("08:00"), kAna})),
            "time slot not found in the bell schedule");
}

// Each event is applied to a fresh roster. The result is compared with a second fresh roster that
// has either the expected change applied or, on a refusal, no change at all.
TEST(ApplyRosterEdit, ChangesTheRosterOrRefusesLeavingItAsItWas) {
  const School s = school();
  using Change = std::function<void(RosterSolution&)>;
  const struct {
    const char* what;
    RosterEditEvent event;
    // A Change is the edit the event should make, written directly on the roster's fields.
    std::variant<Change, std::string> expected;
  } cases[] = {
      {"swap", RosterEditEvent::RoomsSwapped{key(k1A, kMaths, 8), key(k1B, kPhysics, 8)},
       Change([](RosterSolution& r) { std::swap(r.assignments[0].room_id, r.assignments[1].room_id); })},
      {"swap with an elective subject", RosterEditEvent::RoomsSwapped{key(k1A, kPhysics, 9), elective_key(kArt, 9)},
       Change([](RosterSolution& r) {
         // Before the swap the lesson at 9:00 is in kR3 and the elective subject session is in
         // kR1. The swap exchanges them.
         r.assignments[2].room_id = kR1;
         r.elective_sessions[0].subject_sessions[0].room_id = kR3;
       })},
      {"swap with a missing session", RosterEditEvent::RoomsSwapped{key(k1A, kMaths, 8), key(k1B, kMaths, 8)},
       std::string("no session found for the given reference")},
      {"move", RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR3},
       Change([](RosterSolution& r) { r.assignments[0].room_id = kR3; })},
      {"move into its own room", RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR1},
       Change([](RosterSolution&) {})},
      {"move a missing session", RosterEditEvent::RoomChanged{key(k1A, kMaths, 9), kR3},
       std::string("no session found for the given reference")},
      {"on call where nobody is", RosterEditEvent::OnCallAssigned{slot(s, kMon9), kAna},
       Change([&s](RosterSolution& r) {
         // No on-call session exists at kMon9, so applying appends a new one listing only kAna.
         r.on_call_sessions.push_back({slot(s, kMon9), {kAna}});
       })},
      {"on call beside another", RosterEditEvent::OnCallAssigned{slot(s, kMon8), kAna},
       Change([](RosterSolution& r) { r.on_call_sessions[0].teacher_ids.push_back(kAna); })},
      {"on call twice", RosterEditEvent::OnCallAssigned{slot(s, kMon8), kCai},
       std::string("teacher is already on call in that slot")},
      {"the last one off call", RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(8, 0), kCai},
       Change([](RosterSolution& r) { r.on_call_sessions.clear(); })},
      {"off call, not on it", RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(8, 0), kAna},
       std::string("teacher is not on call in that slot")},
      {"off call, nobody on it", RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(9, 0), kCai},
       std::string("teacher is not on call in that slot")},
      {"a second teacher gets a session of the activity",
       RosterEditEvent::ComplementaryAssigned{slot(s, kMonBreak), kBen, kTutoring}, Change([&s](RosterSolution& r) {
         // kBen does not join kAna's Tutoring session at the break. A separate session listing
         // only kBen is appended.
         r.complementary_sessions.push_back({kTutoring, slot(s, kMonBreak), {kBen}});
       })},
      {"activity twice", RosterEditEvent::ComplementaryAssigned{slot(s, kMonBreak), kAna, kTutoring},
       std::string("teacher already has that activity in that slot")},
      {"activity off",
       RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Monday, TimeOfDay::hm(10, 0), kAna, kTutoring},
       Change([](RosterSolution& r) { r.complementary_sessions.clear(); })},
      {"activity off a teacher without it",
       RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Monday, TimeOfDay::hm(10, 0), kBen, kTutoring},
       std::string("no such complementary session for that teacher")},
  };
  for (const auto& c : cases) {
    // A fresh roster per case keeps one case's change from leaking into the next.
    RosterSolution applied = roster();
    const auto result = apply_roster_edit(applied, c.event);
    RosterSolution expected = roster();
    if (const auto* text = std::get_if<std::string>(&c.expected)) {
      ASSERT_FALSE(result.has_value()) << c.what;
      EXPECT_EQ(result.error().display(), *text) << c.what;
    } else {
      ASSERT_TRUE(result.has_value()) << c.what << ": " << result.error().display();
      // The expected change is applied only on success. On a refusal `expected` stays the
      // untouched roster, which proves that a refusal changes nothing.
      std::get<Change>(c.expected)(expected);
    }
    EXPECT_EQ(applied, expected) << c.what;
  }
}

// Unassigning removes every listing of the teacher from the first matching session only. A session
// left empty is dropped, as the single-teacher cases above show.
TEST(ApplyRosterEdit, UnassigningRemovesEveryListingFromTheFirstSessionOnly) {
  const School s = school();
  RosterSolution r = roster();
  // kCai is listed twice in the 8:00 on-call session, with kAna between.
  r.on_call_sessions[0].teacher_ids = {kCai, kAna, kCai};
  // A second Tutoring session at the break, also for kAna, is placed after the one the roster
  // already has.
  r.complementary_sessions.push_back({kTutoring, slot(s, kMonBreak), {kAna}});
  ASSERT_TRUE(apply_roster_edit(r, RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(8, 0), kCai}));
  // Both kCai listings are gone and kAna remains.
  EXPECT_EQ(r.on_call_sessions[0].teacher_ids, std::vector<Uuid>{kAna});
  ASSERT_TRUE(apply_roster_edit(
      r, RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Monday, TimeOfDay::hm(10, 0), kAna, kTutoring}));
  // The first Tutoring session lost its only teacher and was dropped. The second, which also lists
  // kAna, is left untouched.
  ASSERT_EQ(r.complementary_sessions.size(), 1u);
  EXPECT_EQ(r.complementary_sessions[0].teacher_ids, std::vector<Uuid>{kAna});
}

}  // namespace
