// The warnings of a manual roster edit, in their order, as the interface
// receives them.

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "application/roster_edit/roster_edit_warnings.hpp"
#include "edit_week.hpp"
#include "json_text.hpp"

namespace {

using namespace edit_week;
using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster_edit::validate_roster_edit;
using quorvel_service_test::compact;

// Builds the key of a class group's lesson on Monday at a whole hour. For example, key(k1A,
// kMaths, 8) names 1A's Maths session at Monday 08:00, which is the usual target of the room cases
// below.
RosterSessionKey key(const Uuid& group, const Uuid& subject, std::uint8_t hour) {
  return RosterSessionKey::Assignment{group, subject, DayOfWeek::Monday, TimeOfDay::hm(hour, 0)};
}

// Identifiers in the expected texts.
std::string t(const Uuid& id) { return id.to_string(); }

// Each case validates one event against a roster and compares the compact JSON of the warnings as
// text. The test therefore fixes the order of the warnings and also the alphabetical order of keys
// inside params, such as capacity, classGroupId, students.
TEST(RosterEditWarnings, ComeInTheirOrderWithSortedParameters) {
  School s = school();
  // Ben's Tuesday 08:00 is Blocked and Ana's is only Strong, so the two on-call cases at kTue8
  // below show that only the blocked level yields ROSTER_EDIT_TEACHER_SLOT_BLOCKED.
  must(s.set_teacher_slot_avoidance(kBen, kTue8, TeacherSlotAvoidanceLevel::Blocked));
  must(s.set_teacher_slot_avoidance(kAna, kTue8, TeacherSlotAvoidanceLevel::Strong));
  // A separate roster, used only by the cases whose last field points to it; every other case
  // validates against a fresh roster().
  RosterSolution busy_slots = roster();
  // Two on call where two are required; Ana's activity in two slots.
  busy_slots.on_call_sessions.push_back({slot(s, kMon9), {kAna, kBen}});
  // Ana's tutoring at Tuesday 08:00 is the second slot of the activity, so assigning it again at
  // Monday 09:00 counts assigned 3 against weeklyHours 2.
  busy_slots.complementary_sessions.push_back({kTutoring, slot(s, kTue8), {kAna}});

  // The warnings field holds the exact expected compact JSON; "[]" means the edit raises nothing.
  const struct {
    const char* what;
    RosterEditEvent event;
    std::string warnings;
    // Null means the case is checked against the plain roster() rather than busy_slots.
    const RosterSolution* roster = nullptr;
  } cases[] = {
      {"into a small room reserved for others and taken", RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR2},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_ROOM_RESERVED","entityId":"{0}","params":{{"subjectId":"{1}"}}}},)"
           R"({{"code":"ROSTER_EDIT_ROOM_TOO_SMALL","entityId":"{0}","params":{{"capacity":20,"classGroupId":"{2}","students":32}}}},)"
           R"({{"code":"ROSTER_EDIT_ROOM_OCCUPIED","entityId":"{0}","params":{{}}}}])",
           t(kR2), t(kMaths), t(k1A))},
      {"students equal to the capacity", RosterEditEvent::RoomChanged{key(k1A, kPhysics, 9), kR4},
       fmt::format(R"([{{"code":"ROSTER_EDIT_ROOM_RESERVED","entityId":"{}","params":{{"subjectId":"{}"}}}}])", t(kR4),
                   t(kPhysics))},
      {"into its own room", RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), kR1},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_ROOM_TOO_SMALL","entityId":"{}","params":{{"capacity":30,"classGroupId":"{}","students":32}}}}])",
           t(kR1), t(k1A))},
      {"into a free generic room", RosterEditEvent::RoomChanged{key(k1B, kPhysics, 8), kR3}, "[]"},
      {"into a room an elective subject uses", RosterEditEvent::RoomChanged{key(k1A, kPhysics, 9), kR1},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_ROOM_TOO_SMALL","entityId":"{0}","params":{{"capacity":30,"classGroupId":"{1}","students":32}}}},)"
           R"({{"code":"ROSTER_EDIT_ROOM_OCCUPIED","entityId":"{0}","params":{{}}}}])",
           t(kR1), t(k1A))},
      {"an elective subject is never too many",
       RosterEditEvent::RoomChanged{
           RosterSessionKey::ElectiveSubject{kElective, kArt, DayOfWeek::Monday, TimeOfDay::hm(9, 0)}, kR2},
       fmt::format(R"([{{"code":"ROSTER_EDIT_ROOM_RESERVED","entityId":"{}","params":{{"subjectId":"{}"}}}}])", t(kR2),
                   t(kArt))},
      {"an unknown room", RosterEditEvent::RoomChanged{key(k1A, kMaths, 8), id(999)}, "[]"},
      {"a swap checks each session against the other's room and never occupation",
       RosterEditEvent::RoomsSwapped{key(k1A, kMaths, 8), key(k1B, kPhysics, 8)},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_ROOM_RESERVED","entityId":"{0}","params":{{"subjectId":"{1}"}}}},)"
           R"({{"code":"ROSTER_EDIT_ROOM_TOO_SMALL","entityId":"{0}","params":{{"capacity":20,"classGroupId":"{2}","students":32}}}}])",
           t(kR2), t(kMaths), t(k1A))},
      {"a teaching teacher, one more than the slot needs", RosterEditEvent::OnCallAssigned{slot(s, kMon8), kAna},
       fmt::format(R"([{{"code":"ROSTER_EDIT_TEACHER_BUSY","entityId":"{}","params":{{}}}},)"
                   R"({{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{{"assigned":2,"required":1}}}}])",
                   t(kAna))},
      {"a teacher without on-call duties", RosterEditEvent::OnCallAssigned{slot(s, kMon9), kBen},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_TEACHER_BUSY","entityId":"{0}","params":{{}}}},)"
           R"({{"code":"ROSTER_EDIT_ON_CALL_OVER_TARGET","entityId":"{0}","params":{{"assigned":1,"target":0}}}}])",
           t(kBen))},
      {"a blocked slot that needs nobody", RosterEditEvent::OnCallAssigned{slot(s, kTue8), kBen},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_TEACHER_SLOT_BLOCKED","entityId":"{0}","params":{{}}}},)"
           R"({{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{{"assigned":1,"required":0}}}},)"
           R"({{"code":"ROSTER_EDIT_ON_CALL_OVER_TARGET","entityId":"{0}","params":{{"assigned":1,"target":0}}}}])",
           t(kBen))},
      {"only a blocked avoidance warns", RosterEditEvent::OnCallAssigned{slot(s, kTue8), kAna},
       fmt::format(R"([{{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{{"assigned":1,"required":0}}}}])")},
      {"the last teacher off a slot that needs one",
       RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(8, 0), kCai},
       R"([{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_BELOW","params":{"assigned":0,"required":1}}])"},
      {"one of two off a slot that needs two",
       RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, TimeOfDay::hm(9, 0), kAna},
       R"([{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_BELOW","params":{"assigned":1,"required":2}}])", &busy_slots},
      {"an activity beside an on-call duty", RosterEditEvent::ComplementaryAssigned{slot(s, kMon8), kCai, kTutoring},
       fmt::format(R"([{{"code":"ROSTER_EDIT_TEACHER_BUSY","entityId":"{}","params":{{}}}}])", t(kCai))},
      {"an activity within its hours", RosterEditEvent::ComplementaryAssigned{slot(s, kMon9), kAna, kTutoring}, "[]"},
      {"an activity a third time in a week of two hours, beside an on-call duty",
       RosterEditEvent::ComplementaryAssigned{slot(s, kMon9), kAna, kTutoring},
       fmt::format(
           R"([{{"code":"ROSTER_EDIT_TEACHER_BUSY","entityId":"{1}","params":{{}}}},)"
           R"({{"code":"ROSTER_EDIT_COMPLEMENTARY_OVER_HOURS","entityId":"{0}","params":{{"assigned":3,"teacherId":"{1}","weeklyHours":2}}}}])",
           t(kTutoring), t(kAna)),
       &busy_slots},
      {"taking an activity off never warns",
       RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Monday, TimeOfDay::hm(10, 0), kAna, kTutoring}, "[]"},
  };
  // The case's description is streamed after each expectation, so a failure names the case that
  // broke.
  for (const auto& c : cases) {
    // The conditional yields a temporary that the reference keeps alive for the body, so each case
    // starts from its own roster.
    const RosterSolution& before = c.roster != nullptr ? *c.roster : roster();
    // compact turns the warning list into one-line JSON, making the comparison exact down to
    // spacing and key order.
    EXPECT_EQ(compact(validate_roster_edit(s, before, c.event)), c.warnings) << c.what;
  }
}

// Over-target checks count only the duties that fall in the slot's turn, against the teacher's
// target for that turn.
TEST(RosterEditWarnings, OnCallTargetsCountTheSlotsTurnOnly) {
  School s = school();
  // Tuesday 08:00 becomes a morning slot. With Cai's Monday morning duty plus this one, the
  // morning count is 2 against a target of 1. Coverage shows assigned 1, required 0, because that
  // slot needs nobody.
  must(s.set_time_slot_turn(kTue8, kMorning));
  // Cai: one morning duty, already on call on Monday morning.
  const RosterEditEvent again = RosterEditEvent::OnCallAssigned{slot(s, kTue8), kCai};
  EXPECT_EQ(compact(validate_roster_edit(s, roster(), again)),
            fmt::format(
                R"([{{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{{"assigned":1,"required":0}}}},)"
                R"({{"code":"ROSTER_EDIT_ON_CALL_OVER_TARGET","entityId":"{}","params":{{"assigned":2,"target":1}}}}])",
                t(kCai)));
  // Without a turn the target is the teacher's total and every duty counts.
  must(s.set_teacher_turn_on_call(kCai, kMorning, 2));
  must(s.set_time_slot_turn(kTue8, std::nullopt));
  // The event is built again here because slot(s, kTue8) now reflects the slot without a turn.
  EXPECT_EQ(compact(validate_roster_edit(s, roster(), RosterEditEvent::OnCallAssigned{slot(s, kTue8), kCai})),
            R"([{"code":"ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED","params":{"assigned":1,"required":0}}])");
}

}  // namespace
