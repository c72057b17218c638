// The long-running commands through the dispatcher, over a scripted
// optimizer in the application state: what a run answers, saves and sends,
// the run slot between overlapping runs and the stop command, exploration,
// export and revealing a folder.

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "application/exporter/roster_exporter.hpp"
#include "application/optimizer/roster_optimizer.hpp"
#include "long_running_fixture.hpp"
#include "persistence/event_store.hpp"
#include "shell/commands/command_dispatcher.hpp"
#include "shell/commands/command_router.hpp"
#include "shell/long_running/alternatives.hpp"

namespace quorvel_shell::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_application::optimizer::RosterOptimizer;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::SolveOutcome;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::WeeklyRosteringArgs;
using SolveResult = quorvel_common::Result<SolveOutcome, RosteringSetupError>;

// Fixed identifiers for the setup-error case below; its expected detail text is built from their
// to_string, so the message must carry the group and then the subject in that form.
const auto kGroup = *quorvel_common::Uuid::parse("6f1c2a8e-0000-4000-8000-00000000001a");
const auto kSubject = *quorvel_common::Uuid::parse("6f1c2a8e-0000-4000-8000-00000000005b");

// Builds a roster that carries only metadata. The status and objective vary per test, while the
// bound of 5.0 and the 1.5 elapsed seconds stay fixed. Tests compare objectiveValue to tell which
// solve produced an answer or a saved roster; OverlappingRuns passes each run's index, 0 or 1, as
// its objective.
RosterSolution roster_with(RosterCalculationStatus status, double objective = 7.0) {
  RosterSolution roster;
  roster.metadata.status = status;
  roster.metadata.objective_value = objective;
  roster.metadata.best_objective_bound = 5.0;
  roster.metadata.elapsed_secs = 1.5;
  return roster;
}

// What one solve was given.
struct SolveCall {
  // What run_optimizer passed for maxSeconds: nullopt both when the key is absent and when it is
  // null, as the time-limit test checks.
  std::optional<double> time_limit;
  // Held as a copy of the roster the solve was handed, so a test can inspect it after the solve
  // has returned.
  std::optional<RosterSolution> warm_start;
  // Kept so a test can ask afterwards whether a stop reached this run; the tests read is_cancelled
  // on this stored flag after stop_optimizer.
  CancelFlag flag;
};

// An optimizer whose solve runs a script of the test's. Solves may overlap.
class ScriptedOptimizer final : public RosterOptimizer {
 public:
  using Script = std::function<SolveResult(const CancelFlag&, const ProgressSink&, const ActivitySink&)>;

  explicit ScriptedOptimizer(Script script) : script_(std::move(script)) {}

  // Records the call before running the script, so a script that then blocks on a Gate has already
  // been counted. The inner scope releases the lock before the script runs, so overlapping solves
  // never wait on each other here.
  SolveResult solve(const WeeklyRosteringArgs&, std::optional<double> time_limit, const CancelFlag& cancel,
                    const RosterSolution* current, const ProgressSink& progress,
                    const ActivitySink& activity) const override {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back({time_limit, current != nullptr ? std::optional(*current) : std::nullopt, cancel});
    }
    return script_(cancel, progress, activity);
  }

  // Returns a copy taken under the lock, so the test thread can read it while another solve is
  // still appending.
  std::vector<SolveCall> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  Script script_;
  mutable std::mutex mutex_;
  // Mutable because solve is const by the optimizer interface, yet it must append.
  mutable std::vector<SolveCall> calls_;  // guarded by mutex_
};

// Opened by the test; a solve waiting on it also ends when its run is stopped.
class Gate {
 public:
  // Called from the test thread while solve threads poll, which is why open_ is atomic.
  void open() { open_ = true; }
  // Polls every millisecond. A stop_optimizer that reaches this run's flag ends the wait without
  // the test opening the gate, which is how a stopped run gets to answer.
  void wait(const CancelFlag& flag) const {
    while (!open_ && !flag.is_cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  std::atomic<bool> open_{false};
};

class LongRunningTest : public LongRunningFixture {
 protected:
  // Puts an optimizer that runs `script` into the application state.
  std::shared_ptr<ScriptedOptimizer> optimizer_running(ScriptedOptimizer::Script script) {
    // Replacing state->optimizer affects the runs dispatched afterwards. The returned pointer lets
    // the test read what each solve was given.
    auto optimizer = std::make_shared<ScriptedOptimizer>(std::move(script));
    state->optimizer = optimizer;
    return optimizer;
  }
  std::shared_ptr<ScriptedOptimizer> optimizer_answering(RosterCalculationStatus status) {
    // The script ignores the flag and both sinks, so the run answers at once and sends nothing on
    // the channels but their ends.
    return optimizer_running([status](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
      return SolveOutcome{roster_with(status), std::nullopt};
    });
  }

  // A school at version 2.
  std::string school_at_version_two() const {
    // Two changes on a new school; the roster tests expect the version to read 2 afterwards.
    const std::string school = new_school();
    ok("add_department", {{"schoolId", school}, {"name", "Science"}});
    ok("add_department", {{"schoolId", school}, {"name", "Arts"}});
    return school;
  }

  json saved_roster(const std::string& school) const { return ok("get_saved_roster", {{"schoolId", school}}); }
  json results(const std::string& school) const { return ok("list_roster_results", {{"schoolId", school}}); }
};

// Optimal, Feasible and Incomplete all count as a found timetable and must be saved.
TEST_F(LongRunningTest, RostersThatFoundATimetableAreSavedWithTheVersionTheirInputWasBuiltFrom) {
  for (const auto status :
       {RosterCalculationStatus::Optimal, RosterCalculationStatus::Feasible, RosterCalculationStatus::Incomplete}) {
    // A fresh school on each pass, so the single listed result belongs to this status.
    const std::string school = school_at_version_two();
    SCOPED_TRACE(static_cast<int>(status));
    // The school changes while its solve runs: the roster keeps its version.
    optimizer_running([&](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
      ok("rename_school", {{"id", school}, {"newName", "Renamed"}});
      return SolveOutcome{roster_with(status), std::nullopt};
    });

    // run_arguments returns text; it is parsed back because ok takes JSON.
    const json answer = ok("run_optimizer", json::parse(run_arguments(school)));
    EXPECT_EQ(answer.at("version"), 2);
    EXPECT_EQ(answer.at("metadata").at("objectiveValue"), 7.0);
    // The saved roster must equal the answer field for field, version included.
    EXPECT_EQ(saved_roster(school), answer);
    const json listed = results(school);
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].at("version"), 2);
    EXPECT_EQ(listed[0].at("status"), answer.at("metadata").at("status"));
  }
}

TEST_F(LongRunningTest, RostersWithoutATimetableAreAnsweredAndNotSaved) {
  for (const auto status : {RosterCalculationStatus::Infeasible, RosterCalculationStatus::Unknown}) {
    const std::string school = school_at_version_two();
    SCOPED_TRACE(static_cast<int>(status));
    // A first, Optimal run saves a roster, so the test can show that a later run without a
    // timetable leaves it and the single result entry untouched.
    optimizer_answering(RosterCalculationStatus::Optimal);
    const json earlier = ok("run_optimizer", json::parse(run_arguments(school)));

    optimizer_answering(status);
    const json answer = ok("run_optimizer", json::parse(run_arguments(school)));
    EXPECT_EQ(answer.at("metadata").at("status"),
              status == RosterCalculationStatus::Infeasible ? "Infeasible" : "Unknown");
    // An unsaved roster answers with a null version.
    EXPECT_EQ(answer.at("version"), nullptr);
    EXPECT_EQ(saved_roster(school), earlier);
    EXPECT_EQ(results(school).size(), 1U);
  }
}

// Four runs: maxSeconds absent, null, whole (30) and fractional (2.5). The first two must both
// reach the optimizer as no limit.
TEST_F(LongRunningTest, TheTimeLimitIsMaxSecondsAndTheWarmStartTheSavedRoster) {
  const std::string school = new_school();
  const auto optimizer = optimizer_answering(RosterCalculationStatus::Feasible);
  ok("run_optimizer", json::parse(run_arguments(school)));
  ok("run_optimizer", json::parse(run_arguments(school, nullptr)));
  ok("run_optimizer", json::parse(run_arguments(school, 30)));
  ok("run_optimizer", json::parse(run_arguments(school, 2.5)));

  const auto calls = optimizer->calls();
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0].time_limit, std::nullopt);
  EXPECT_EQ(calls[1].time_limit, std::nullopt);
  EXPECT_EQ(calls[2].time_limit, 30.0);
  EXPECT_EQ(calls[3].time_limit, 2.5);
  // The first run found no saved roster, so it had no warm start. The second is handed the roster
  // the first saved, at version 0 because the new school was never changed.
  EXPECT_EQ(calls[0].warm_start, std::nullopt);
  ASSERT_TRUE(calls[1].warm_start.has_value());
  EXPECT_EQ(calls[1].warm_start->version, 0U);
}

TEST_F(LongRunningTest, AnUnreadableSavedRosterOnlyCostsTheWarmStartAndIsReplaced) {
  const std::string school = new_school();
  // Unparsable bytes where the school's saved roster lives. The run must treat them as no warm
  // start and overwrite them with its own roster.
  quorvel_persistence::testing::write_bytes(data_dir() / "rosters" / (school + ".json"), "{ not a roster");
  const auto optimizer = optimizer_answering(RosterCalculationStatus::Optimal);

  const json answer = ok("run_optimizer", json::parse(run_arguments(school)));
  ASSERT_EQ(optimizer->calls().size(), 1U);
  EXPECT_EQ(optimizer->calls()[0].warm_start, std::nullopt);
  EXPECT_EQ(saved_roster(school), answer);
}

TEST_F(LongRunningTest, ProgressAndActivityGoToTheirChannelsInOrderAndEndWithTheSolve) {
  const std::string school = new_school();
  // Sends progress 1..3 with objectives 9, 8 and 7, then one activity, all before answering.
  optimizer_running([](const CancelFlag&, const ProgressSink& progress, const ActivitySink& activity) -> SolveResult {
    for (std::uint32_t index = 1; index <= 3; ++index) {
      RosterProgress p;
      p.solution_index = index;
      p.objective_value = 10.0 - index;
      progress(p);
    }
    // Expected on the activity channel as kind rosterFound, iteration 1, elapsedSecs 0.25.
    activity(RosterActivity::RosterFound{1, 0.25});
    return SolveOutcome{roster_with(RosterCalculationStatus::Optimal), std::nullopt};
  });
  ok("run_optimizer", json::parse(run_arguments(school)));

  // ok waits for the run's answer, so by then every delivery, including the channels' ends, has
  // been queued, and delivered drains them all.
  const auto& logs = delivered();
  ASSERT_EQ(logs.size(), 2U);
  const ChannelLog& progress = logs.at(kProgressChannel);
  ASSERT_EQ(progress.messages.size(), 3U);
  for (std::size_t k = 0; k < 3; ++k) {
    // For k = 0 the first message must carry solutionIndex 1 and objectiveValue 9.0, matching the
    // script's 10 − index.
    EXPECT_EQ(progress.messages[k].at("solutionIndex"), k + 1);
    EXPECT_EQ(progress.messages[k].at("objectiveValue"), 9.0 - static_cast<double>(k));
  }
  EXPECT_EQ(logs.at(kActivityChannel).messages,
            std::vector<json>{json({{"kind", "rosterFound"}, {"iteration", 1}, {"elapsedSecs", 0.25}})});
  // A channel is marked ended by a delivery that has no message.
  EXPECT_TRUE(progress.ended);
  EXPECT_TRUE(logs.at(kActivityChannel).ended);
}

TEST_F(LongRunningTest, FailuresAnswerAsOptimizerErrorsAndLeaveTheRunSlotEmpty) {
  struct Case {
    const char* name;
    ScriptedOptimizer::Script script;
    json error;
  };
  // A setup error is answered with its own detail, without the "solver task failed" prefix the
  // other two cases get.
  const auto setup_error = [](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
    return tl::make_unexpected(RosteringSetupError(RosteringSetupError::MissingClassTeacher{kGroup, kSubject}));
  };
  const std::vector<Case> cases = {
      {"setup error",
       setup_error,
       {{"kind", "setup"},
        {"detail",
         "class group " + kGroup.to_string() + " subject " + kSubject.to_string() + " has no teacher assigned"}}},
      {"throwing job",
       [](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
         // A thrown exception is caught by the command and answered as a setup error that carries
         // what().
         throw std::runtime_error("the model ran out of memory");
       },
       {{"kind", "setup"}, {"detail", "solver task failed: the model ran out of memory"}}},
      {"solver that could not work",
       [](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
         // An Unknown roster that comes with an error text counts as a failure. Compare the
         // Feasible case below, where the same kind of text is dropped and the roster kept.
         return SolveOutcome{roster_with(RosterCalculationStatus::Unknown),
                             "the solver host ended before answering (exit status 1)"};
       },
       {{"kind", "setup"}, {"detail", "solver task failed: the solver host ended before answering (exit status 1)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string school = new_school();
    const auto optimizer = optimizer_running(c.script);
    // refused returns the parsed error the command answered.
    EXPECT_EQ(refused("run_optimizer", json::parse(run_arguments(school))), c.error);
    EXPECT_EQ(saved_roster(school), nullptr);
    EXPECT_EQ(results(school), json::array());
    // The slot was emptied: stopping now reaches no flag.
    ok("stop_optimizer");
    ASSERT_EQ(optimizer->calls().size(), 1U);
    EXPECT_FALSE(optimizer->calls()[0].flag.is_cancelled());
  }
}

// With a found timetable, a solver problem reported beside it is not answered as an error; the
// roster is answered and saved.
TEST_F(LongRunningTest, ASolverProblemAfterATimetableWasFoundKeepsTheTimetable) {
  const std::string school = new_school();
  optimizer_running([](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
    return SolveOutcome{roster_with(RosterCalculationStatus::Feasible), "cannot start the solver host"};
  });
  const json answer = ok("run_optimizer", json::parse(run_arguments(school)));
  EXPECT_EQ(answer.at("metadata").at("status"), "Feasible");
  EXPECT_EQ(saved_roster(school), answer);
}

TEST_F(LongRunningTest, ServiceFailuresAreNestedAndNothingIsSolvedOrSent) {
  const auto optimizer = optimizer_answering(RosterCalculationStatus::Optimal);
  // A school that was never created. Both commands fail at the service before any solve.
  const std::string missing = "6f1c2a8e-0000-4000-8000-000000000001";
  const json not_found = {{"kind", "service"}, {"detail", {{"kind", "persistence"}, {"detail", "school not found"}}}};
  EXPECT_EQ(refused("run_optimizer", json::parse(run_arguments(missing))), not_found);
  EXPECT_EQ(refused("explore_roster_alternatives", {{"schoolId", missing}, {"maxSeconds", 30}}), not_found);
  EXPECT_TRUE(optimizer->calls().empty());
  // No deliveries at all: not even a channel end is sent when the run fails before solving.
  EXPECT_TRUE(delivered().empty());
}

TEST_F(LongRunningTest, ASaveThatFailsAnswersTheServiceError) {
  const std::string school = new_school();
  optimizer_running([&](const CancelFlag&, const ProgressSink&, const ActivitySink&) -> SolveResult {
    // Deleting the school while the solve runs makes the save after it find no school. That
    // failure is answered as a persistence error nested in a service error.
    ok("delete_school", {{"id", school}});
    return SolveOutcome{roster_with(RosterCalculationStatus::Optimal), std::nullopt};
  });
  EXPECT_EQ(refused("run_optimizer", json::parse(run_arguments(school))),
            json({{"kind", "service"}, {"detail", {{"kind", "persistence"}, {"detail", "school not found"}}}}));
}

// The solves of overlapping runs wait for the test; each records its flag.
class OverlappingRuns : public LongRunningTest {
 protected:
  void SetUp() override {
    // Each solve takes the next run index from started and waits on that run's gate. Its objective
    // is the index, so answers show which run they came from.
    optimizer = optimizer_running([this](const CancelFlag& flag, const ProgressSink&, const ActivitySink&) {
      const std::size_t run = started++;
      gates[run].wait(flag);
      return SolveResult(
          SolveOutcome{roster_with(RosterCalculationStatus::Feasible, static_cast<double>(run)), std::nullopt});
    });
    school = new_school();
    first = start("run_optimizer", run_arguments(school));
    // The second run starts only once the first solve has begun, so run 0 is known to be the
    // earlier one and run 1 the one that last took the run slot.
    ASSERT_TRUE(eventually([this] { return started == 1; }));
    second = start("run_optimizer", run_arguments(school));
    ASSERT_TRUE(eventually([this] { return started == 2; }));
  }
  // Opens every gate so solves still waiting can end; otherwise destroying the futures of
  // std::async would block on them forever.
  void TearDown() override {
    for (Gate& gate : gates) gate.open();
  }

  // calls() follows run order because each run's call is recorded before the next run starts.
  bool cancelled(std::size_t run) const { return optimizer->calls().at(run).flag.is_cancelled(); }
  static json answer_of(std::future<CommandOutcome>& run) {
    const CommandOutcome outcome = run.get();
    EXPECT_TRUE(outcome) << outcome.error();
    return outcome ? json::parse(*outcome) : json();
  }

  std::shared_ptr<ScriptedOptimizer> optimizer;
  std::atomic<std::size_t> started{0};
  // Indexed by run: gates[0] holds the earlier run, gates[1] the later one.
  Gate gates[2];
  std::string school;
  std::future<CommandOutcome> first;
  std::future<CommandOutcome> second;
};

TEST_F(OverlappingRuns, TheStopReachesOnlyTheRunStartedLast) {
  // stop_optimizer answers null whether or not it reached a run.
  EXPECT_EQ(call("stop_optimizer"), CommandOutcome("null"));
  EXPECT_TRUE(cancelled(1));
  EXPECT_FALSE(cancelled(0));
  // Stopped, the later run answers and is saved.
  EXPECT_EQ(answer_of(second).at("metadata").at("objectiveValue"), 1.0);
  EXPECT_EQ(saved_roster(school).at("metadata").at("objectiveValue"), 1.0);

  // Its end emptied the slot: the earlier run can no longer be stopped.
  ok("stop_optimizer");
  EXPECT_FALSE(cancelled(0));
  // Run 0 ends last, so its roster, objective 0.0, replaces the saved one.
  gates[0].open();
  EXPECT_EQ(answer_of(first).at("metadata").at("objectiveValue"), 0.0);
  EXPECT_EQ(saved_roster(school).at("metadata").at("objectiveValue"), 0.0);
}

TEST_F(OverlappingRuns, AnyRunThatEndsEmptiesTheSlotEvenOfALaterRunsFlag) {
  // Here the earlier run ends while the later still holds the slot. Its end empties the slot
  // anyway, so the following stop does not cancel run 1.
  gates[0].open();
  answer_of(first);
  ok("stop_optimizer");
  EXPECT_FALSE(cancelled(1));
  gates[1].open();
  answer_of(second);
}

TEST_F(LongRunningTest, StoppingWhenNothingRunsChangesNothing) {
  EXPECT_EQ(call("stop_optimizer"), CommandOutcome("null"));
  // Arguments that are not JSON are also answered with null.
  EXPECT_EQ(call("stop_optimizer", "not JSON"), CommandOutcome("null"));
}

TEST(ExplorationBudget, EachAttemptTakesAThirdOfTheTimeButAtLeastTenSeconds) {
  // The attempt is max(max_seconds / 3, 10): 120 gives 40, 31.5 gives 10.5, 30 gives exactly 10,
  // 12 gives 4 raised to 10, and 0 or a negative value gives 10.
  const std::pair<double, double> cases[] = {{120, 40}, {45, 15}, {31.5, 10.5}, {30, 10}, {12, 10}, {0, 10}, {-5, 10}};
  for (const auto& [max_seconds, attempt] : cases) {
    EXPECT_EQ(long_running::exploration_attempt_seconds(max_seconds), attempt) << max_seconds;
  }
}

// An exporter that fails the way a defect would: by throwing.
class ThrowingExporter final : public quorvel_application::exporter::RosterExporter {
 public:
  quorvel_common::Result<quorvel_application::exporter::ExportSummary, quorvel_application::exporter::ExportError>
  export_set(const quorvel_application::exporter::ScheduleSet&, std::string_view,
             const quorvel_application::exporter::ExportDate&) const override {
    // The command must answer this as an export error with the prefix "export task failed: ".
    throw std::logic_error("page plan out of range");
  }
};

TEST_F(LongRunningTest, ExportFailuresAnswerAsServiceErrors) {
  const std::string school = new_school();
  // Before any run, no roster is saved, so the export is refused as an invalid argument.
  const json arguments = {{"schoolId", school}, {"outputDir", temp.path().string()}, {"labels", export_labels()}};
  EXPECT_EQ(refused("export_roster_pdfs", arguments),
            json({{"kind", "invalidArgument"}, {"detail", "no roster to export"}}));

  optimizer_answering(RosterCalculationStatus::Optimal);
  ok("run_optimizer", json::parse(run_arguments(school)));
  // Builds a service over the same events and roster stores but with the throwing exporter, so the
  // roster saved just above is found and the export itself fails.
  state->service = std::make_shared<const quorvel_application::service::SchoolService>(
      state->events, state->rosters, std::make_shared<ThrowingExporter>());
  EXPECT_EQ(refused("export_roster_pdfs", arguments),
            json({{"kind", "export"}, {"detail", "export task failed: page plan out of range"}}));
}

// Through the window's router over a pool that can start no thread, each
// long-running command answers once what it answers for a failed job, its
// body never runs, and the next command is served.
TEST_F(LongRunningTest, ALongRunningCommandThePoolCannotStartAnswersAsAFailedJob) {
  // The expected details embed this error's message(), not a fixed text.
  const std::error_code no_thread = std::make_error_code(std::errc::resource_unavailable_try_again);
  std::atomic<bool> no_threads = true;
  SerialWorker serial;
  // While no_threads is set, the pool's thread starter throws, as a failed thread creation would.
  BlockingPool pool(64, std::chrono::seconds(10), [&](std::function<void()> body) {
    if (no_threads) throw std::system_error(no_thread);
    start_detached_thread(std::move(body));
  });
  CommandRouter router(serial, pool);
  commands::register_commands(router);
  const auto optimizer = optimizer_answering(RosterCalculationStatus::Optimal);
  router.install_state(state);
  // Dispatches one call and waits for its responder. set_value on the shared promise throws on a
  // second call, so a command answered twice shows up as a failure.
  const auto answer = [this, &router](const std::string& name, const std::string& arguments) {
    CommandCall call;
    call.name = name;
    call.arguments = arguments;
    call.channels = ChannelOpener(channels, channels->page());
    auto answered = std::make_shared<std::promise<CommandOutcome>>();
    auto future = answered->get_future();
    router.dispatch(std::move(call), Responder([answered](CommandOutcome outcome) {
                      answered->set_value(std::move(outcome));  // a second answer would throw here
                    }));
    // One minute is only a guard against a command that is never answered.
    if (future.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return future.get();
    ADD_FAILURE() << name << " was not answered";
    return CommandOutcome(refuse("no answer"));
  };

  const std::string school = new_school();
  const std::string why = "the blocking pool could not start a thread: " + no_thread.message();
  // run_optimizer and export add their task prefixes to the pool's reason; exploration answers the
  // bare reason as a setup error.
  const struct {
    std::string name;
    std::string arguments;
    json error;
  } cases[] = {
      {"run_optimizer", run_arguments(school), {{"kind", "setup"}, {"detail", "solver task failed: " + why}}},
      {"explore_roster_alternatives",
       json{{"schoolId", school}, {"maxSeconds", 30}}.dump(),
       {{"kind", "setup"}, {"detail", why}}},
      {"export_roster_pdfs",
       json{{"schoolId", school}, {"outputDir", temp.path().string()}, {"labels", export_labels()}}.dump(),
       {{"kind", "export"}, {"detail", "export task failed: " + why}}},
  };
  for (const auto& c : cases) {
    no_threads = true;
    // Each long-running command is tried with no threads, then threads are allowed again and
    // list_schools must still be answered, showing the router keeps serving after the failed
    // start.
    const CommandOutcome failed = answer(c.name, c.arguments);
    ASSERT_FALSE(failed) << c.name;
    EXPECT_EQ(json::parse(failed.error()), c.error) << c.name;
    // The optimizer was never reached, so the job body did not run.
    EXPECT_TRUE(optimizer->calls().empty()) << c.name;
    no_threads = false;
    EXPECT_TRUE(answer("list_schools", "{}")) << c.name;
  }
  // With threads allowed, the same run now solves and answers Optimal.
  const CommandOutcome run = answer("run_optimizer", run_arguments(school));
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(json::parse(*run).at("metadata").at("status"), "Optimal");
}

TEST_F(LongRunningTest, RevealingAPathOpensOnlyAFolderThatExists) {
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const char* saved_path = std::getenv("PATH");
  const std::string path = saved_path != nullptr ? saved_path : "";
  // Nothing can be started: a command that tried would fail.
  ::setenv("PATH", (temp.path() / "no-programs").c_str(), 1);
  const std::string missing = (temp.path() / "missing").string();
  // A missing path is answered with null and nothing is opened.
  EXPECT_EQ(call("reveal_path", json{{"path", missing}}.dump()), CommandOutcome("null"));
  const std::string file = (data_dir() / "rosters" / ".lock").string();
  quorvel_persistence::testing::write_bytes(file, "");
  // A file is refused with the system's "Not a directory" text.
  EXPECT_EQ(refused("reveal_path", {{"path", file}}), "could not open " + file + ": Not a directory");
  // An existing folder is the only case that tries to open something; with no program on PATH, the
  // launch fails with "No such file or directory".
  EXPECT_EQ(refused("reveal_path", {{"path", temp.path().string()}}),
            "could not open " + temp.path().string() + ": No such file or directory");
  ::setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace quorvel_shell::testing
