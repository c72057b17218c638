#pragma once

#include "application/rostering/weekly_rostering_args.hpp"

namespace quorvel_optimizer {

// The soft objective's best and worst case for a week, from the input alone,
// so that the interface can place a solution's objective between them. The
// weights are the soft objectives' own (soft_objectives.hpp), so that a
// changed weight moves the model and its reference together.
struct ObjectiveReference {
  double ideal = 0.0;
  double worst = 0.0;
  bool operator==(const ObjectiveReference&) const = default;
};

ObjectiveReference objective_reference(const quorvel_application::rostering::WeeklyRosteringArgs& args);

}  // namespace quorvel_optimizer
