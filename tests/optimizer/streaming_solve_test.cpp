// Whole runs on the real CP-SAT, with two workers and
// small weeks, so that each solve ends in moments also on a two-core machine.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "optimizer/run/cp_sat_roster_optimizer.hpp"
#include "optimizer/run/streaming_solve.hpp"
#include "quorvel_test/rostering_input.hpp"
#include "quorvel_test/solver_hosts.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

namespace repair = quorvel_application::roster::repair;
using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::RosterProof;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterRepair;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_optimizer::CpModelProto;
using quorvel_optimizer::CpSatRosterOptimizer;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::SatParameters;
using quorvel_optimizer::SolutionConsumer;
using quorvel_optimizer::solve_elastic_streaming;
using quorvel_optimizer::SolverSession;
using quorvel_optimizer::SolveRuntime;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Positional table of weekdays: TinySchool takes its first `day_count` entries, so a school may
// have at most five days.
constexpr DayOfWeek week_days[] = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                                   DayOfWeek::Friday};

// Fixture for full solves. It records each progress and activity the solve streams, in arrival
// order, and holds a cancel flag that a test may trip before or during a run.
struct RealSolve : testing::Test {
  // The final argument 1 overwrites any worker count already in the environment, so each test
  // starts with two workers.
  void SetUp() override { setenv("QUORVEL_WORKERS", "2", 1); }

  std::vector<RosterProgress> progress;
  std::vector<RosterActivity> activities;
  // Lets a test check how the two sinks interleave. For example, "ap" at the start means an
  // activity arrived before the first progress.
  std::string order;  // 'p' for a progress, 'a' for an activity
  // Both sinks capture `this`, so they write into this fixture's vectors and must not be called
  // after the fixture is gone.
  ProgressSink progress_sink = [this](const RosterProgress& p) {
    progress.push_back(p);
    order += 'p';
  };
  ActivitySink activity_sink = [this](const RosterActivity& a) {
    activities.push_back(a);
    order += 'a';
  };
  CancelFlag cancel;

  // Streams a solve with no saved roster (nullptr) and the given time limit and runtime. A missing
  // result or a reported solver problem fails the test without aborting it. With no result, an
  // empty roster is returned so that the caller's later checks fail instead of crashing.
  RosterSolution run(const WeeklyRosteringArgs& args, std::optional<double> limit = 30.0,
                     const SolveRuntime& runtime = SolveRuntime::cp_sat()) {
    auto result = solve_elastic_streaming(args, limit, cancel, nullptr, progress_sink, activity_sink, runtime);
    EXPECT_TRUE(result.has_value());
    if (!result) return RosterSolution{};
    EXPECT_EQ(result->solver_problem, std::nullopt);
    return std::move(result->roster);
  }

  // Collects the activities holding alternative `Variant`, keeping the order in which they were
  // sent.
  template <typename Variant>
  std::vector<Variant> sent() const {
    std::vector<Variant> out;
    for (const RosterActivity& a : activities) {
      if (const auto* v = std::get_if<Variant>(&a.variant)) out.push_back(*v);
    }
    return out;
  }
  // Collects the repairs carried by RepairSuggested activities, in the order they were suggested.
  std::vector<RosterRepair> suggested() const {
    std::vector<RosterRepair> out;
    for (const auto& r : sent<RosterActivity::RepairSuggested>()) out.push_back(r.repair);
    return out;
  }
};

// One group, one teacher and one room; `days` days of `slots` class slots.
struct TinySchool {
  // Members initialise in declaration order, so `week` must stay first: the ids below are created
  // through it.
  quorvel_test::WeekBuilder week;
  Uuid teacher = week.add_teacher("Ana Pla");
  Uuid group = week.add_class_group(25, "1A");
  Uuid maths = week.add_subject("Maths");
  // `days[d][s]` is the s-th slot that add_day returned for day d.
  std::vector<std::vector<RosteringSlot>> days;

  // The single room seats 30, enough for the group of 25.
  TinySchool(int day_count, int slots) {
    week.add_room(30);
    for (int d = 0; d < day_count; ++d) days.push_back(week.add_day(week_days[d], slots));
  }
};

// Two lessons in six free slots is feasible. The run must end Optimal with exactly one
// RosterFound, at iteration 1, sent as the last activity.
TEST_F(RealSolve, ATinySchoolEndsOptimalWithOneRosterFound) {
  TinySchool school(2, 3);
  school.week.require(school.group, school.maths, school.teacher, 2);
  const RosterSolution roster = run(school.week.args);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Optimal);
  EXPECT_THAT(roster.repairs, IsEmpty());
  EXPECT_THAT(roster.assignments, SizeIs(2));
  EXPECT_THAT(sent<RosterActivity::RosterFound>(),
              ElementsAre(testing::Field(&RosterActivity::RosterFound::iteration, 1u)));
  EXPECT_TRUE(std::holds_alternative<RosterActivity::RosterFound>(activities.back().variant));
  ASSERT_FALSE(progress.empty());
  // Solution indices start at 1 and have no gaps: the k-th progress (counting from 0) carries k+1.
  for (std::size_t k = 0; k < progress.size(); ++k) EXPECT_EQ(progress[k].solution_index, k + 1);
}

// The first solve yields a roster. The second solve is warm-started from that roster while it
// still matches the input. Then the input changes under it, and the hint must not stop the solve
// from reaching Optimal.
TEST_F(RealSolve, AStaleSavedRosterOnlyWeakensTheWarmStart) {
  TinySchool school(2, 3);
  school.week.require(school.group, school.maths, school.teacher, 2);
  RosterSolution saved = run(school.week.args);
  ASSERT_THAT(saved.assignments, SizeIs(2));
  // Passing `&saved` supplies the previous roster as the starting point; the runtime is left at
  // its default.
  const auto again = solve_elastic_streaming(school.week.args, 30.0, cancel, &saved, progress_sink, activity_sink);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->roster.metadata.status, RosterCalculationStatus::Optimal);

  // The lessons now have another teacher and one slot is gone.
  const Uuid other = school.week.add_teacher("Bo Roig");
  school.week.args.class_groups[0].weekly_subject_requirements[0].teacher_id = other;
  // Removes every slot equal to the one the saved roster used first. Six slots become five, which
  // is still room for two lessons, but the hint now names a slot and a teacher that no longer
  // exist.
  std::erase(school.week.args.slots, saved.assignments[0].slot);
  const auto stale = solve_elastic_streaming(school.week.args, 30.0, cancel, &saved, progress_sink, activity_sink);
  ASSERT_TRUE(stale.has_value());
  EXPECT_EQ(stale->roster.metadata.status, RosterCalculationStatus::Optimal);
  EXPECT_THAT(stale->roster.assignments, SizeIs(2));
  for (const auto& assignment : stale->roster.assignments) EXPECT_EQ(assignment.teacher_id, other);
}

// Ten slots over five days and six lessons. The test expects five placements and one dropped
// session, not six placements.
TEST_F(RealSolve, SixLessonsSpreadOverFiveDaysDropOne) {
  TinySchool school(5, 2);
  school.week.require(school.group, school.maths, school.teacher, 6);
  const RosterSolution roster = run(school.week.args);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Incomplete);
  // The repair names the group's label, one session to drop, the group and the subject.
  const RosterRepair drop = repair::DropSessions{"1A/Maths", 1, school.group, school.maths, std::nullopt};
  EXPECT_THAT(roster.repairs, ElementsAre(drop));
  EXPECT_THAT(roster.assignments, SizeIs(5));
  // The last suggestion streamed during the run is the repair the final roster carries.
  EXPECT_EQ(suggested().back(), drop);
  // An incomplete run never reports a roster found.
  EXPECT_THAT(sent<RosterActivity::RosterFound>(), IsEmpty());
  // No rule could be bent instead: the bound proves that a session must drop.
  const auto proofs = sent<RosterActivity::ProofFound>();
  ASSERT_FALSE(proofs.empty());
  EXPECT_EQ(proofs.back().proof, RosterProof::SessionMustDrop);
}

// One day of two slots cannot hold three lessons. The day probe must prove this before the main
// pass sends any progress, and the proof must not be repeated later.
TEST_F(RealSolve, TheDayProbeProvesBeforeTheMainPassThatASessionMustDrop) {
  TinySchool school(1, 2);
  school.week.require(school.group, school.maths, school.teacher, 3);
  const RosterSolution roster = run(school.week.args);
  ASSERT_FALSE(activities.empty());
  const auto* proof = std::get_if<RosterActivity::ProofFound>(&activities[0].variant);
  ASSERT_NE(proof, nullptr);
  EXPECT_EQ(proof->proof, RosterProof::SessionMustDrop);
  // The first activity comes before the first progress.
  EXPECT_EQ(order.substr(0, 2), "ap");
  EXPECT_THAT(sent<RosterActivity::ProofFound>(), SizeIs(1));  // never again in the run
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Incomplete);
}

// The non-class slot needs two on-call teachers, but only one teacher owes a duty in its turn. The
// roster keeps that one duty and asks for one more cover.
TEST_F(RealSolve, AnOnCallShortfallAsksForCover) {
  quorvel_test::WeekBuilder week;
  const Uuid turn = week.add_turn();
  week.add_day(DayOfWeek::Monday, 2, 1);
  // Every slot joins the turn, but only the non-class slot demands on-call staff.
  for (RosteringSlot& slot : week.args.slots) {
    slot.turn_id = turn;
    if (!slot.is_class()) slot.on_call_teachers_required = 2;
  }
  const Uuid on_duty = week.add_teacher("Ana Pla");
  week.add_teacher("Bo Roig");
  // Only the first teacher owes one duty in the turn; the second owes nothing.
  week.args.teachers[0].on_call_by_turn[turn] = 1;
  // Confirms that teachers[0] is the teacher whose duty was set above.
  ASSERT_EQ(week.args.teachers[0].id, on_duty);
  const RosterSolution roster = run(week.args);
  EXPECT_EQ(roster.metadata.status, RosterCalculationStatus::Incomplete);
  EXPECT_THAT(roster.repairs, ElementsAre(RosterRepair(repair::AddOnCallCover{0, "09:00", 1})));
  ASSERT_THAT(roster.on_call_sessions, SizeIs(1));
  EXPECT_THAT(roster.on_call_sessions[0].teacher_ids, ElementsAre(on_duty));
}

// Maths must be taught in the week's only slot, which its teacher has
// blocked: either the block gives way or the lesson is dropped.
TinySchool blocked_teacher_school() {
  // One day with a single slot, one required lesson, and the teacher's block on that very slot.
  TinySchool school(1, 1);
  school.week.require(school.group, school.maths, school.teacher, 1);
  school.week.avoid(school.teacher, school.days[0][0], TeacherSlotAvoidanceLevel::Blocked);
  return school;
}

// With the default balance, unblocking the slot is chosen. After raising the block weight and
// zeroing the curriculum weight, dropping the lesson becomes the cheaper repair.
TEST_F(RealSolve, TheCheaperBendWinsAndTheBalanceDecidesWhichIsCheaper) {
  TinySchool school = blocked_teacher_school();
  const RosterRepair unblock = repair::UnblockTeacherSlot{"Ana Pla", 0, "08:00", school.teacher};
  const RosterRepair drop = repair::DropSessions{"1A/Maths", 1, school.group, school.maths, std::nullopt};
  // Uses the builder's default solver balance.
  EXPECT_THAT(run(school.week.args).repairs, ElementsAre(unblock));

  auto& balance = school.week.args.objectives.solver_balance;
  balance.availability_blocks = 4;  // a blocked slot now costs 80000
  balance.curriculum = 0;           // a dropped lesson 50000
  EXPECT_THAT(run(school.week.args).repairs, ElementsAre(drop));
}

// Calls the optimizer through the RosterOptimizer interface. A sound input yields one assignment
// and no solver problem; an input without a teacher is refused with a setup error instead of a
// roster.
TEST_F(RealSolve, ThePortRunsTheStreamingSolve) {
  TinySchool school(1, 2);
  school.week.require(school.group, school.maths, school.teacher, 1);
  const CpSatRosterOptimizer optimizer;
  const quorvel_application::optimizer::RosterOptimizer& port = optimizer;
  const auto result = port.solve(school.week.args, 20.0, cancel, nullptr, progress_sink, activity_sink);
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(result->roster.assignments, SizeIs(1));
  EXPECT_EQ(result->solver_problem, std::nullopt);

  // Clears the teacher of the only requirement, which should make the setup fail before any solve.
  school.week.args.class_groups[0].weekly_subject_requirements[0].teacher_id.reset();
  const auto refused = port.solve(school.week.args, 20.0, cancel, nullptr, progress_sink, activity_sink);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(std::holds_alternative<quorvel_application::optimizer::setup_error::MissingClassTeacher>(
      refused.error().variant));
}

// A solver host that cannot start, or dies, still ends the run with a roster
// (status Unknown, as before), and the outcome says why, for the user.
TEST_F(RealSolve, ASolverHostThatCannotWorkIsNamedInTheOutcome) {
  TinySchool school(1, 2);
  school.week.require(school.group, school.maths, school.teacher, 1);
  const CpSatRosterOptimizer port;
  // Pairs each interpreter path with the opening of the message the outcome must carry.
  const struct {
    const char* interpreter;
    const char* reason;
  } hosts[] = {{"/nonexistent/python", "cannot start the solver host /nonexistent/python"},
               {"/bin/false", "the solver host ended before answering (exit status 1)"}};
  for (const auto& host : hosts) {
    // Labels any failure inside this iteration with the interpreter being tried.
    SCOPED_TRACE(host.interpreter);
    ::setenv("QUORVEL_SOLVER_PYTHON", host.interpreter, 1);
    ::testing::internal::CaptureStderr();
    // The environment variable is set before this call and removed after it, so the next iteration
    // and the next tests start without it.
    const auto outcome = port.solve(school.week.args, 20.0, cancel, nullptr, progress_sink, activity_sink);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ::unsetenv("QUORVEL_SOLVER_PYTHON");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->roster.metadata.status, RosterCalculationStatus::Unknown);
    ASSERT_TRUE(outcome->solver_problem.has_value());
    EXPECT_THAT(*outcome->solver_problem, testing::StartsWith(host.reason));
    // The full problem text must also appear on stderr.
    EXPECT_THAT(errors, testing::HasSubstr(*outcome->solver_problem));
  }
}

// Stopped before it starts, a run whose host begins its search but never
// honours the stop (as CP-SAT on busy cores may not within the grace) is
// ended by the watch and answers as a stopped run: the empty roster, status
// Unknown, no problem; the end is written to the log.
TEST_F(RealSolve, AStoppedRunWhoseHostIsEndedForBeingLateAnswersAsAStoppedRun) {
  // One lesson in two slots; the run is cancelled before it starts, and the host begins its search
  // but never replies.
  TinySchool school(1, 2);
  school.week.require(school.group, school.maths, school.teacher, 1);
  const quorvel_persistence::testing::TempFolder folder;
  // Writes a host script into the temporary folder; the folder is removed when `folder` goes out
  // of scope.
  const auto host = quorvel_test::write_silent_host(folder.path(), {.begins_search = true});
  ::setenv("QUORVEL_SOLVER_PYTHON", host.c_str(), 1);
  // Trips the flag before solve is called.
  cancel.cancel();
  ::testing::internal::CaptureStderr();
  const auto outcome =
      CpSatRosterOptimizer().solve(school.week.args, 20.0, cancel, nullptr, progress_sink, activity_sink);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ::unsetenv("QUORVEL_SOLVER_PYTHON");
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->roster.metadata.status, RosterCalculationStatus::Unknown);
  EXPECT_TRUE(outcome->roster.assignments.empty());
  EXPECT_EQ(outcome->solver_problem, std::nullopt);
  // Exact equality: nothing else may be written to stderr during this run.
  EXPECT_EQ(errors,
            "kelvane: the solver host did not answer the stop within 5 s of beginning its search and was ended "
            "(killed by signal 15)\n");
}

// CP-SAT sessions, the `nth` of which (0: the day probe, 1: the main pass)
// runs `at_start` on its own thread as its search starts.
class Intercepted {
 public:
  // `nth` is the zero-based index of the session created through runtime() that gets the hook.
  Intercepted(std::size_t nth, std::function<void()> at_start) : nth_(nth), at_start_(std::move(at_start)) {}
  // Joins each thread the hook started, so callbacks that capture the test's cancel flag finish
  // before the test's locals are destroyed.
  ~Intercepted() {
    for (std::thread& t : threads_) t.join();
  }

  // Each session request wraps a fresh CP-SAT session and records it. Only the session whose index
  // equals nth_ gets a hook, and that hook runs at_start_ on a new thread, so the callback runs
  // alongside the search instead of delaying it.
  SolveRuntime runtime() {
    return SolveRuntime{[this]() -> std::shared_ptr<SolverSession> {
                          std::lock_guard lock(mutex_);
                          auto session = std::make_shared<Session>(quorvel_optimizer::new_cp_sat_session());
                          // The size before the push is this session's index, so the first session
                          // created is 0.
                          if (sessions_.size() == nth_)
                            session->at_start = [this] { threads_.emplace_back(at_start_); };
                          sessions_.push_back(session);
                          return session;
                        },
                        quorvel_optimizer::steady_run_clock()};
  }
  std::size_t sessions() {
    std::lock_guard lock(mutex_);
    return sessions_.size();
  }
  // Uses at(), so asking about a session that was never created throws.
  bool stopped(std::size_t k) {
    std::lock_guard lock(mutex_);
    return sessions_.at(k)->stopped;
  }

 private:
  // Decorator that forwards solve, stop and problem to the real session. It adds the start hook
  // and records whether stop was called.
  struct Session final : SolverSession {
    explicit Session(std::shared_ptr<SolverSession> real) : inner(std::move(real)) {}
    CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                           const SolutionConsumer& consumer) override {
      // Runs on the thread that calls solve, just before the real search begins.
      if (at_start) at_start();
      return inner->solve(model, parameters, consumer);
    }
    void stop() override {
      // Atomic, because stop may be called on a different thread from the one that later reads the
      // flag.
      stopped = true;
      inner->stop();
    }
    std::optional<quorvel_optimizer::SolverProblem> problem() const override { return inner->problem(); }
    std::shared_ptr<SolverSession> inner;
    std::function<void()> at_start;
    std::atomic<bool> stopped{false};
  };

  std::size_t nth_;
  std::function<void()> at_start_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Session>> sessions_;
  std::vector<std::thread> threads_;
};

// A generated school with no time limit. Cancelling as the main pass starts must stop that
// session, and no later pass may create a session.
TEST_F(RealSolve, ACancelDuringTheMainPassOfALongRunStopsItsSessionAndSkipsTheLaterPasses) {
  const WeeklyRosteringArgs school = quorvel_test::generated_school(10);
  // Index 1 is the main pass.
  Intercepted solver(1, [&] { cancel.cancel(); });
  // Without a time limit only the cancel can end the main pass early.
  const RosterSolution roster = run(school, std::nullopt, solver.runtime());
  EXPECT_TRUE(solver.stopped(1));
  EXPECT_EQ(solver.sessions(), 2u);  // the later passes were skipped
  EXPECT_NE(roster.metadata.status, RosterCalculationStatus::Optimal);
}

// Same school as the five-day test. The cancel lands while the probe runs; the probe runs to its
// end and the main pass is stopped as soon as it starts.
TEST_F(RealSolve, ACancelDuringTheDayProbeLetsItFinishAndStopsTheMainPassAsItStarts) {
  TinySchool school(5, 2);
  school.week.require(school.group, school.maths, school.teacher, 6);
  Intercepted solver(0, [&] { cancel.cancel(); });
  const RosterSolution roster = run(school.week.args, std::nullopt, solver.runtime());
  EXPECT_EQ(solver.sessions(), 2u);
  EXPECT_FALSE(solver.stopped(0));  // the probe cannot be stopped
  EXPECT_TRUE(solver.stopped(1));
  // Either no roster could be produced or a partial one was kept, depending on how far the stopped
  // main pass got.
  EXPECT_THAT(roster.metadata.status,
              testing::AnyOf(RosterCalculationStatus::Unknown, RosterCalculationStatus::Incomplete));
}

}  // namespace
