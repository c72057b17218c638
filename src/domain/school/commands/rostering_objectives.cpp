/*
 * Replaces the school's rostering objectives with their normalized form rather than the input as
 * given.
 */
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

void School::set_rostering_objectives(const RosteringObjectives& objectives) {
  rostering_objectives_ = objectives.normalized();
}

}  // namespace quorvel_domain::school
