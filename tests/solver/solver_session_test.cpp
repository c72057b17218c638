// Against the real CP-SAT in its solver-host process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kelvane/ffi/solver.hpp"
#include "kelvane/native/host_deadline.hpp"
#include "kelvane/native/session.hpp"
#include "quorvel_test/solver_hosts.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "solver_models.hpp"

namespace {

using kelvane::ffi::CpSolverResponse;
using kelvane::ffi::SatParameters;
using kelvane::ffi::Solver;
using kelvane::native::HostDeadline;
using operations_research::sat::CpSolverStatus;
using Clock = std::chrono::steady_clock;

// Few workers, so the suite behaves alike on a two-core machine.
SatParameters parameters(int workers, double time_limit = 0.0) {
  SatParameters p;
  p.set_num_workers(workers);
  if (time_limit > 0.0) p.set_max_time_in_seconds(time_limit);
  return p;
}

// A search that would run for minutes; the limit only bounds a broken stop.
constexpr int long_variables = 3000;
constexpr double long_limit = 120.0;

TEST(SolverSession, SolvesASmallModelToOptimality) {
  const auto model = solver_models::small_knapsack();
  Solver solver;
  const CpSolverResponse response = solver.solve(model.model(), parameters(2), nullptr);
  ASSERT_EQ(response.status(), CpSolverStatus::OPTIMAL);
  EXPECT_EQ(response.objective_value(), -7.0);
  EXPECT_EQ(response.best_objective_bound(), -7.0);
  EXPECT_TRUE(kelvane::builder::BoolVar{0}.solution_value(response));
  EXPECT_TRUE(kelvane::builder::BoolVar{1}.solution_value(response));
  EXPECT_FALSE(kelvane::builder::BoolVar{2}.solution_value(response));
}

TEST(SolverSession, StreamsImprovingSolutionsInOrder) {
  const auto model = solver_models::random_packing(60);
  std::vector<double> objectives;
  Solver solver;
  const CpSolverResponse response = solver.solve(model.model(), parameters(1), [&](const CpSolverResponse& solution) {
    EXPECT_EQ(solution.solution_size(), 60);
    objectives.push_back(solution.objective_value());
  });
  ASSERT_EQ(response.status(), CpSolverStatus::OPTIMAL);
  ASSERT_GE(objectives.size(), 2u);
  for (std::size_t i = 1; i < objectives.size(); ++i) EXPECT_LT(objectives[i], objectives[i - 1]);
  EXPECT_EQ(objectives.back(), response.objective_value());
}

TEST(SolverSession, KeepsTheSearchLogOffTheAnswerChannel) {
  const auto model = solver_models::small_knapsack();
  SatParameters p = parameters(1);
  p.set_log_search_progress(true);
  int solutions = 0;
  Solver solver;
  const CpSolverResponse response = solver.solve(model.model(), p, [&](const CpSolverResponse&) { ++solutions; });
  EXPECT_EQ(response.status(), CpSolverStatus::OPTIMAL);
  EXPECT_EQ(response.objective_value(), -7.0);
  EXPECT_GE(solutions, 1);
}

TEST(SolverSession, AnswersAnInvalidModelWithCpSatsOwnStatus) {
  kelvane::builder::CpModelBuilder builder;
  builder.new_int_var(5, 1);  // an empty domain
  Solver solver;
  EXPECT_EQ(solver.solve(builder.model(), parameters(1), nullptr).status(), CpSolverStatus::MODEL_INVALID);
}

TEST(SolverSession, StopEndsARunningSearchPromptly) {
  const auto model = solver_models::random_packing(long_variables);
  Solver solver;
  std::promise<void> first_solution;
  bool signalled = false;
  auto search = std::async(std::launch::async, [&] {
    return solver.solve(model.model(), parameters(2, long_limit), [&](const CpSolverResponse&) {
      if (!std::exchange(signalled, true)) first_solution.set_value();
    });
  });
  ASSERT_EQ(first_solution.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  solver.stop();
  ASSERT_EQ(search.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  // Stopped with the solution it had, long before its own limit; how soon
  // is bench_solver's figure, not a test's.
  const CpSolverResponse response = search.get();
  EXPECT_EQ(response.status(), CpSolverStatus::FEASIBLE);
  EXPECT_LT(response.wall_time(), long_limit / 2);
}

TEST(SolverSession, StopBeforeTheSolveIsAppliedWhenTheSearchStarts) {
  const auto model = solver_models::random_packing(long_variables);
  Solver solver;
  solver.stop();
  const CpSolverResponse response = solver.solve(model.model(), parameters(2, long_limit), nullptr);
  // The search ends as it starts instead of running to its limit.
  EXPECT_LT(response.wall_time(), long_limit / 2);
  EXPECT_NE(response.status(), CpSolverStatus::OPTIMAL);
}

TEST(SolverSession, ConsumerFailureStopsDeliveryAndIsRaisedAfterTheSolve) {
  const auto model = solver_models::random_packing(60);
  int calls = 0;
  Solver solver;
  try {
    solver.solve(model.model(), parameters(1, 60.0), [&](const CpSolverResponse&) {
      ++calls;
      throw std::runtime_error("consumer gave up");
    });
    ADD_FAILURE() << "the consumer's failure was not raised";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "consumer gave up");
  }
  EXPECT_EQ(calls, 1);
}

TEST(SolverSession, KilledHostGivesNoResultAndReportsItsEnd) {
  const auto model = solver_models::random_packing(long_variables);
  const std::string model_bytes = model.model().SerializeAsString();
  const std::string parameter_bytes = parameters(2, long_limit).SerializeAsString();
  KelvaneSession* session = kelvane_session_create();
  const pid_t host = kelvane::native::host_process_id(session);
  ASSERT_GT(host, 0);
  struct Killer {
    pid_t host;
    int solutions = 0;
  } killer{host};
  auto kill_on_first = [](void* data, const std::uint8_t*, std::uint64_t) {
    auto& k = *static_cast<Killer*>(data);
    if (k.solutions++ == 0) ::kill(k.host, SIGKILL);
  };
  ::testing::internal::CaptureStderr();
  std::uint64_t length = 99;
  std::uint8_t* result =
      kelvane_session_solve(session, reinterpret_cast<const std::uint8_t*>(model_bytes.data()), model_bytes.size(),
                            reinterpret_cast<const std::uint8_t*>(parameter_bytes.data()), parameter_bytes.size(),
                            &killer, kill_on_first, &length);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_GE(killer.solutions, 1);
  EXPECT_THAT(errors, ::testing::HasSubstr("killed by signal 9"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
  // The caller gets the same words.
  EXPECT_EQ(std::string(kelvane_session_problem(session)),
            "the solver host ended before answering (killed by signal 9)");
  // Killed from outside, not ended for being late.
  EXPECT_EQ(kelvane_session_ended_overdue(session), 0);
  kelvane_session_destroy(session);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SolverSession, HostThatFailsGivesTheDefaultUnknownResponse) {
  const auto model = solver_models::small_knapsack();
  ::testing::internal::CaptureStderr();
  CpSolverResponse response;
  {
    ScopedEnv failing_host("QUORVEL_SOLVER_PYTHON", "/bin/false");
    Solver solver;
    EXPECT_EQ(solver.problem(), std::nullopt);
    response = solver.solve(model.model(), parameters(1), nullptr);
    EXPECT_EQ(solver.problem(), "the solver host ended before answering (exit status 1)");
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(response.status(), CpSolverStatus::UNKNOWN);
  EXPECT_EQ(response.ByteSizeLong(), 0u);
  EXPECT_THAT(errors, ::testing::HasSubstr("exit status 1"));

  ::testing::internal::CaptureStderr();
  {
    ScopedEnv missing_host("QUORVEL_SOLVER_PYTHON", "/nonexistent/python");
    Solver solver;
    EXPECT_EQ(solver.problem(), "cannot start the solver host /nonexistent/python: No such file or directory");
    response = solver.solve(model.model(), parameters(1), nullptr);
  }
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("cannot start the solver host"));
  EXPECT_EQ(response.status(), CpSolverStatus::UNKNOWN);
}

// A host that answers with a result this side cannot read gives the
// default response and says so, as a host that died does, instead of ending
// the program; the next session solves as usual.
TEST(SolverSession, AResultThatDoesNotDecodeGivesTheDefaultResponseAndSaysSo) {
  const auto model = solver_models::small_knapsack();
  const quorvel_persistence::testing::TempFolder folder;
  const auto host = quorvel_test::write_unreadable_result_host(folder.path());
  ::testing::internal::CaptureStderr();
  CpSolverResponse response;
  {
    ScopedEnv unreadable_host("QUORVEL_SOLVER_PYTHON", host.c_str());
    Solver solver;
    response = solver.solve(model.model(), parameters(1), nullptr);
    EXPECT_EQ(solver.problem(), "the solver host's result could not be read");
  }
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("kelvane: the solver host's result could not be read\n"));
  EXPECT_EQ(response.status(), CpSolverStatus::UNKNOWN);
  EXPECT_EQ(response.ByteSizeLong(), 0u);

  Solver next;
  EXPECT_EQ(next.solve(model.model(), parameters(1), nullptr).status(), CpSolverStatus::OPTIMAL);
  EXPECT_EQ(next.problem(), std::nullopt);
}

// Hosts held to their deadlines, side by side: one that goes silent,
// ignoring its stop channel, is ended (asked to terminate, then killed, it
// and what it started) a few seconds after a stop or after the time limit
// of a search that began, and the solve says why; one that takes longer
// than a stop's grace to begin its search, and then honours the stop,
// answers as a stopped search, nothing ended.
TEST(SolverSession, AHostIsEndedOnlyWhenSilentPastItsDeadlineAndTheSolveSaysWhy) {
  const auto model = solver_models::small_knapsack();
  const std::string late_for_stop =
      "the solver host did not answer the stop within 5 s of beginning its search and was ended ";
  const std::string late_for_limit = "the solver host did not answer within 5 s of its time limit and was ended ";
  using quorvel_test::SilentHost;
  // Every row ends well within this, deadline and kill included; a search
  // that began is held to its own deadline, not to the allowance to begin.
  // A silent host ends by itself only well past it, so a host that nothing
  // ends fails its row within a minute rather than the test by timeout.
  constexpr auto row_bound = std::chrono::seconds(30);
  static_assert(row_bound <= HostDeadline::start_allowance);
  static_assert(row_bound + std::chrono::seconds(10) < std::chrono::seconds(SilentHost{}.ends_after_secs));
  const auto silent = [](SilentHost how) {
    return [how](const std::filesystem::path& folder) { return quorvel_test::write_silent_host(folder, how); };
  };
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path&)> write_host;
    bool stopped;
    double time_limit;
    std::optional<std::string> problem;  // none: answered as a stopped search
  };
  const Case cases[] = {
      {"a stop, the host ends when asked to", silent({.begins_search = true}), true, 0.0,
       late_for_stop + "(killed by signal 15)"},
      {"a stop, the host ignores the request to terminate", silent({.begins_search = true, .ignores_terminate = true}),
       true, 0.0, late_for_stop + "(killed by signal 9)"},
      {"a stop, the host's waiting child holds its answer channel", silent({.begins_search = true, .execs = false}),
       true, 0.0, late_for_stop + "(killed by signal 15)"},
      {"the time limit of a search that began", silent({.begins_search = true}), false, 0.5,
       late_for_limit + "(killed by signal 15)"},
      {"a stop before a start slower than the stop's grace",
       [](const std::filesystem::path& folder) {
         const auto grace = std::chrono::duration_cast<std::chrono::seconds>(HostDeadline::stop_grace);
         return quorvel_test::write_slow_to_begin_host(folder, static_cast<int>(grace.count()) + 2);
       },
       true, 0.0, std::nullopt},
  };
  // Each host starts with its session, so the sessions are made one after
  // the other and then wait out their hosts side by side.
  std::vector<std::unique_ptr<quorvel_persistence::testing::TempFolder>> folders;
  std::vector<std::unique_ptr<Solver>> solvers;
  for (const Case& c : cases) {
    folders.push_back(std::make_unique<quorvel_persistence::testing::TempFolder>());
    const auto host = c.write_host(folders.back()->path());
    ScopedEnv stand_in_host("QUORVEL_SOLVER_PYTHON", host.c_str());
    solvers.push_back(std::make_unique<Solver>());
    if (c.stopped) solvers.back()->stop();
  }
  ::testing::internal::CaptureStderr();
  struct Answer {
    CpSolverResponse response;
    Clock::duration took;
  };
  std::vector<std::future<Answer>> solves;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    solves.push_back(std::async(std::launch::async, [&, i] {
      const auto start = Clock::now();
      CpSolverResponse response = solvers[i]->solve(model.model(), parameters(1, cases[i].time_limit), nullptr);
      return Answer{std::move(response), Clock::now() - start};
    }));
  }
  std::vector<Answer> answers;
  for (auto& solve : solves) answers.push_back(solve.get());
  const std::string errors = ::testing::internal::GetCapturedStderr();
  std::ptrdiff_t ended = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(solvers[i]->problem(), c.problem) << c.name;
    EXPECT_EQ(solvers[i]->ended_overdue(), c.problem.has_value()) << c.name;
    EXPECT_LT(answers[i].took, row_bound) << c.name;
    if (c.problem) {
      ++ended;
      EXPECT_THAT(errors, ::testing::HasSubstr("kelvane: " + *c.problem + "\n")) << c.name;
    }
    EXPECT_EQ(answers[i].response.status(), CpSolverStatus::UNKNOWN) << c.name;
    EXPECT_EQ(answers[i].response.ByteSizeLong(), 0u) << c.name;
  }
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), ended) << errors;
}

// Silent after streaming solutions, and stopped once the first came: the
// last one stands as a stopped search's best, and the next session solves
// as usual.
TEST(SolverSession, AHostSilentAfterItsSolutionsGivesTheLastOneAsAStoppedSearchWould) {
  quorvel_persistence::testing::TempFolder folder;
  const auto host = quorvel_test::write_silent_after_solutions_host(folder.path());
  const auto model = solver_models::random_packing(60);
  std::vector<CpSolverResponse> streamed;
  CpSolverResponse response;
  std::string errors;
  {
    ScopedEnv silent_host("QUORVEL_SOLVER_PYTHON", host.c_str());
    ::testing::internal::CaptureStderr();
    Solver solver;
    response = solver.solve(model.model(), parameters(1), [&](const CpSolverResponse& solution) {
      if (streamed.empty()) solver.stop();
      streamed.push_back(solution);
    });
    errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(solver.problem(), std::nullopt);
  }
  ASSERT_FALSE(streamed.empty());
  EXPECT_EQ(response.status(), CpSolverStatus::FEASIBLE);
  EXPECT_EQ(response.objective_value(), streamed.back().objective_value());
  EXPECT_EQ(std::vector<std::int64_t>(response.solution().begin(), response.solution().end()),
            std::vector<std::int64_t>(streamed.back().solution().begin(), streamed.back().solution().end()));
  EXPECT_EQ(errors,
            "kelvane: the solver host did not answer within 5 s of the stop and was ended (killed by signal 15); its "
            "last solution is kept\n");

  Solver next;
  EXPECT_EQ(next.solve(model.model(), parameters(1), nullptr).status(), CpSolverStatus::OPTIMAL);
}

TEST(SolverSession, HostInheritsOnlyItsChannels) {
  // A descriptor opened without close-on-exec, as another thread might.
  const int stray = ::dup2(STDERR_FILENO, 100);
  ASSERT_EQ(stray, 100);
  KelvaneSession* session = kelvane_session_create();
  const pid_t host = kelvane::native::host_process_id(session);
  ASSERT_GT(host, 0);
  const std::string fds = "/proc/" + std::to_string(host) + "/fd/";
  EXPECT_FALSE(std::filesystem::exists(fds + "100"));
  for (int channel : {3, 4, 5}) EXPECT_TRUE(std::filesystem::exists(fds + std::to_string(channel)));
  kelvane_session_destroy(session);
  ::close(stray);
}

bool is_zombie(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto state = line.rfind(')');
  return state != std::string::npos && line.size() > state + 2 && line[state + 2] == 'Z';
}

TEST(SolverSession, StopsOutsideASolveHaveNoEffect) {
  kelvane_session_destroy(nullptr);

  Solver unused;
  unused.stop();
  unused.stop();

  // A stop after the host has ended must not raise SIGPIPE.
  const auto model = solver_models::small_knapsack();
  KelvaneSession* session = kelvane_session_create();
  const pid_t host = kelvane::native::host_process_id(session);
  const std::string model_bytes = model.model().SerializeAsString();
  const std::string parameter_bytes = parameters(1).SerializeAsString();
  std::uint64_t length = 0;
  std::uint8_t* result = kelvane_session_solve(
      session, reinterpret_cast<const std::uint8_t*>(model_bytes.data()), model_bytes.size(),
      reinterpret_cast<const std::uint8_t*>(parameter_bytes.data()), parameter_bytes.size(), nullptr, nullptr, &length);
  ASSERT_NE(result, nullptr);
  std::free(result);
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!is_zombie(host) && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(is_zombie(host));
  kelvane_session_stop(session);
  kelvane_session_stop(session);
  kelvane_session_destroy(session);
}

}  // namespace
