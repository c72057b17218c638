// Figures of the solver binding: the solver host's start-up, the transfer of
// a large model, the rate at which intermediate solutions are streamed, and
// how soon a stopped search returns.

#include <google/protobuf/text_format.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <utility>

#include "kelvane/ffi/solver.hpp"
#include "kelvane/native/response_text.hpp"
#include "solver_models.hpp"

namespace {

using kelvane::ffi::CpSolverResponse;
using kelvane::ffi::SatParameters;
using kelvane::ffi::Solver;
using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

SatParameters one_worker() {
  SatParameters parameters;
  parameters.set_num_workers(1);
  return parameters;
}

// Creating a session, solving a three-variable model and ending the session,
// less the search's own time: what a solve costs before any work is done.
void host_start_up() {
  constexpr int rounds = 10;
  const auto model = solver_models::small_knapsack();
  double total = 0.0;
  double search = 0.0;
  double ending = 0.0;
  for (int i = 0; i < rounds; ++i) {
    auto solver = std::make_unique<Solver>();
    CpSolverResponse response;
    total += seconds([&] { response = solver->solve(model.model(), one_worker(), nullptr); });
    search += response.wall_time();
    ending += seconds([&] { solver.reset(); });
  }
  std::printf(
      "host start-up and tiny solve: %.3f s (of which search %.3f s), session end %.3f s"
      "  [mean of %d]\n",
      total / rounds, search / rounds, ending / rounds, rounds);
}

void model_transfer() {
  constexpr int variables = 200000;
  constexpr int constraints = 300000;
  const auto model = solver_models::wide_model(variables, constraints);
  std::string bytes;
  std::string text;
  const double encode = seconds([&] { bytes = model.model().SerializeAsString(); });
  const double print = seconds([&] {
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.PrintToString(model.model(), &text);
  });
  std::printf(
      "model of %d Boolean variables and %d linear constraints: %.1f MB binary, %.1f MB "
      "text\n",
      variables, constraints, static_cast<double>(bytes.size()) / 1e6, static_cast<double>(text.size()) / 1e6);
  std::printf("  C++ binary encoding %.3f s, C++ text printing %.3f s\n", encode, print);

  // A stop made before the solve ends the search as soon as it starts, so
  // what remains is start-up, transfer both ways and the host's parsing.
  Solver solver;
  solver.stop();
  CpSolverResponse response;
  const double whole = seconds([&] { response = solver.solve(model.model(), one_worker(), nullptr); });
  std::printf("  stopped solve, from the call to the decoded result: %.3f s (search %.3f s)\n", whole,
              response.wall_time());

  CpSolverResponse full;
  for (int i = 0; i < variables; ++i) full.add_solution(i % 2);
  full.set_status(operations_research::sat::FEASIBLE);
  std::string answer;
  google::protobuf::TextFormat::Printer().PrintToString(full, &answer);
  CpSolverResponse back;
  const double generic = seconds([&] { google::protobuf::TextFormat::ParseFromString(answer, &back); });
  const double reader = seconds([&] { kelvane::native::parse_response(answer, back); });
  std::printf(
      "  a response with %d solution values: %.1f MB text, read in %.3f s (protobuf's "
      "text parser alone: %.3f s)\n",
      variables, static_cast<double>(answer.size()) / 1e6, reader, generic);
}

// Every solution of a satisfaction model with `free` unconstrained Booleans
// among `variables`, each streamed to the consumer.
void streaming(int variables, int free) {
  kelvane::builder::CpModelBuilder builder;
  for (int i = 0; i < variables; ++i) {
    if (i < free) {
      builder.new_bool_var();
    } else {
      builder.new_int_var(0, 0);
    }
  }
  SatParameters parameters = one_worker();
  parameters.set_enumerate_all_solutions(true);
  long solutions = 0;
  Solver solver;
  const double took =
      seconds([&] { solver.solve(builder.model(), parameters, [&](const CpSolverResponse&) { ++solutions; }); });
  std::printf("streamed %ld solutions of %d values each in %.3f s: %.0f solutions/s\n", solutions, variables, took,
              static_cast<double>(solutions) / took);
}

// A search that would run for minutes, stopped from another thread once it
// has found its first solution: how long the stop takes to return.
void stop_of_a_running_search() {
  const auto model = solver_models::random_packing(3000);
  SatParameters parameters;
  parameters.set_num_workers(2);
  parameters.set_max_time_in_seconds(120.0);
  Solver solver;
  std::promise<void> first_solution;
  bool signalled = false;
  auto search = std::async(std::launch::async, [&] {
    return solver.solve(model.model(), parameters, [&](const CpSolverResponse&) {
      if (!std::exchange(signalled, true)) first_solution.set_value();
    });
  });
  first_solution.get_future().wait();
  const double took = seconds([&] {
    solver.stop();
    search.wait();
  });
  std::printf("stop of a running search, to the decoded result: %.3f s\n", took);
}

}  // namespace

int main() {
  host_start_up();
  model_transfer();
  streaming(14, 14);
  streaming(200000, 8);
  stop_of_a_running_search();
  return 0;
}
