// Warm-start hints from a saved roster, and the reference figures of a week.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "optimizer/model/objective_reference.hpp"
#include "optimizer/model/soft_objectives.hpp"
#include "optimizer/model/warm_start.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosteredComplementarySession;
using quorvel_application::roster::RosteredElectiveSession;
using quorvel_application::roster::RosteredElectiveSubjectSession;
using quorvel_application::roster::RosteredOnCallSession;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_optimizer::apply_warm_start_hints;
using quorvel_optimizer::BoolVar;
using quorvel_optimizer::ClassSessionVariable;
using quorvel_optimizer::ComplementaryVariable;
using quorvel_optimizer::CpModelBuilder;
using quorvel_optimizer::ElectiveBlockVariables;
using quorvel_optimizer::ElectiveSubjectVariable;
using quorvel_optimizer::objective_reference;
using quorvel_optimizer::ObjectiveReference;
using quorvel_optimizer::OnCallVariable;
using quorvel_optimizer::RoomChoice;
using quorvel_optimizer::Variables;
using quorvel_test::id;
using testing::ElementsAre;
using testing::IsEmpty;

// Two adjacent one-hour class slots on Monday; saved entries are matched to variables by slot
// among other things.
const RosteringSlot monday_9 = quorvel_test::class_slot(DayOfWeek::Monday, TimeOfDay::hm(9, 0), TimeOfDay::hm(10, 0));
const RosteringSlot monday_10 = quorvel_test::class_slot(DayOfWeek::Monday, TimeOfDay::hm(10, 0), TimeOfDay::hm(11, 0));

// Ids the tests compare against; other_teacher differs from teacher, so a saved entry taught by it
// finds no variable.
const Uuid group = id(0, 1);
const Uuid maths = id(0, 2);
const Uuid teacher = id(0, 3);
const Uuid other_teacher = id(0, 4);
const Uuid lab = id(0, 5);
const Uuid block_id = id(0, 6);
const Uuid activity = id(0, 7);

// Reads the model's solution hint back as (variable index, value) pairs in the order they were
// added, so ElementsAre checks the order of hinting as well as the values.
std::vector<std::pair<std::int32_t, std::int64_t>> hints(const CpModelBuilder& model) {
  std::vector<std::pair<std::int32_t, std::int64_t>> out;
  const auto& hint = model.model().solution_hint();
  for (int k = 0; k < hint.vars_size(); ++k) out.emplace_back(hint.vars(k), hint.values(k));
  return out;
}

// model hands out the bool vars, variables holds the ones the hints may reach, and saved starts as
// a default RosterSolution that each test fills or leaves empty.
struct WarmStart : testing::Test {
  CpModelBuilder model;
  Variables variables;
  RosterSolution saved;

  // Adds one class-session variable for group, maths and teacher with the given room choice and
  // slot, and returns its bool var so expectations can name its index.
  BoolVar lesson(RoomChoice room, RosteringSlot slot = monday_9) {
    const BoolVar var = model.new_bool_var();
    variables.class_sessions.push_back(ClassSessionVariable{slot, room, group, maths, teacher, var, std::nullopt, {}});
    return var;
  }
};

// Four variables: pooled and lab at 9, pooled and lab at 10. The lab lesson at 9 matches its
// dedicated choice, so pooled at 9 stays unhinted. Room id(0, 99) at 10 matches no dedicated
// choice and falls to pooled at 10. The third entry matches nothing.
TEST_F(WarmStart, ASavedLessonHintsItsRoomOrThePooledChoiceOrTheFirst) {
  lesson(RoomChoice::Pooled{25});
  const BoolVar in_lab = lesson(RoomChoice::Dedicated{lab});
  const BoolVar pooled_at_10 = lesson(RoomChoice::Pooled{25}, monday_10);
  lesson(RoomChoice::Dedicated{lab}, monday_10);
  saved.assignments = {RosteredAssignment{group, maths, teacher, std::nullopt, lab, monday_9},
                       // Its dedicated room is gone: the pooled choice of the slot.
                       RosteredAssignment{group, maths, teacher, std::nullopt, id(0, 99), monday_10},
                       // Taught by someone else now: no variable matches.
                       RosteredAssignment{group, maths, other_teacher, std::nullopt, lab, monday_9}};
  apply_warm_start_hints(model, variables, saved);
  // Only matched variables get a hint, always 1; the unmatched ones get no hint at all, not a 0.
  EXPECT_THAT(hints(model), ElementsAre(std::pair{in_lab.index, 1}, std::pair{pooled_at_10.index, 1}));
}

TEST_F(WarmStart, MeetingsDutiesAndActivitiesAreHintedWhereTheyStillMatch) {
  ElectiveBlockVariables block;
  block.block_id = block_id;
  // One meeting variable per block slot; the saved meeting at monday_10 picks the second.
  block.slot_vars = {{monday_9, model.new_bool_var()}, {monday_10, model.new_bool_var()}};
  block.subject_vars = {
      ElectiveSubjectVariable{
          monday_10, RoomChoice::Dedicated{lab}, maths, teacher, model.new_bool_var(), std::nullopt, {}},
      ElectiveSubjectVariable{
          monday_10, RoomChoice::Pooled{0}, maths, teacher, model.new_bool_var(), std::nullopt, {}}};
  variables.elective_blocks.push_back(block);
  const BoolVar duty = model.new_bool_var();
  variables.on_call_sessions = {OnCallVariable{monday_9, teacher, duty}};
  const BoolVar own_hour = model.new_bool_var();
  const BoolVar together = model.new_bool_var();
  variables.complementary = {
      ComplementaryVariable::Independent{activity, {{teacher, {{monday_10, own_hour}}}, {other_teacher, {}}}, 1},
      ComplementaryVariable::Together{id(0, 8), {teacher}, {{monday_9, together}}, 1}};

  saved.elective_sessions = {RosteredElectiveSession{
      block_id, monday_10, {}, {RosteredElectiveSubjectSession{maths, teacher, std::nullopt, lab}}}};
  // The duty lists two teachers, but only teacher has a variable at monday_9, so one hint follows.
  saved.on_call_sessions = {RosteredOnCallSession{monday_9, {other_teacher, teacher}}};
  // Independent activities are hinted per teacher: teacher's hour at 10 matches, while
  // other_teacher has no slots. id(0, 77) has no variable at all.
  saved.complementary_sessions = {RosteredComplementarySession{activity, monday_10, {teacher, other_teacher}},
                                  RosteredComplementarySession{id(0, 8), monday_9, {teacher}},
                                  RosteredComplementarySession{id(0, 77), monday_9, {teacher}}};
  apply_warm_start_hints(model, variables, saved);
  // Hints come in the order blocks, on-call duties, activities; the pooled subject choice stays
  // unhinted because the saved room is the lab.
  EXPECT_THAT(hints(model),
              ElementsAre(std::pair{block.slot_vars[1].var.index, 1}, std::pair{block.subject_vars[0].var.index, 1},
                          std::pair{duty.index, 1}, std::pair{own_hour.index, 1}, std::pair{together.index, 1}));
}

// A block's one subject with one room choice meets through the block's own
// variable: the saved meeting hints it once.
TEST_F(WarmStart, ASubjectThatIsItsBlocksOwnVariableIsHintedOnce) {
  ElectiveBlockVariables block;
  block.block_id = block_id;
  const BoolVar meets = model.new_bool_var();
  block.slot_vars = {{monday_9, meets}};
  block.subject_vars = {
      ElectiveSubjectVariable{monday_9, RoomChoice::Pooled{0}, maths, teacher, meets, std::nullopt, {}}};
  variables.elective_blocks.push_back(block);
  // Room id(0, 99) is no dedicated choice, so the pooled choice, which is the block's own variable
  // meets, is the one the meeting reaches.
  saved.elective_sessions = {RosteredElectiveSession{
      block_id, monday_9, {}, {RosteredElectiveSubjectSession{maths, teacher, std::nullopt, id(0, 99)}}}};
  apply_warm_start_hints(model, variables, saved);
  EXPECT_THAT(hints(model), ElementsAre(std::pair{meets.index, 1}));
}

// With nothing saved, no variable is matched and the hint stays empty.
TEST_F(WarmStart, ANewRosterHintsNothing) {
  lesson(RoomChoice::Pooled{25});
  apply_warm_start_hints(model, variables, saved);
  EXPECT_THAT(hints(model), IsEmpty());
}

// Five days of six class slots and one teacher with seven lessons.
quorvel_test::WeekBuilder seven_lessons_week() {
  quorvel_test::WeekBuilder week;
  std::vector<RosteringSlot> monday;
  for (DayOfWeek day :
       {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday}) {
    // monday keeps the slots returned for the first day of the loop, Monday, and feeds the
    // avoidances below.
    const auto slots = week.add_day(day, 6, 3);
    if (monday.empty()) monday = slots;
  }
  const Uuid ana = week.add_teacher();
  const Uuid g = week.add_class_group();
  week.require(g, week.add_subject(), ana, 7);
  // One avoidance of each level, on Monday's first three slots.
  week.avoid(ana, monday[0], TeacherSlotAvoidanceLevel::Soft);
  week.avoid(ana, monday[1], TeacherSlotAvoidanceLevel::Strong);
  week.avoid(ana, monday[2], TeacherSlotAvoidanceLevel::Blocked);
  return week;
}

// Without avoidances and switches the reference is zero; each switch adds a term, and 1550 = 2 x
// 775, 4650 = 6 x 775 and 5250 = 7 x 750 follow from the weights checked in the next test.
TEST(ObjectiveReference, FromTheSwitchesTheLoadsAndTheAvoidances) {
  auto week = seven_lessons_week();
  auto& objectives = week.args.objectives;
  objectives.compact_teacher_days.enabled = false;
  objectives.compact_group_days.enabled = false;
  objectives.balance_teacher_load.enabled = false;
  // 2300 is the soft plus the strong avoidance weight; the Blocked avoidance adds nothing, and the
  // best stays 0.
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{0, 2300}));
  week.args.teacher_slot_avoidances.clear();
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{0, 0}));

  objectives.balance_teacher_load.enabled = true;
  // Seven lessons over five days peak at two at best (ceil(7/5)) and at six, a full day, at worst.
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{1550, 4650}));
  objectives.compact_teacher_days.enabled = true;
  // Compacting a teacher's days adds only to the worst, 750 for each of the seven lessons.
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{1550, 4650 + 5250}));
  objectives.compact_group_days.enabled = true;
  // The one group takes the same seven lessons, so group compaction adds another 5250.
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{1550, 4650 + 5250 + 5250}));
}

// The reference prices each term with the weight the model gives it, so a
// changed weight moves both.
TEST(ObjectiveReference, PricesEachTermWithTheModelsWeight) {
  using namespace quorvel_optimizer;
  auto week = seven_lessons_week();
  auto& objectives = week.args.objectives;
  objectives.compact_teacher_days.enabled = false;
  objectives.compact_group_days.enabled = false;
  objectives.balance_teacher_load.enabled = false;
  // Blocked has no weight in the sum; only Soft and Strong enter the worst.
  EXPECT_EQ(objective_reference(week.args).worst, soft_avoidance_weight + strong_avoidance_weight);
  week.args.teacher_slot_avoidances.clear();
  objectives.balance_teacher_load.enabled = true;
  const ObjectiveReference balanced = objective_reference(week.args);
  objectives.compact_teacher_days.enabled = true;
  const ObjectiveReference compact = objective_reference(week.args);
  // Seven lessons over the week's days: the ideal peak of two, the worst of
  // six; compact days cost each lesson once.
  EXPECT_EQ(balanced, (ObjectiveReference{2.0 * daily_load_weight, 6.0 * daily_load_weight}));
  // The difference here is 5250, so compact_days_weight is 750 per lesson.
  EXPECT_EQ(compact.worst - balanced.worst, 7.0 * compact_days_weight);
}

// With one day there is no spread to balance, so switching balance on adds nothing, while compact
// teacher days still price each of the four lessons at 750 in the worst.
TEST(ObjectiveReference, AOneDayWeekHasNoBalanceTerms) {
  quorvel_test::WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 6);
  const Uuid ana = week.add_teacher();
  week.require(week.add_class_group(), week.add_subject(), ana, 4);
  week.args.objectives.balance_teacher_load.enabled = true;
  week.args.objectives.compact_teacher_days.enabled = true;
  week.args.objectives.compact_group_days.enabled = false;
  EXPECT_EQ(objective_reference(week.args), (ObjectiveReference{0, 4 * 750}));
}

}  // namespace
