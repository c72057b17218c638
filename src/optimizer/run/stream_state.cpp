/*
 * Keeps a run's first solver problem and turns best bounds into proof messages on the activity
 * sink.
 */
#include "optimizer/run/stream_state.hpp"

#include <utility>

namespace quorvel_optimizer {

void StreamState::note_problem(const SolverSession& session, const CancelFlag& cancel) {
  // Only the first problem of the run is kept.
  if (solver_problem) return;
  std::optional<SolverProblem> problem = session.problem();
  if (!problem || (problem->host_overdue && cancel.is_cancelled())) return;
  solver_problem = std::move(problem->text);
}

void report_proof(StreamState& stream, double best_bound, std::int64_t drop_threshold, double elapsed_secs) {
  std::optional<RosterProof> proof;
  // With a threshold of 200000, a bound of 200000.7 proves SessionMustDrop. A bound of 0.7 proves
  // RuleMustBend, but only if no proof was sent before.
  if (best_bound > static_cast<double>(drop_threshold) + 0.5) {
    // A SessionMustDrop already sent is not sent again.
    if (stream.last_proof != RosterProof::SessionMustDrop) proof = RosterProof::SessionMustDrop;
  } else if (best_bound > 0.5 && !stream.last_proof) {
    proof = RosterProof::RuleMustBend;
  }
  if (!proof) return;
  stream.last_proof = proof;
  stream.activity_sink(RosterActivity::ProofFound{elapsed_secs, *proof});
}

}  // namespace quorvel_optimizer
