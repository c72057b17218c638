// The construction of a week that hints the main pass: on small schools
// CP-SAT confirms that what it placed breaks no hard rule of the model and
// keeps the rooms, Blocked slots and pins the construction keeps, and that
// the completed hint is a solution; on the generated schools it places
// every session, and where a complete week exists it constructs one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kelvane/ffi/solver.hpp"
#include "model_view.hpp"
#include "optimizer/construction/hint_completion.hpp"
#include "optimizer/construction/week_construction.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/variable_walks.hpp"
#include "quorvel_test/rostering_input.hpp"
#include "quorvel_test/school_files.hpp"

namespace {

using namespace quorvel_test;
using kelvane::builder::CpModelBuilder;
using quorvel_optimizer::ConstructedWeek;
using quorvel_optimizer::ElasticModel;
using quorvel_optimizer::Relaxation;

constexpr DayOfWeek kDays[] = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                               DayOfWeek::Friday};

std::vector<std::vector<RosteringSlot>> add_days(WeekBuilder& week, int count, int slots,
                                                 std::optional<int> break_after = std::nullopt) {
  std::vector<std::vector<RosteringSlot>> days;
  for (int d = 0; d < count; ++d) days.push_back(week.add_day(kDays[d], slots, break_after));
  return days;
}

struct Case {
  std::string name;
  std::function<WeeklyRosteringArgs()> school;
  std::uint32_t placed;  // sessions the construction places
};

// Two groups with `weekly` lessons each from one teacher, over `days` days
// of `slots` slots.
WeeklyRosteringArgs shared_teacher(int days, int slots, std::int32_t weekly) {
  WeekBuilder w;
  add_days(w, days, slots);
  w.add_room(30);
  w.add_room(30);
  const Uuid teacher = w.add_teacher();
  const Uuid maths = w.add_subject();
  for (int g = 0; g < 2; ++g) w.require(w.add_class_group(), maths, teacher, weekly);
  return w.args;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  all.push_back({"two groups share a teacher over three days", [] { return shared_teacher(3, 2, 3); }, 6});
  all.push_back({"more lessons than their teacher has slots", [] { return shared_teacher(3, 1, 2); }, 3});
  all.push_back(
      {"double and single lessons share one lab",
       [] {
         WeekBuilder w;
         add_days(w, 3, 3);
         const Uuid science = w.add_subject("Science");
         w.add_room(32, {science}, "Lab");
         w.add_room(30);
         for (int g = 0; g < 2; ++g) {
           w.require(w.add_class_group(), science, w.add_teacher(), 3, BlockPattern::fixed_blocks({2, 1}, {1}));
         }
         return w.args;
       },
       6});
  all.push_back({"only one generic room seats the larger groups",
                 [] {
                   WeekBuilder w;
                   add_days(w, 2, 1);
                   w.add_room(30);
                   w.add_room(20);
                   const Uuid maths = w.add_subject();
                   for (int students : {25, 25, 15}) w.require(w.add_class_group(students), maths, w.add_teacher(), 2);
                   return w.args;
                 },
                 4});
  all.push_back({"an elective block of two groups, one option in its own room, one group blocked once",
                 [] {
                   WeekBuilder w;
                   const auto days = add_days(w, 2, 3);
                   const Uuid physics = w.add_subject("Physics");
                   const Uuid art = w.add_subject("Art");
                   const Uuid maths = w.add_subject("Maths");
                   w.add_room(32, {physics}, "Lab");
                   w.add_room(30);
                   w.add_room(30);
                   const Uuid first = w.add_class_group();
                   const Uuid second = w.add_class_group();
                   w.block(first, days[0][0]);
                   const Uuid maths_teacher = w.add_teacher();
                   w.require(first, maths, maths_teacher, 2);
                   w.require(second, maths, maths_teacher, 2);
                   w.add_elective({first, second}, 2, {{physics, w.add_teacher()}, {art, w.add_teacher()}});
                   return w.args;
                 },
                 6});
  all.push_back({"simultaneous lessons, and lessons that follow others without crossing a break",
                 [] {
                   WeekBuilder w;
                   add_days(w, 2, 3, 1);
                   for (int r = 0; r < 3; ++r) w.add_room(30);
                   const Uuid english = w.add_subject("English");
                   const Uuid history = w.add_subject("History");
                   const Uuid maths = w.add_subject("Maths");
                   const Uuid first = w.add_class_group();
                   w.require(first, english, w.add_teacher(), 2);
                   w.require(first, history, w.add_teacher(), 2);
                   w.add_follows(follows(first, english), follows(first, history), false);
                   const Uuid second = w.add_class_group();
                   const Uuid third = w.add_class_group();
                   w.require(second, maths, w.add_teacher(), 2);
                   w.require(third, maths, w.add_teacher(), 2);
                   w.add_simultaneous({simultaneous(second, maths), simultaneous(third, maths)});
                   return w.args;
                 },
                 8});
  all.push_back({"a pin holds and a teacher's Blocked slot stays free",
                 [] {
                   WeekBuilder w;
                   const auto days = add_days(w, 2, 2);
                   w.add_room(30);
                   const Uuid maths = w.add_subject("Maths");
                   const Uuid science = w.add_subject("Science");
                   const Uuid group = w.add_class_group();
                   const Uuid teacher = w.add_teacher();
                   w.avoid(teacher, days[1][0], TeacherSlotAvoidanceLevel::Blocked);
                   w.require(group, maths, teacher, 2);
                   w.require(group, science, w.add_teacher(), 2);
                   w.pin_session(group, maths, days[0][1]);
                   return w.args;
                 },
                 4});
  all.push_back({"on-call duty and an activity around the lessons",
                 [] {
                   WeekBuilder w;
                   const Uuid turn = w.add_turn();
                   w.add_day(DayOfWeek::Monday, 3, 2);
                   w.add_day(DayOfWeek::Tuesday, 3, 2);
                   for (RosteringSlot& slot : w.args.slots) slot = with_turn(slot, turn, 1);
                   w.add_room(30);
                   std::vector<Uuid> teachers;
                   for (int t = 0; t < 3; ++t) teachers.push_back(w.add_teacher());
                   for (auto& teacher : w.args.teachers) teacher.on_call_by_turn[turn] = 2;
                   w.require(w.add_class_group(), w.add_subject(), teachers[0], 2);
                   w.add_activity(1, {teachers[1], teachers[2]}, ComplementaryScheduling::Together);
                   return w.args;
                 },
                 2});
  return all;
}

struct Built {
  ElasticModel elastic;
  ConstructedWeek week;
};

Built build_and_construct(const WeeklyRosteringArgs& args) {
  auto elastic = quorvel_optimizer::build_elastic_model(args, false, {});
  EXPECT_TRUE(elastic.has_value());
  elastic->model.minimize(elastic->penalty);
  ConstructedWeek week =
      quorvel_optimizer::construct_week(args, elastic->variables, elastic->model.model().variables_size());
  return {std::move(*elastic), std::move(week)};
}

// The relaxations the construction never needs: it keeps rooms, Blocked
// slots and pins as if they were hard.
bool kept_by_construction(const Relaxation& relaxation) {
  return std::holds_alternative<Relaxation::RoomDoubleBooking>(relaxation.variant) ||
         std::holds_alternative<Relaxation::RoomPool>(relaxation.variant) ||
         std::holds_alternative<Relaxation::TeacherBlock>(relaxation.variant) ||
         std::holds_alternative<Relaxation::Pin>(relaxation.variant);
}

std::vector<std::int32_t> placement_variables(const quorvel_optimizer::Variables& variables) {
  std::vector<std::int32_t> vars;
  quorvel_optimizer::for_each_placement_variable(variables,
                                                 [&](kelvane::builder::BoolVar var) { vars.push_back(var.index); });
  return vars;
}

void fix(CpModelBuilder& model, std::int32_t var, std::int64_t value) {
  model.add_linear_constraint(kelvane::builder::IntVar(var), kelvane::builder::ClosedInterval{value, value});
}

TEST(WeekConstruction, PlacesWhatFitsWithoutBreakingARuleOfTheModel) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const WeeklyRosteringArgs args = c.school();
    Built built = build_and_construct(args);
    EXPECT_EQ(built.week.sessions_placed, c.placed);

    // With every placement variable held where the construction put it,
    // the model still has a solution, and the cheapest one bends nothing
    // the construction keeps.
    CpModelBuilder held = built.elastic.model;
    for (std::int32_t var : placement_variables(built.elastic.variables)) {
      fix(held, var, built.week.placed[static_cast<std::size_t>(var)] ? 1 : 0);
    }
    const auto response = model_view::minimise(held, built.elastic.penalty);
    ASSERT_TRUE(model_view::is_solution(response)) << response.status();
    std::int64_t dropped = 0;
    for (const Relaxation& relaxation : built.elastic.relaxations) {
      EXPECT_FALSE(kept_by_construction(relaxation) && relaxation.is_active(response));
      if (const auto* sessions = std::get_if<Relaxation::Sessions>(&relaxation.variant)) {
        dropped += sessions->slack.solution_value(response);
      }
    }
    EXPECT_EQ(dropped, static_cast<std::int64_t>(built.week.sessions_wanted - built.week.sessions_placed));
  }
}

TEST(WeekConstruction, ItsHintIsACompleteSolutionOfTheModel) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Built built = build_and_construct(c.school());
    CpModelBuilder hinted = built.elastic.model;
    ASSERT_TRUE(quorvel_optimizer::hint_constructed_week(hinted, built.elastic.variables, built.week));
    const auto& hint = hinted.model().solution_hint();
    ASSERT_EQ(hint.vars_size(), hinted.model().variables_size());
    // Every variable held at its hinted value: CP-SAT agrees it is a solution.
    CpModelBuilder held = built.elastic.model;
    for (int k = 0; k < hint.vars_size(); ++k) fix(held, hint.vars(k), hint.values(k));
    EXPECT_TRUE(model_view::is_solution(model_view::minimise(held, built.elastic.penalty)));
  }
}

// The hint of a generated school, read back: what each relaxation's
// variable is hinted with.
std::int64_t hinted(const CpModelBuilder& model, std::int32_t var) {
  const auto& hint = model.model().solution_hint();
  for (int k = 0; k < hint.vars_size(); ++k) {
    if (hint.vars(k) == var) return hint.values(k);
  }
  ADD_FAILURE() << "variable " << var << " has no hint";
  return -1;
}

// A real school's file, read as the program reads a stored school. The
// test keeps its own copy of the benchmark school, so that it runs wherever
// the repository is checked out alone.
WeeklyRosteringArgs real_school(const std::string& file) {
  auto args = rostering_args_of_file(std::filesystem::path(QUORVEL_TEST_FIXTURES) / file);
  EXPECT_TRUE(args.has_value()) << args.error();
  return args.value_or(WeeklyRosteringArgs{});
}

// On the generated schools and the real one the construction places every
// session; where a complete week exists (planted behind the school, found
// by the solver on the generated schools, or by another timetabler on the
// real one), the constructed week is one,
// no rule bent, which CP-SAT confirms with every variable held at its hinted
// value (no search is left to it). Elsewhere it still keeps what it keeps
// as hard.
TEST(WeekConstruction, PlacesEverySessionOfTheGeneratedAndRealSchools) {
  struct School {
    std::string name;
    WeeklyRosteringArgs args;
    bool has_complete_week = false;
  };
  for (const School& school : std::vector<School>{
           {"a real secondary school whose class groups are taught in every slot and whose teachers meet in "
            "eighteen meetings",
            real_school("secondary-school.json"), true},
           {"generated school of 10 groups", generated_school(10), true},
           {"generated school of 30 groups, whose department meets together", generated_school(30), true},
           {"generated school of 60 groups", generated_school(60), true},
           {"elective-heavy school whose teachers cannot keep the daily minimum",
            generated_elective_school(ElectiveSchoolMinimum::TwoEveryDay)},
           {"elective-heavy school", generated_elective_school(), true},
           {"secondary school of class halves and small blocks", generated_secondary_school(), true}}) {
    SCOPED_TRACE(school.name);
    Built built = build_and_construct(school.args);
    EXPECT_EQ(built.week.sessions_placed, built.week.sessions_wanted);
    CpModelBuilder model = built.elastic.model;
    ASSERT_TRUE(quorvel_optimizer::hint_constructed_week(model, built.elastic.variables, built.week));
    for (const Relaxation& relaxation : built.elastic.relaxations) {
      if (school.has_complete_week || kept_by_construction(relaxation) ||
          std::holds_alternative<Relaxation::Sessions>(relaxation.variant)) {
        EXPECT_EQ(hinted(model, relaxation.variable().index), 0) << relaxation.variant.index();
      }
    }
    if (!school.has_complete_week) continue;
    const auto& hint = model.model().solution_hint();
    CpModelBuilder held = built.elastic.model;
    for (int k = 0; k < hint.vars_size(); ++k) fix(held, hint.vars(k), hint.values(k));
    const auto response = model_view::minimise(held, built.elastic.penalty);
    ASSERT_TRUE(model_view::is_solution(response)) << response.status();
    EXPECT_EQ(response.objective_value(), 0.0);
  }
}

// An hour of a meeting is made free of its teachers' lessons after they are
// placed, and the meeting takes that hour; where no hour can be made free
// without losing a lesson, the lessons keep every slot and the hour is
// missing.
TEST(WeekConstruction, KeepsMeetingsTheirHoursWhereNoLessonIsLost) {
  struct MeetingCase {
    std::string name;
    std::function<WeeklyRosteringArgs()> school;
    std::uint32_t placed;
    std::int64_t hours_missing;
  };
  const std::vector<MeetingCase> meeting_cases = {
      {"the meeting's two teachers teach the class group in both slots of the day",
       [] {
         WeekBuilder w;
         add_days(w, 1, 2);
         w.add_room(30);
         const Uuid first = w.add_teacher();
         const Uuid second = w.add_teacher();
         const Uuid group = w.add_class_group();
         w.require(group, w.add_subject(), first, 1);
         w.require(group, w.add_subject(), second, 1);
         w.add_activity(1, {first, second}, ComplementaryScheduling::Together);
         return w.args;
       },
       2, 1},
      {"two meetings share a teacher, and the second can meet only in the first slot, where slot order would "
       "put the first",
       [] {
         WeekBuilder w;
         add_days(w, 1, 2);
         w.add_room(30);
         const Uuid shared = w.add_teacher();
         const Uuid head = w.add_teacher();
         const Uuid tutor = w.add_teacher();
         w.require(w.add_class_group(), w.add_subject(), tutor, 1);
         w.add_activity(1, {shared, head}, ComplementaryScheduling::Together);
         w.add_activity(1, {shared, tutor}, ComplementaryScheduling::Together);
         return w.args;
       },
       1, 0},
  };
  for (const MeetingCase& c : meeting_cases) {
    SCOPED_TRACE(c.name);
    Built built = build_and_construct(c.school());
    EXPECT_EQ(built.week.sessions_placed, c.placed);
    CpModelBuilder model = built.elastic.model;
    ASSERT_TRUE(quorvel_optimizer::hint_constructed_week(model, built.elastic.variables, built.week));
    std::int64_t missing = 0;
    for (const Relaxation& relaxation : built.elastic.relaxations) {
      if (const auto* hours = std::get_if<Relaxation::ActivityHours>(&relaxation.variant)) {
        missing += hinted(model, hours->slack.index);
      }
    }
    EXPECT_EQ(missing, c.hours_missing);
  }
}

// Two teachers who owe one duty each in the turn of Monday's first slot,
// which requires one of them on call, and one other slot without a turn.
WeekBuilder cover_in_first_slot() {
  WeekBuilder w;
  const Uuid turn = w.add_turn();
  const auto monday = w.add_day(DayOfWeek::Monday, 2);
  w.args.slots[0] = with_turn(w.args.slots[0], turn, 1);
  w.add_room(30);
  w.add_room(30);
  for (int t = 0; t < 2; ++t) w.add_teacher();
  for (auto& teacher : w.args.teachers) teacher.on_call_by_turn[turn] = 1;
  (void)monday;
  return w;
}

TEST(WeekConstruction, LeavesEachSlotTheTeachersItsOnCallCoverNeeds) {
  const std::vector<Case> cover_cases = {
      {"each teacher's lesson could take the covered slot",
       [] {
         WeekBuilder w = cover_in_first_slot();
         const Uuid maths = w.add_subject();
         for (const Uuid teacher : {w.args.teachers[0].id, w.args.teachers[1].id}) {
           w.require(w.add_class_group(), maths, teacher, 1);
         }
         return w.args;
       },
       2},
      {"an activity of both teachers could take the covered slot",
       [] {
         WeekBuilder w = cover_in_first_slot();
         w.add_activity(1, {w.args.teachers[0].id, w.args.teachers[1].id}, ComplementaryScheduling::Together);
         return w.args;
       },
       0},
      {"both slots covered, though the teacher free in both could take the first",
       [] {
         WeekBuilder w = cover_in_first_slot();
         w.args.slots[1] = with_turn(w.args.slots[1], *w.args.slots[0].turn_id, 1);
         const Uuid group = w.add_class_group();
         const Uuid maths = w.add_subject();
         w.require(group, maths, w.args.teachers[1].id, 1);
         w.pin_session(group, maths, w.args.slots[1]);
         return w.args;
       },
       1},
  };
  for (const Case& c : cover_cases) {
    SCOPED_TRACE(c.name);
    Built built = build_and_construct(c.school());
    EXPECT_EQ(built.week.sessions_placed, c.placed);
    CpModelBuilder model = built.elastic.model;
    ASSERT_TRUE(quorvel_optimizer::hint_constructed_week(model, built.elastic.variables, built.week));
    for (const Relaxation& relaxation : built.elastic.relaxations) {
      EXPECT_EQ(hinted(model, relaxation.variable().index), 0) << relaxation.variant.index();
    }
  }
}

// Each of four teachers gives one lesson to each of two groups in a week of
// two days of two slots, and must teach on both days: a teacher's second
// lesson goes to the day the first left free, where nothing stands in its
// way.
TEST(WeekConstruction, SpreadsATeachersLessonsToMeetTheDailyMinimum) {
  WeekBuilder w;
  add_days(w, 2, 2);
  for (int r = 0; r < 8; ++r) w.add_room(30);
  const Uuid subject = w.add_subject();
  for (int t = 0; t < 4; ++t) {
    const Uuid teacher = w.add_teacher();
    for (int g = 0; g < 2; ++g) w.require(w.add_class_group(), subject, teacher, 1);
  }
  w.args.objectives.min_daily_teaching_slots = {true, 1};
  Built built = build_and_construct(w.args);
  EXPECT_EQ(built.week.sessions_placed, 8u);
  CpModelBuilder model = built.elastic.model;
  ASSERT_TRUE(quorvel_optimizer::hint_constructed_week(model, built.elastic.variables, built.week));
  for (const Relaxation& relaxation : built.elastic.relaxations) {
    if (std::holds_alternative<Relaxation::DailyMinimum>(relaxation.variant)) {
      EXPECT_EQ(hinted(model, relaxation.variable().index), 0);
    }
  }
}

TEST(HintCompletion, FollowsTheConstraintsAndTheObjectiveFromTheGivenValues) {
  CpModelBuilder model;
  const auto x = model.new_bool_var();
  const auto y = model.new_bool_var();
  const auto slack = model.new_int_var(0, 3);
  const auto free = model.new_bool_var();
  model.add_le(x, y);  // y follows x
  // x + y + slack >= 3: the slack makes up what is missing.
  kelvane::builder::LinearExpr total = x;
  total += y;
  total += slack;
  model.add_linear_constraint(total, kelvane::builder::ClosedInterval{3, 10});
  kelvane::builder::LinearExpr objective = slack;
  objective += free * -1;  // free is worth having
  model.minimize(objective);
  const auto values = quorvel_optimizer::construction::complete_assignment(model.model(), {1, std::nullopt});
  ASSERT_TRUE(values.has_value());
  EXPECT_THAT(*values, ::testing::ElementsAre(1, 1, 1, 1));

  // Given values that break a constraint have no completion.
  EXPECT_EQ(quorvel_optimizer::construction::complete_assignment(model.model(), {1, 0}), std::nullopt);
}

}  // namespace
