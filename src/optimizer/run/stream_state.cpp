#include "optimizer/run/stream_state.hpp"

namespace quorvel_optimizer {

void report_proof(StreamState& stream, double best_bound, std::int64_t drop_threshold, double elapsed_secs) {
  std::optional<RosterProof> proof;
  if (best_bound > static_cast<double>(drop_threshold) + 0.5) {
    if (stream.last_proof != RosterProof::SessionMustDrop) proof = RosterProof::SessionMustDrop;
  } else if (best_bound > 0.5 && !stream.last_proof) {
    proof = RosterProof::RuleMustBend;
  }
  if (!proof) return;
  stream.last_proof = proof;
  stream.activity_sink(RosterActivity::ProofFound{elapsed_secs, *proof});
}

}  // namespace quorvel_optimizer
