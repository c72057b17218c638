/*
 * Defines the declared JSON record functions for ElectiveSubjectAssignment.
 */
#include "domain/school/elective.hpp"

#include "common/json/record.hpp"

namespace quorvel_domain::school {

QUORVEL_DEFINE_RECORD_JSON(ElectiveSubjectAssignment)

}  // namespace quorvel_domain::school
