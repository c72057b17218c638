// The roster of a solved week: status, figures, and which room each placed
// session gets. The placement variables are written by hand here, so each
// case shows exactly the sessions it is about.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "optimizer/model/extract_solution.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosteredElectiveSubjectSession;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_optimizer::BoolVar;
using quorvel_optimizer::ClassSessionVariable;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::ElectiveBlockVariables;
using quorvel_optimizer::ElectiveSubjectVariable;
using quorvel_optimizer::extract_solution;
using quorvel_optimizer::GenericRoom;
using quorvel_optimizer::RoomChoice;
using quorvel_optimizer::Variables;
using quorvel_test::id;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Two consecutive Monday class slots. lesson() places sessions in monday_9 unless told otherwise,
// so by default the sessions of a test compete for the same slot.
const RosteringSlot monday_9 = quorvel_test::class_slot(DayOfWeek::Monday, TimeOfDay::hm(9, 0), TimeOfDay::hm(10, 0));
const RosteringSlot monday_10 = quorvel_test::class_slot(DayOfWeek::Monday, TimeOfDay::hm(10, 0), TimeOfDay::hm(11, 0));

// Variables written by hand, each with its value in the solution.
struct Week {
  // The tests fill this directly. Each BoolVar in it indexes into values below.
  Variables variables;
  // values[i] is the solution value of variable i, so the order of the var() calls fixes the
  // indices.
  std::vector<std::int64_t> values;

  // Each call makes a fresh variable, even for a value seen before: after two earlier calls the
  // next one returns index 2 and stores its 0 or 1 at values[2].
  BoolVar var(bool value) {
    values.push_back(value ? 1 : 0);
    return BoolVar{static_cast<std::int32_t>(values.size() - 1)};
  }
  // A class session of group n (n students) with subject n + 100.
  void lesson(std::uint64_t group, RoomChoice room, bool placed = true, RosteringSlot slot = monday_9) {
    // A session built with placed false stays in the variables but solves to 0, so
    // extract_solution must leave it out of the roster.
    variables.class_sessions.push_back(
        ClassSessionVariable{slot, room, id(0, group), id(0, group + 100), id(0, 900), var(placed), std::nullopt, {}});
  }
  void room(std::uint64_t n, std::int32_t capacity) {
    variables.generic_rooms.push_back(GenericRoom{id(0, n), capacity});
  }
  // The objective, bound and wall time are the same for every status, so the first test can check
  // that they reach the metadata even when no sessions do.
  CpSolverResponse solved(operations_research::sat::CpSolverStatus status = operations_research::sat::FEASIBLE) const {
    CpSolverResponse response;
    response.set_status(status);
    response.set_objective_value(250000);
    response.set_best_objective_bound(200000);
    response.set_wall_time(3.5);
    // The solution lists the values in variable order, and extract_solution reads each variable by
    // its index into it.
    for (std::int64_t value : values) response.add_solution(value);
    return response;
  }
};

// A pooled session carries only a student count, while a dedicated one names its room.
RoomChoice pooled(std::uint32_t students) { return RoomChoice::Pooled{students}; }
RoomChoice dedicated(std::uint64_t room) { return RoomChoice::Dedicated{id(0, room)}; }

// group id -> room id of the emitted assignments
std::vector<std::pair<Uuid, Uuid>> rooms_of(const quorvel_application::roster::RosterSolution& roster) {
  // Kept in assignment order, so ElementsAre can check that order and UnorderedElementsAre can
  // ignore it.
  std::vector<std::pair<Uuid, Uuid>> rooms;
  for (const RosteredAssignment& a : roster.assignments) rooms.emplace_back(a.class_group_id, a.room_id);
  return rooms;
}

std::pair<Uuid, Uuid> seated(std::uint64_t group, std::uint64_t room) { return {id(0, group), id(0, room)}; }

TEST(ExtractSolution, StatusAndFiguresWithoutSessionsUnlessSolved) {
  Week week;
  week.lesson(30, dedicated(1));
  // Only OPTIMAL and FEASIBLE yield the one placed lesson. MODEL_INVALID is reported as Unknown,
  // the same as UNKNOWN.
  const struct {
    operations_research::sat::CpSolverStatus solver;
    RosterCalculationStatus status;
    bool sessions;
  } cases[] = {
      {operations_research::sat::OPTIMAL, RosterCalculationStatus::Optimal, true},
      {operations_research::sat::FEASIBLE, RosterCalculationStatus::Feasible, true},
      {operations_research::sat::INFEASIBLE, RosterCalculationStatus::Infeasible, false},
      {operations_research::sat::UNKNOWN, RosterCalculationStatus::Unknown, false},
      {operations_research::sat::MODEL_INVALID, RosterCalculationStatus::Unknown, false},
  };
  for (const auto& c : cases) {
    // The last two arguments come back unchanged as the ideal and worst objectives.
    const auto roster = extract_solution(week.solved(c.solver), week.variables, 1550, 9900);
    EXPECT_EQ(roster.metadata.status, c.status);
    EXPECT_EQ(roster.metadata.objective_value, 250000);
    EXPECT_EQ(roster.metadata.best_objective_bound, 200000);
    EXPECT_EQ(roster.metadata.elapsed_secs, 3.5);
    EXPECT_EQ(roster.metadata.ideal_objective, 1550);
    EXPECT_EQ(roster.metadata.worst_objective, 9900);
    EXPECT_EQ(roster.assignments.size(), c.sessions ? 1u : 0u);
    // extract_solution sets neither a version nor any repairs here.
    EXPECT_FALSE(roster.version);
    EXPECT_THAT(roster.repairs, IsEmpty());
  }
}

TEST(ExtractSolution, PooledSessionsAreSeatedLargestFirstAndTheRestIsLeftOut) {
  struct Case {
    std::vector<std::uint32_t> groups;  // students, also the group's number
    std::vector<std::pair<std::uint64_t, std::int32_t>> rooms;
    std::vector<std::pair<Uuid, Uuid>> seats;
  };
  // The expected seats pair sessions and rooms both by size, largest first. In the first case 30
  // takes the 35-seat room, 25 the 28-seat one, and 20 is left out. In the second case 30 takes
  // the 40-seat room and 20 the 25-seat one, whatever their input order.
  const std::vector<Case> cases = {
      {{30, 25, 20}, {{2, 35}, {1, 28}}, {seated(30, 2), seated(25, 1)}},
      {{20, 30}, {{3, 40}, {4, 25}}, {seated(20, 4), seated(30, 3)}},
      // The 30 is refused by the 20-seat room, which the 10 then takes.
      {{30, 10}, {{5, 20}, {6, 15}}, {seated(10, 5)}},
  };
  for (const Case& c : cases) {
    Week week;
    // pooled(students) asks for exactly the seats of a group of that size.
    for (std::uint32_t students : c.groups) week.lesson(students, pooled(students));
    for (const auto& [id, capacity] : c.rooms) week.room(id, capacity);
    EXPECT_THAT(rooms_of(extract_solution(week.solved(), week.variables, 0, 0)),
                testing::UnorderedElementsAreArray(c.seats));
  }
}

TEST(ExtractSolution, APreferredRoomIsGrantedOnlyWhenTheOthersStillFit) {
  Week fits;
  fits.lesson(30, pooled(30));
  fits.lesson(20, pooled(20));
  fits.room(1, 40);
  fits.room(2, 30);
  // Group 20 asks for the 40-seat room. Granting it still leaves the 30-seat room for the group of
  // 30, so the preference and the fit both hold.
  fits.variables.preferred_rooms.emplace(id(0, 20), id(0, 1));
  EXPECT_THAT(rooms_of(extract_solution(fits.solved(), fits.variables, 0, 0)),
              UnorderedElementsAre(seated(30, 2), seated(20, 1)));

  // The copy keeps the sessions and the preference, so only the room sizes differ between the two
  // checks.
  Week crowded = fits;
  crowded.variables.generic_rooms = {GenericRoom{id(0, 1), 40}, GenericRoom{id(0, 2), 25}};
  // The 30 would not fit the 25-seat room: the 20 goes through the greedy pass.
  EXPECT_THAT(rooms_of(extract_solution(crowded.solved(), crowded.variables, 0, 0)),
              UnorderedElementsAre(seated(30, 1), seated(20, 2)));
}

TEST(ExtractSolution, ADedicatedRoomGoesToTheFirstSessionInTheSlotAndClassSessionsComeFirst) {
  Week week;
  // Lessons 1 and 2 share monday_9 and room 50, so only lesson 1 keeps the room. Lesson 3 is alone
  // in monday_10 and gets it. Lesson 4 is not placed.
  week.lesson(1, dedicated(50));
  week.lesson(2, dedicated(50));
  week.lesson(3, dedicated(50), true, monday_10);
  week.lesson(4, dedicated(50), false);
  ElectiveBlockVariables block;
  block.block_id = id(0, 70);
  block.slot_vars = {{monday_9, week.var(true)}};
  // Subject 71 wants room 50, which lesson 1 already holds in monday_9, so only the pooled subject
  // 72 survives, seated in the one generic room.
  block.subject_vars = {
      ElectiveSubjectVariable{monday_9, dedicated(50), id(0, 71), id(0, 81), week.var(true), std::nullopt, {}},
      ElectiveSubjectVariable{monday_9, pooled(0), id(0, 72), id(0, 82), week.var(true), std::nullopt, {}}};
  week.variables.elective_blocks.push_back(block);
  week.room(60, 10);  // elective subjects need no seats

  const auto roster = extract_solution(week.solved(), week.variables, 0, 0);
  // Class sessions keep their variable order in the assignments, and the elective subjects add
  // none here.
  EXPECT_THAT(rooms_of(roster), ElementsAre(seated(1, 50), seated(3, 50)));
  ASSERT_EQ(roster.elective_sessions.size(), 1u);
  EXPECT_THAT(roster.elective_sessions[0].subject_sessions,
              ElementsAre(RosteredElectiveSubjectSession{id(0, 72), id(0, 82), std::nullopt, id(0, 60)}));
}

TEST(ExtractSolution, AMeetingWhoseSubjectsAllFailedIsKeptWithoutSubjects) {
  Week week;
  ElectiveBlockVariables block;
  block.block_id = id(0, 70);
  block.class_group_ids = {id(0, 1), id(0, 2)};
  // Only the monday_9 slot variable is true, so exactly one meeting comes out, at that slot.
  block.slot_vars = {{monday_9, week.var(true)}, {monday_10, week.var(false)}};
  block.subject_vars = {
      ElectiveSubjectVariable{monday_9, pooled(0), id(0, 71), id(0, 81), week.var(false), std::nullopt, {}}};
  week.variables.elective_blocks.push_back(block);
  const auto roster = extract_solution(week.solved(), week.variables, 0, 0);
  ASSERT_EQ(roster.elective_sessions.size(), 1u);
  EXPECT_EQ(roster.elective_sessions[0].slot, monday_9);
  EXPECT_EQ(roster.elective_sessions[0].participating_class_group_ids, block.class_group_ids);
  EXPECT_THAT(roster.elective_sessions[0].subject_sessions, IsEmpty());
}

TEST(ExtractSolution, DutiesAndActivitiesAreGroupedBySlot) {
  using quorvel_optimizer::ComplementaryVariable;
  using quorvel_optimizer::OnCallVariable;
  Week week;
  const Uuid a = id(0, 1);
  const Uuid b = id(0, 2);
  // a and b are both on call only at monday_9, so one on-call session holds both of them, in
  // variable order.
  week.variables.on_call_sessions = {OnCallVariable{monday_9, a, week.var(true)},
                                     OnCallVariable{monday_10, a, week.var(false)},
                                     OnCallVariable{monday_9, b, week.var(true)}};
  // The Independent activity 40 has a at both slots and b at monday_10, which gives one session
  // per slot listing the teachers whose value is true. The Together activity 41 is on only at
  // monday_10, where it lists all its teachers.
  week.variables.complementary = {
      ComplementaryVariable::Independent{
          id(0, 40),
          {{a, {{monday_9, week.var(true)}, {monday_10, week.var(true)}}}, {b, {{monday_10, week.var(true)}}}},
          2},
      ComplementaryVariable::Together{
          id(0, 41), {a, b}, {{monday_9, week.var(false)}, {monday_10, week.var(true)}}, 1}};
  const auto roster = extract_solution(week.solved(), week.variables, 0, 0);
  ASSERT_EQ(roster.on_call_sessions.size(), 1u);
  EXPECT_EQ(roster.on_call_sessions[0].slot, monday_9);
  EXPECT_THAT(roster.on_call_sessions[0].teacher_ids, ElementsAre(a, b));
  using quorvel_application::roster::RosteredComplementarySession;
  EXPECT_THAT(roster.complementary_sessions,
              UnorderedElementsAre(RosteredComplementarySession{id(0, 40), monday_9, {a}},
                                   RosteredComplementarySession{id(0, 40), monday_10, {a, b}},
                                   RosteredComplementarySession{id(0, 41), monday_10, {a, b}}));
}

}  // namespace
