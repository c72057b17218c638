// Repairs and snapshots of the relaxations active in a solution, over
// relaxations written by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "optimizer/model/item_labels.hpp"
#include "optimizer/model/repairs.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

namespace repair = quorvel_application::roster::repair;
using kelvane::builder::CpSolverResponse;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::roster::RosterRepair;
using quorvel_application::rostering::RosteringPin;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_optimizer::AvoidanceWatch;
using quorvel_optimizer::BoolVar;
using quorvel_optimizer::collect_repairs;
using quorvel_optimizer::describe_item;
using quorvel_optimizer::IntVar;
using quorvel_optimizer::Relaxation;
using quorvel_optimizer::SessionItem;
using quorvel_optimizer::snapshot_of;
using testing::ElementsAre;
using testing::IsEmpty;

// Tuesday at 09:05, which the expected repairs show as day 1 and the text "09:05".
const RosteringSlot tuesday_905 =
    quorvel_test::class_slot(DayOfWeek::Tuesday, TimeOfDay::hm(9, 5), TimeOfDay::hm(10, 0));

// Each slack or indicator takes the next index and stores its solution value at that position.
struct Solution {
  std::vector<std::int64_t> values;
  IntVar slack(std::int64_t value) {
    values.push_back(value);
    return IntVar(static_cast<std::int32_t>(values.size() - 1));
  }
  // An indicator is a 0/1 slack in the same index space.
  BoolVar indicator(bool value) { return BoolVar{slack(value ? 1 : 0).index}; }
  CpSolverResponse response() const {
    CpSolverResponse r;
    r.set_status(operations_research::sat::FEASIBLE);
    for (std::int64_t v : values) r.add_solution(v);
    return r;
  }
};

// Gives describe_item and the repairs names to show. The elective block has no offered subjects.
struct School {
  quorvel_test::WeekBuilder week;
  Uuid teacher = week.add_teacher("Ana Pla");
  Uuid maths = week.add_subject("Maths");
  Uuid group = week.add_class_group(25, "1A");
  Uuid room = week.add_room(30, {}, "Lab");
  Uuid block = week.add_elective({group}, 2, {}, quorvel_domain::school::BlockPattern::spread(), "Arts");
};

TEST(ItemLabels, NamesOrQuestionMarks) {
  School school;
  const auto& args = school.week.args;
  const Uuid unknown = quorvel_test::id(0, 999);
  // Each part of a class subject falls back to "?" on its own when its id is unknown.
  EXPECT_EQ(describe_item(args, SessionItem::ClassSubject{school.group, school.maths}), "1A/Maths");
  EXPECT_EQ(describe_item(args, SessionItem::ClassSubject{unknown, school.maths}), "?/Maths");
  EXPECT_EQ(describe_item(args, SessionItem::ClassSubject{unknown, unknown}), "?/?");
  EXPECT_EQ(describe_item(args, SessionItem::ElectiveBlock{school.block}), "elective Arts");
  EXPECT_EQ(describe_item(args, SessionItem::ElectiveBlock{unknown}), "elective ?");
}

TEST(CollectRepairs, OneRepairPerActiveRelaxationWithActivityAndRoomTotalsLast) {
  School school;
  Solution s;
  const Uuid activity = quorvel_test::id(0, 500);
  const Uuid ghost = quorvel_test::id(0, 999);
  // Zero slacks and false indicators are skipped, so the met elective and the ghost's teacher
  // block give nothing. The two ActivityHours slacks of 2 add up to 4, and the two double-bookings
  // of 1 add up to 2. Both totals come after the rest, which keep their input order.
  const std::vector<Relaxation> relaxations = {
      Relaxation::ActivityHours{activity, "Library", s.slack(2)},
      Relaxation::Sessions{SessionItem::ClassSubject{school.group, school.maths}, s.slack(1)},
      Relaxation::Sessions{SessionItem::ElectiveBlock{school.block}, s.slack(0)},  // met
      Relaxation::RoomDoubleBooking{school.room, tuesday_905, s.slack(1)},
      Relaxation::OnCallCover{tuesday_905, s.slack(2)},
      Relaxation::RoomPool{tuesday_905, s.slack(1)},
      Relaxation::TeacherBlock{school.teacher, tuesday_905, s.indicator(true)},
      Relaxation::TeacherBlock{ghost, tuesday_905, s.indicator(false)},
      Relaxation::DailyMinimum{ghost, 4, s.slack(1)},
      Relaxation::WeeklyCap{school.teacher, s.slack(3)},
      Relaxation::RoomDoubleBooking{school.room, tuesday_905, s.slack(1)},
      Relaxation::Pin{RosteringPin::ElectiveBlockSlot{school.block, tuesday_905}, s.indicator(true)},
      Relaxation::ActivityHours{activity, "Library", s.slack(2)},
  };
  const std::vector<RosterRepair> repairs = collect_repairs(school.week.args, relaxations, s.response());
  // The ghost teacher of DailyMinimum shows as "?".
  EXPECT_THAT(
      repairs,
      ElementsAre(
          RosterRepair(repair::DropSessions{"1A/Maths", 1, school.group, school.maths, std::nullopt}),
          RosterRepair(repair::AddOnCallCover{1, "09:05", 2}), RosterRepair(repair::AddRooms{1, "09:05", 1}),
          RosterRepair(repair::UnblockTeacherSlot{"Ana Pla", 1, "09:05", school.teacher}),
          RosterRepair(repair::EaseDailyMinimum{"?", 4, 1}), RosterRepair(repair::RaiseWeeklyCap{"Ana Pla", 3}),
          RosterRepair(repair::UnpinSlot{"elective Arts", 1, "09:05", std::nullopt, std::nullopt, school.block}),
          RosterRepair(repair::CompleteActivity{"Library", 4, activity}),
          RosterRepair(repair::AddRoomCapacity{"Lab", 2, school.room})));
}

TEST(CollectRepairs, NothingActiveNothingToRepair) {
  School school;
  Solution s;
  // A zero slack and a false pin indicator are both inactive.
  const std::vector<Relaxation> relaxations = {
      Relaxation::Sessions{SessionItem::ClassSubject{school.group, school.maths}, s.slack(0)},
      Relaxation::Pin{RosteringPin::Session{school.group, school.maths, tuesday_905}, s.indicator(false)}};
  EXPECT_THAT(collect_repairs(school.week.args, relaxations, s.response()), IsEmpty());
}

TEST(SnapshotOf, CountsWhatEachFamilyKeeps) {
  School school;
  Solution s;
  const std::vector<Relaxation> relaxations = {
      Relaxation::Sessions{SessionItem::ClassSubject{school.group, school.maths}, s.slack(2)},
      Relaxation::Sessions{SessionItem::ElectiveBlock{school.block}, s.slack(1)},
      Relaxation::TeacherBlock{school.teacher, tuesday_905, s.indicator(true)},
      Relaxation::TeacherBlock{school.teacher, tuesday_905, s.indicator(false)},
      Relaxation::WeeklyCap{school.teacher, s.slack(0)},
      Relaxation::DailyMinimum{school.teacher, 0, s.slack(1)},
      Relaxation::OnCallCover{tuesday_905, s.slack(0)},
      Relaxation::OnCallCover{tuesday_905, s.slack(1)},
      Relaxation::ActivityHours{school.teacher, "Library", s.slack(0)},
      Relaxation::RoomPool{tuesday_905, s.slack(1)},
      Relaxation::RoomDoubleBooking{school.room, tuesday_905, s.slack(0)},
  };
  // Three watches: one with a true indicator, one all false and one empty.
  const std::vector<AvoidanceWatch> watches = {{{s.indicator(false), s.indicator(true)}}, {{s.indicator(false)}}, {{}}};
  const auto snapshot = snapshot_of(relaxations, watches, 20, s.response(), 7.25);
  // The 17 is the 20 sessions passed in, less the 2 and 1 dropped by the two Sessions relaxations.
  EXPECT_EQ(snapshot, (RosterActivity::ElasticSnapshot{7.25, 17, 20, 1, 2, 2, 3, 1, 1, 0, 1, 1, 2, 1, 1, 1, 2, 0, 0}));
  // More dropped than the total passed in: none placed.
  EXPECT_EQ(snapshot_of(relaxations, watches, 2, s.response(), 0).sessions_placed, 0u);
}

}  // namespace
