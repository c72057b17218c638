#include "optimizer/run/solver_session.hpp"

namespace quorvel_optimizer {

namespace {

class CpSatSession final : public SolverSession {
 public:
  CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                         const SolutionConsumer& consumer) override {
    return solver_.solve(model, parameters, consumer);
  }
  void stop() override { solver_.stop(); }
  std::optional<std::string> problem() const override { return solver_.problem(); }

 private:
  kelvane::ffi::Solver solver_;
};

}  // namespace

std::shared_ptr<SolverSession> new_cp_sat_session() { return std::make_shared<CpSatSession>(); }

}  // namespace quorvel_optimizer
