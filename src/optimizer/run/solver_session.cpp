/*
 * Wraps kelvane::ffi::Solver as a SolverSession, forwarding solve and stop to it. Its problem
 * text, if any, is paired with whether the host was ended as overdue.
 */
#include "optimizer/run/solver_session.hpp"

#include <utility>

namespace quorvel_optimizer {

namespace {

class CpSatSession final : public SolverSession {
 public:
  CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                         const SolutionConsumer& consumer) override {
    return solver_.solve(model, parameters, consumer);
  }
  void stop() override { solver_.stop(); }
  std::optional<SolverProblem> problem() const override {
    std::optional<std::string> text = solver_.problem();
    // When the solver reports no problem text, the solve worked.
    if (!text) return std::nullopt;
    // The overdue flag lets StreamState::note_problem ignore a slow stop after a cancel.
    return SolverProblem{std::move(*text), solver_.ended_overdue()};
  }

 private:
  kelvane::ffi::Solver solver_;
};

}  // namespace

std::shared_ptr<SolverSession> new_cp_sat_session() { return std::make_shared<CpSatSession>(); }

}  // namespace quorvel_optimizer
