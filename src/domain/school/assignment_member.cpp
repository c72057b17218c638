/*
 * Generates the JSON functions declared for SimultaneousMember and FollowsMember from their
 * definitions.
 */
#include "domain/school/assignment_member.hpp"

#include "common/json/record.hpp"

namespace quorvel_domain::school {

QUORVEL_DEFINE_RECORD_JSON(SimultaneousMember)
QUORVEL_DEFINE_RECORD_JSON(FollowsMember)

}  // namespace quorvel_domain::school
