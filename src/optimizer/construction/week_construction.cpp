/*
 * Builds a whole week to use as the solver's hint. construct_week turns the arguments into a
 * placement problem and places lessons by search. It then marks the model variables the placed
 * runs set, plus those lessons' presences, places duties around the lessons' meeting hours, and
 * counts sessions. hint_constructed_week passes the placement values to an assignment completion
 * and hints either the completed model or the placement variables alone.
 */
#include "optimizer/construction/week_construction.hpp"

#include <algorithm>

#include "application/rostering/count_sessions.hpp"
#include "optimizer/construction/duty_placement.hpp"
#include "optimizer/construction/hint_completion.hpp"
#include "optimizer/construction/lesson_search.hpp"
#include "optimizer/construction/placement_problem.hpp"
#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer {

namespace {

using construction::PlacedRun;
using construction::PlacementProblem;

// Absent variables and indices outside the vector are ignored, so variables past variable_count
// are never marked.
void choose(std::vector<bool>& placed, const std::optional<BoolVar>& var) {
  if (var && var->index >= 0 && static_cast<std::size_t>(var->index) < placed.size()) {
    placed[static_cast<std::size_t>(var->index)] = true;
  }
}

// Every variable a placed run sets: per slot, each block member's block
// variable and, for each lesson, the variable of its room choice.
void mark_runs(const PlacementProblem& problem, const std::vector<PlacedRun>& runs, std::vector<bool>& placed,
               std::vector<int>& sessions_of_member) {
  for (const PlacedRun& run : runs) {
    const auto& item = problem.items[static_cast<std::size_t>(run.item)];
    std::size_t lessons = 0;
    // lessons counts the needs over all members, which is the row width of run.choices. lesson
    // then steps through the members' needs in order: with two members of 2 and 1 needs, position
    // 1's third lesson reads choices[1*3+2], that is choices[5].
    for (int m : item.members) lessons += problem.members[static_cast<std::size_t>(m)].needs.size();
    for (std::size_t q = 0; q < run.slots.size(); ++q) {
      const int slot = run.slots[q];
      std::size_t lesson = 0;
      for (int m : item.members) {
        const auto& member = problem.members[static_cast<std::size_t>(m)];
        if (member.is_block) choose(placed, member.block_vars[static_cast<std::size_t>(slot)]);
        for (const auto& need : member.needs) {
          choose(placed, need.var(slot, run.choices[q * lessons + lesson]));
          ++lesson;
        }
        // Each slot of the run counts one session for every member of the item.
        ++sessions_of_member[static_cast<std::size_t>(m)];
      }
    }
  }
}

// A placed lesson's presence: the occupancy index, which the duties are
// placed around, reads lessons by it.
void mark_presences(const Variables& variables, std::vector<bool>& placed) {
  const auto mark = [&](const auto& lesson) {
    const auto v = static_cast<std::size_t>(lesson.var.index);
    // A presence is set only when its lesson's variable was placed, so this must follow mark_runs.
    if (v < placed.size() && placed[v]) choose(placed, lesson.presence);
  };
  for (const ClassSessionVariable& session : variables.class_sessions) mark(session);
  for (const ElectiveBlockVariables& block : variables.elective_blocks) {
    for (const ElectiveSubjectVariable& subject : block.subject_vars) mark(subject);
  }
}

}  // namespace

ConstructedWeek construct_week(const WeeklyRosteringArgs& args, const Variables& variables, int variable_count) {
  const PlacementProblem problem = construction::placement_problem(args, variables);
  const construction::LessonWeek lessons = construction::place_lessons(problem);
  ConstructedWeek week;
  // A negative count gives an empty vector, and choose then marks nothing.
  week.placed.assign(static_cast<std::size_t>(std::max(variable_count, 0)), false);
  std::vector<int> sessions_of_member(problem.members.size(), 0);
  mark_runs(problem, lessons.runs, week.placed, sessions_of_member);
  mark_presences(variables, week.placed);
  std::vector<construction::KeptHour> kept;
  for (const auto& [meeting, slot] : lessons.meeting_hours) {
    kept.push_back({problem.meetings[static_cast<std::size_t>(meeting)].activity,
                    problem.slots[static_cast<std::size_t>(slot)]});
  }
  // Duties come last and get week.placed, which by then holds the placed lessons and their
  // presences.
  construction::place_duties(args, variables, kept, week.placed);
  for (std::size_t m = 0; m < problem.members.size(); ++m) {
    // Per member, sessions beyond the wanted count add nothing: 4 placed of 3 wanted counts as 3.
    week.sessions_placed += static_cast<std::uint32_t>(std::min(sessions_of_member[m], problem.members[m].wanted));
  }
  week.sessions_wanted = quorvel_application::rostering::count_sessions(args);
  return week;
}

bool hint_constructed_week(CpModelBuilder& model, const Variables& variables, const ConstructedWeek& week) {
  const auto count = static_cast<std::size_t>(model.model().variables_size());
  std::vector<std::optional<std::int64_t>> given(count);
  for_each_placement_variable(variables, [&](BoolVar var) {
    const auto v = static_cast<std::size_t>(var.index);
    // Placement variables beyond week.placed are given 0. Other variables stay unset for the
    // completion to fill.
    if (v < count) given[v] = v < week.placed.size() && week.placed[v] ? 1 : 0;
  });
  if (const auto values = construction::complete_assignment(model.model(), given)) {
    for (std::size_t v = 0; v < count; ++v) model.add_hint(IntVar(static_cast<std::int32_t>(v)), (*values)[v]);
    return true;
  }
  // Without a completion, only the given values are hinted, and the function reports the hint as
  // incomplete.
  for (std::size_t v = 0; v < count; ++v) {
    if (given[v]) model.add_hint(IntVar(static_cast<std::int32_t>(v)), *given[v]);
  }
  return false;
}

}  // namespace quorvel_optimizer
