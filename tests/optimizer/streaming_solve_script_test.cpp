// The streaming solve over scripted sessions and a virtual clock: how the
// time limit is divided, which passes run, what is sent in which order, and
// how a cancel at each moment ends the run. The models are real (built from
// small weeks); only the solver's answers are scripted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/warm_start.hpp"
#include "optimizer/run/streaming_solve.hpp"
#include "quorvel_test/rostering_input.hpp"
#include "solve_fakes.hpp"

namespace {

using operations_research::sat::CpSolverStatus;
using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::RosterProof;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_optimizer::build_elastic_model;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::ElasticModel;
using quorvel_optimizer::Relaxation;
using quorvel_optimizer::solve_elastic_streaming;
using quorvel_optimizer::SolverProblem;
using solve_fakes::Script;
using solve_fakes::ScriptedSession;
using solve_fakes::ScriptedSolver;
using testing::ElementsAre;
using testing::IsEmpty;

// What one solve does: it finds one solution 0.1 s in (unless none), then
// runs `seconds` (its whole time limit when absent, 1 s without a limit) and
// ends with `status`.
// A session stopped before it starts ends at once with UNKNOWN.
struct Phase {
  std::optional<double> seconds_;
  CpSolverStatus status_ = operations_research::sat::FEASIBLE;
  double objective_ = 0;
  double bound_ = 0;
  std::vector<std::int32_t> true_vars_;  // set to 1 in the solution
  std::function<void(ScriptedSession&)> during_;

  Phase seconds(double value) const {
    return with([&](Phase& p) { p.seconds_ = value; });
  }
  Phase status(CpSolverStatus value) const {
    return with([&](Phase& p) { p.status_ = value; });
  }
  Phase objective(double value) const {
    return with([&](Phase& p) { p.objective_ = value; });
  }
  Phase bound(double value) const {
    return with([&](Phase& p) { p.bound_ = value; });
  }
  Phase true_vars(std::vector<std::int32_t> vars) const {
    return with([&](Phase& p) { p.true_vars_ = vars; });
  }
  Phase during(std::function<void(ScriptedSession&)> action) const {
    return with([&](Phase& p) { p.during_ = action; });
  }

 private:
  template <typename F>
  Phase with(F change) const {
    Phase copy = *this;
    change(copy);
    return copy;
  }
};

Script phase(Phase p) {
  return [p](ScriptedSession& s, const quorvel_optimizer::SolutionConsumer& consume) {
    if (s.stop_requested()) return solve_fakes::response(0.0, 0, 0, operations_research::sat::UNKNOWN);
    const double start = s.clock().now();
    const double limit = s.parameters().has_max_time_in_seconds() ? s.parameters().max_time_in_seconds() : 1.0;
    const double seconds = p.seconds_.value_or(limit);
    CpSolverResponse r = solve_fakes::response(seconds, p.objective_, p.bound_, p.status_);
    const bool solved =
        p.status_ == operations_research::sat::OPTIMAL || p.status_ == operations_research::sat::FEASIBLE;
    if (solved) {
      for (int k = 0; k < s.model().variables_size(); ++k) r.add_solution(0);
      for (std::int32_t var : p.true_vars_) r.set_solution(var, 1);
      s.clock().advance_to(start + 0.1);
      CpSolverResponse found = r;
      found.set_wall_time(0.1);
      consume(found);
    }
    if (p.during_) p.during_(s);
    s.clock().advance_to(start + seconds);
    return r;
  };
}

// Kinds of the messages in the order sent, with their elapsed times.
struct Messages {
  std::vector<std::string> lines;
  std::vector<RosterActivity> activities;
  ProgressSink progress = [this](const RosterProgress& p) {
    lines.push_back("progress " + std::to_string(p.solution_index));
  };
  ActivitySink activity = [this](const RosterActivity& a) {
    activities.push_back(a);
    std::visit(
        [this](const auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, RosterActivity::ElasticSnapshot>) {
            lines.push_back("snapshot");
          } else if constexpr (std::is_same_v<M, RosterActivity::RepairSuggested>) {
            lines.push_back("repair");
          } else if constexpr (std::is_same_v<M, RosterActivity::ProofFound>) {
            lines.push_back(m.proof == RosterProof::RuleMustBend ? "ruleMustBend" : "sessionMustDrop");
          } else if constexpr (std::is_same_v<M, RosterActivity::RosterFound>) {
            lines.push_back("rosterFound " + std::to_string(m.iteration));
          } else {
            lines.push_back("other");
          }
        },
        a.variant);
  };
};

// One day of four class slots, a group with one requirement and an
// elective block, each of two lessons.
struct SmallWeek {
  quorvel_test::WeekBuilder week;
  Uuid block;

  SmallWeek() {
    week.add_day(DayOfWeek::Monday, 4);
    const Uuid group = week.add_class_group();
    week.add_room(30);
    week.require(group, week.add_subject(), week.add_teacher(), 2);
    block = week.add_elective({group}, 2, {{week.add_subject(), week.add_teacher()}});
  }
  // The main model, built as the run builds it (same input, same numbering).
  ElasticModel main_model() const { return *build_elastic_model(week.args, false, {}); }
  std::int32_t first_meeting_var() const { return main_model().variables.elective_blocks[0].slot_vars[0].var.index; }
};

struct ScriptedRun {
  ScriptedSolver solver;
  Messages messages;
  CancelFlag cancel;
  std::optional<std::string> problem;

  explicit ScriptedRun(std::vector<Script> scripts) : solver(std::move(scripts)) {}
  RosterSolution solve(const WeeklyRosteringArgs& args, std::optional<double> limit) {
    auto result =
        solve_elastic_streaming(args, limit, cancel, nullptr, messages.progress, messages.activity, solver.runtime());
    EXPECT_TRUE(result.has_value());
    if (!result) return RosterSolution{};
    problem = result->solver_problem;
    return std::move(result->roster);
  }
  std::vector<std::optional<double>> limits() const {
    std::vector<std::optional<double>> out;
    for (const auto& session : solver.sessions()) {
      const auto& p = session->parameters();
      out.push_back(p.has_max_time_in_seconds() ? std::optional(p.max_time_in_seconds()) : std::nullopt);
    }
    return out;
  }
};

// A run whose solver could not work says why, unless the run was stopped and
// its host was only ended for going silent past its deadline, as a search
// slow to honour the stop is: that run answers as a stopped run does.
TEST(StreamingSolveOutcome, SaysWhyTheSolverCouldNotWorkUnlessAStoppedHostWasOnlyLate) {
  SmallWeek school;
  const SolverProblem died{"the solver host ended before answering (killed by signal 9)"};
  const SolverProblem late{
      "the solver host did not answer the stop within 5 s of beginning its search and was ended (killed by signal 15)",
      true};
  const struct {
    const char* name;
    std::size_t failing;  // 0: the day probe, 1: the main pass
    SolverProblem problem;
    bool stopped;  // the run is stopped as the failing session solves
    std::optional<std::string> reported;
  } cases[] = {
      {"the main pass's host died", 1, died, false, died.text},
      {"the main pass's host was ended, the run not stopped", 1, late, false, late.text},
      {"the main pass's host was ended after a stop", 1, late, true, std::nullopt},
      {"the main pass's host died after a stop", 1, died, true, died.text},
      {"the probe's host was ended after a stop", 0, late, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ScriptedRun> run;
    const Phase failing =
        Phase().seconds(0.0).status(operations_research::sat::UNKNOWN).during([&](ScriptedSession& s) {
          s.set_problem(c.problem);
          if (c.stopped) run->cancel.cancel();
        });
    run.emplace(c.failing == 0 ? std::vector<Script>{phase(failing), phase(Phase())}
                               : std::vector<Script>{phase(Phase()), phase(failing)});
    const RosterSolution roster = run->solve(school.week.args, 10.0);
    EXPECT_EQ(run->problem, c.reported);
    if (c.failing == 1 || c.stopped) {
      EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Unknown);
      EXPECT_TRUE(roster.assignments.empty());
    }
  }

  ScriptedRun healthy({phase(Phase()), phase(Phase())});
  healthy.solve(school.week.args, 10.0);
  EXPECT_EQ(healthy.problem, std::nullopt);
}

TEST(StreamingSolveBudgets, TenSecondsSpentByProbeAndMainPassLeaveNoLaterPass) {
  SmallWeek school;
  ScriptedRun run({phase(Phase()), phase(Phase())});
  const RosterSolution roster = run.solve(school.week.args, 10.0);
  EXPECT_THAT(run.limits(), ElementsAre(2.0, 6.0));
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Feasible);
}

TEST(StreamingSolveBudgets, TenSecondsWithAMainPassProvedInOneSecondLeaveTheRestToTheSoftPass) {
  SmallWeek school;
  ScriptedRun run(
      {phase(Phase()), phase(Phase().seconds(1.0).status(operations_research::sat::OPTIMAL)), phase(Phase())});
  const RosterSolution roster = run.solve(school.week.args, 10.0);
  EXPECT_THAT(run.limits(), ElementsAre(2.0, 6.0, 7.0));
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Feasible);  // the soft pass's
}

TEST(StreamingSolveBudgets, SixtySecondsGiveThePinPassHalfOfWhatRemainsWhenTheMainSolutionNeedsRepairs) {
  SmallWeek school;
  const std::vector<std::int32_t> meeting = {school.first_meeting_var()};
  ScriptedRun run({phase(Phase()), phase(Phase().objective(200000).true_vars(meeting)),
                   phase(Phase().objective(200000).true_vars(meeting)), phase(Phase())});
  run.solve(school.week.args, 60.0);
  EXPECT_THAT(run.limits(), ElementsAre(9.0, 36.0, 7.5, 7.5));

  // Without elective sessions in the main solution: no pin pass, the soft
  // pass gets all 15 s.
  ScriptedRun plain({phase(Phase()), phase(Phase().objective(200000)), phase(Phase())});
  plain.solve(school.week.args, 60.0);
  EXPECT_THAT(plain.limits(), ElementsAre(9.0, 36.0, 15.0));
}

TEST(StreamingSolveBudgets, WithoutALimitTheProbeGetsTwelveSecondsAndThePassesNone) {
  SmallWeek school;
  const std::vector<std::int32_t> meeting = {school.first_meeting_var()};
  ScriptedRun run({phase(Phase().seconds(1.0)), phase(Phase().seconds(50.0).objective(200000).true_vars(meeting)),
                   phase(Phase().seconds(1.0).objective(200000).true_vars(meeting)), phase(Phase().seconds(1.0))});
  run.solve(school.week.args, std::nullopt);
  EXPECT_THAT(run.limits(), ElementsAre(12.0, std::nullopt, std::nullopt, std::nullopt));
}

TEST(StreamingSolveMessages, ARunWithoutRepairsEndsWithOneRosterFound) {
  SmallWeek school;
  // The probe's bound proves a rule must bend; the soft pass's solution
  // closes the run with its own snapshot.
  ScriptedRun run(
      {phase(Phase().bound(30000)), phase(Phase().status(operations_research::sat::OPTIMAL)), phase(Phase())});
  const RosterSolution roster = run.solve(school.week.args, std::nullopt);
  EXPECT_THAT(run.messages.lines, ElementsAre("ruleMustBend", "progress 1", "snapshot", "progress 2", "snapshot",
                                              "snapshot", "rosterFound 1"));
  EXPECT_THAT(roster.repairs, IsEmpty());
}

TEST(StreamingSolveMessages, ClosingRepairsAreCappedAtSixtyWhileTheRosterKeepsThemAll) {
  quorvel_test::WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 8);
  week.add_room(30);
  const Uuid teacher = week.add_teacher();
  std::vector<Uuid> subjects;
  for (int s = 0; s < 5; ++s) subjects.push_back(week.add_subject());
  for (int g = 0; g < 15; ++g) {
    const Uuid group = week.add_class_group();
    for (const Uuid& subject : subjects) week.require(group, subject, teacher, 1);
  }
  std::vector<std::int32_t> dropped;
  const ElasticModel model = *build_elastic_model(week.args, false, {});
  for (const Relaxation& relaxation : model.relaxations) {
    if (const auto* sessions = std::get_if<Relaxation::Sessions>(&relaxation.variant)) {
      dropped.push_back(sessions->slack.index);
    }
  }
  ASSERT_EQ(dropped.size(), 75u);
  const Phase all_dropped = Phase().objective(75 * 200000.0).true_vars(dropped);
  // With 10 s the probe and the main pass leave nothing for later passes.
  ScriptedRun run({phase(Phase()), phase(all_dropped)});
  const RosterSolution roster = run.solve(week.args, 10.0);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Incomplete);
  EXPECT_EQ(roster.repairs.size(), 75u);
  // The main pass publishes its first solution (snapshot and 60 repairs);
  // the close sends the snapshot and 60 repairs again.
  std::vector<std::string> expected = {"progress 1", "snapshot"};
  expected.insert(expected.end(), 60, "repair");
  expected.push_back("snapshot");
  expected.insert(expected.end(), 60, "repair");
  EXPECT_EQ(run.messages.lines, expected);
}

TEST(StreamingSolveMessages, APinPassThatDoesNotImproveIsDiscardedAndTheMainSnapshotCloses) {
  SmallWeek school;
  const std::vector<std::int32_t> meeting = {school.first_meeting_var()};
  ScriptedRun run({phase(Phase()), phase(Phase().objective(200000).true_vars(meeting)),
                   phase(Phase().objective(200000.4).true_vars(meeting)),
                   phase(Phase().status(operations_research::sat::UNKNOWN))});
  const RosterSolution roster = run.solve(school.week.args, 60.0);
  // The scripted solutions relax nothing, so the run closes with rosterFound.
  EXPECT_THAT(run.messages.lines,
              ElementsAre("progress 1", "snapshot", "progress 2", "snapshot", "snapshot", "rosterFound 1"));
  EXPECT_EQ(roster.metadata.objective_value, 200000);  // the main pass's
  EXPECT_EQ(roster.metadata.elapsed_secs, 36.0);       // its own wall time
}

TEST(StreamingSolveMessages, AnInfeasibleMainModelEndsTheRunWithAnEmptyInfeasibleRoster) {
  SmallWeek school;
  ScriptedRun run({phase(Phase()), phase(Phase().seconds(0.5).status(operations_research::sat::INFEASIBLE))});
  const RosterSolution roster = run.solve(school.week.args, 60.0);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Infeasible);
  EXPECT_EQ(roster.metadata.objective_value, 0);
  EXPECT_EQ(roster.metadata.best_objective_bound, 0);
  EXPECT_DOUBLE_EQ(roster.metadata.elapsed_secs, 9.5);  // the probe's 9 s and the pass's 0.5 s
  EXPECT_EQ(run.solver.sessions().size(), 2u);
  EXPECT_THAT(run.messages.lines, IsEmpty());
}

TEST(StreamingSolveCancel, BeforeTheRunTheProbeIsSkippedAndTheMainPassIsStoppedAsItStarts) {
  SmallWeek school;
  ScriptedRun run({phase(Phase())});
  run.cancel.cancel();
  const RosterSolution roster = run.solve(school.week.args, 60.0);
  ASSERT_EQ(run.solver.sessions().size(), 1u);
  EXPECT_TRUE(run.solver.sessions()[0]->stopped_before_solve());
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Unknown);
  EXPECT_THAT(roster.assignments, IsEmpty());
  EXPECT_EQ(roster.metadata.objective_value, 0);
  EXPECT_THAT(run.messages.lines, IsEmpty());
}

TEST(StreamingSolveCancel, DuringTheProbeTheProbeRunsToItsEndAndTheMainPassIsStoppedAsItStarts) {
  SmallWeek school;
  CancelFlag* flag = nullptr;
  ScriptedRun run({phase(Phase().bound(30000).during([&](ScriptedSession&) { flag->cancel(); })), phase(Phase())});
  flag = &run.cancel;
  const RosterSolution roster = run.solve(school.week.args, 60.0);
  ASSERT_EQ(run.solver.sessions().size(), 2u);
  EXPECT_FALSE(run.solver.sessions()[0]->stop_requested());
  EXPECT_TRUE(run.solver.sessions()[1]->stopped_before_solve());
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Unknown);
  EXPECT_THAT(run.messages.lines, ElementsAre("ruleMustBend"));
}

TEST(StreamingSolveCancel, DuringTheMainPassItsSolutionIsKeptAndTheLaterPassesAreSkipped) {
  SmallWeek school;
  CancelFlag* flag = nullptr;
  const std::vector<std::int32_t> meeting = {school.first_meeting_var()};
  ScriptedRun run({phase(Phase()), phase(Phase().objective(200000).true_vars(meeting).during([&](ScriptedSession& s) {
                     flag->cancel();
                     EXPECT_TRUE(s.stop_requested());
                   })),
                   phase(Phase())});
  flag = &run.cancel;
  const RosterSolution roster = run.solve(school.week.args, std::nullopt);
  EXPECT_EQ(run.solver.sessions().size(), 2u);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Feasible);
  EXPECT_EQ(roster.elective_sessions.size(), 1u);
  EXPECT_THAT(run.messages.lines, ElementsAre("progress 1", "snapshot", "snapshot", "rosterFound 1"));
}

// The main pass starts from the saved roster when the school has one, and
// otherwise from a constructed week, hinted in full. Either way the hint is
// all that differs from the model built without one: it never changes what
// the model admits.
TEST(StreamingSolveHints, TheMainPassStartsFromTheSavedRosterElseFromAConstructedWeek) {
  SmallWeek school;
  std::optional<quorvel_optimizer::CpModelProto> main_pass;
  const Phase looked_at = Phase().during([&](ScriptedSession& s) { main_pass = s.model(); });
  ElasticModel expected = school.main_model();
  expected.model.minimize(expected.penalty);
  const auto without_hint = [](quorvel_optimizer::CpModelProto model) {
    model.clear_solution_hint();
    return model.SerializeAsString();
  };

  ScriptedRun fresh({phase(Phase()), phase(looked_at)});
  fresh.solve(school.week.args, 10.0);
  ASSERT_TRUE(main_pass.has_value());
  EXPECT_EQ(main_pass->solution_hint().vars_size(), main_pass->variables_size());
  EXPECT_EQ(without_hint(*main_pass), without_hint(expected.model.model()));

  // A saved roster: its warm start is the hint, and nothing is constructed.
  const auto& lesson = expected.variables.class_sessions[1];
  RosterSolution saved;
  saved.assignments.push_back({lesson.class_group_id, lesson.subject_id, lesson.teacher_id, std::nullopt,
                               school.week.args.rooms[0].id, lesson.slot});
  quorvel_optimizer::apply_warm_start_hints(expected.model, expected.variables, saved);
  ASSERT_EQ(expected.model.model().solution_hint().vars_size(), 1);
  ScriptedSolver solver({phase(Phase()), phase(looked_at)});
  Messages messages;
  const auto result = solve_elastic_streaming(school.week.args, 10.0, CancelFlag(), &saved, messages.progress,
                                              messages.activity, solver.runtime());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(main_pass->SerializeAsString(), expected.model.model().SerializeAsString());
}

}  // namespace
