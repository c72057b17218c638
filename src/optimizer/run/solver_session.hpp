#pragma once

// The solver as the optimizer's passes see it: one session per solve, shared
// between the solving thread and a stop request from another thread. The
// real session is CP-SAT's; tests put a scripted one in its place.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kelvane/ffi/solver.hpp"

namespace quorvel_optimizer {

using kelvane::ffi::CpModelProto;
using kelvane::ffi::CpSolverResponse;
using kelvane::ffi::SatParameters;
using kelvane::ffi::SolutionConsumer;

// Why a solve could not work, in words a user can be shown.
struct SolverProblem {
  std::string text;
  // The solver host went silent past its deadline and was ended. After a
  // stop that is a search slow to honour it, not a solver that cannot work.
  bool host_overdue = false;

  bool operator==(const SolverProblem&) const = default;
};

class SolverSession {
 public:
  virtual ~SolverSession() = default;
  // Blocks until the search ends; intermediate solutions go to the consumer
  // (none are asked for when it is empty).
  virtual CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                                 const SolutionConsumer& consumer) = 0;
  // May be called from any thread, before, during or after the solve.
  virtual void stop() = 0;
  // Why the solve could not work (the solver host did not start, died, or
  // was ended for going silent past its deadline), when it could not; solve
  // then returned a response with no solution.
  virtual std::optional<SolverProblem> problem() const = 0;
};

using SessionFactory = std::function<std::shared_ptr<SolverSession>()>;

// A new CP-SAT session (kelvane::ffi::Solver).
std::shared_ptr<SolverSession> new_cp_sat_session();

}  // namespace quorvel_optimizer
