/*
 * Defines JSON reading and writing for the follows and simultaneous member types.
 */
#include "application/dto/group_member_dto.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::dto {

QUORVEL_DEFINE_RECORD_JSON(FollowsMemberDto)
QUORVEL_DEFINE_RECORD_JSON(SimultaneousMemberDto)

}  // namespace quorvel_application::dto
