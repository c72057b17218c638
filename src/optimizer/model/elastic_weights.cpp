/*
 * Converts the school's solver balance into the weight of each relaxation family. The balance is
 * clamped first, and then each family scales its own base weight by one level. Daily minimums and
 * weekly caps share a level, as do sessions and rooms, and on-call cover and activity hours.
 */
#include "optimizer/model/elastic_weights.hpp"

namespace quorvel_optimizer {

ElasticWeights ElasticWeights::of(const quorvel_domain::school::SolverBalance& balance) {
  using quorvel_domain::school::SolverBalance;
  const SolverBalance levels = balance.clamped();
  return ElasticWeights{
      .teacher_block = SolverBalance::scale(levels.availability_blocks, 20000),
      .weekly_cap = SolverBalance::scale(levels.caps_and_minimums, 10000),
      .daily_minimum = SolverBalance::scale(levels.caps_and_minimums, 10000),
      .sessions = SolverBalance::scale(levels.curriculum, 200000),
      .on_call_cover = SolverBalance::scale(levels.duties, 25000),
      .activity_hours = SolverBalance::scale(levels.duties, 15000),
      .rooms = SolverBalance::scale(levels.curriculum, 50000),
      .shape_preferences = SolverBalance::scale(levels.preferences, 500),
  };
}

}  // namespace quorvel_optimizer
