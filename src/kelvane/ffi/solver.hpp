#pragma once

// One CP-SAT session. The handle encodes the model and the parameters,
// streams every intermediate solution to a consumer, and decodes the result.
// It may be shared between threads: solve runs on one while stop is called
// from another.

#include <functional>
#include <optional>
#include <string>

#include "kelvane/native/session.h"
#include "ortools/sat/cp_model.pb.h"
#include "ortools/sat/sat_parameters.pb.h"

namespace kelvane::ffi {

using operations_research::sat::CpModelProto;
using operations_research::sat::CpSolverResponse;
using operations_research::sat::SatParameters;

// Called with every intermediate solution, one at a time. An exception it
// throws ends the delivery; solve throws it again once the search is over.
using SolutionConsumer = std::function<void(const CpSolverResponse&)>;

class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Blocks until CP-SAT ends the search and returns its final response; the
  // default response (status UNKNOWN) when the solver host could not answer
  // or its result could not be read.
  // An empty consumer asks for no intermediate solutions at all.
  CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters, const SolutionConsumer& consumer);

  // Passed on whether a solve is running, has not started yet, or has ended.
  void stop() const;

  // Why the solver host could not answer, when it could not (solve then
  // returned the default response).
  std::optional<std::string> problem() const;
  // Whether that problem is a host that went silent past its deadline and
  // was ended (after a stop, a search slow to honour it).
  bool ended_overdue() const;

 private:
  KelvaneSession* session_;
  // A problem found on this side of the boundary; it comes before the
  // session's own.
  std::optional<std::string> problem_;
};

}  // namespace kelvane::ffi
