#pragma once

#include <string_view>

#include "common/json/fields.hpp"
#include "domain/school/assignment_member.hpp"

namespace quorvel_application::dto {

// A member of a follows or simultaneous group as the interface sends and
// receives it. The shape is the domain's member; only the name its reading
// errors give differs ("internally tagged enum FollowsMemberDto"), so the
// service maps it with AssignmentMember::from.
struct FollowsMemberDtoTag {
  static constexpr std::string_view kName = "FollowsMemberDto";
};
struct SimultaneousMemberDtoTag {
  static constexpr std::string_view kName = "SimultaneousMemberDto";
};

using FollowsMemberDto = quorvel_domain::school::AssignmentMember<FollowsMemberDtoTag>;
using SimultaneousMemberDto = quorvel_domain::school::AssignmentMember<SimultaneousMemberDtoTag>;

// JSON: {"kind":"requirement","classGroupId","subjectId"} or
// {"kind":"electiveBlock","blockId"}.
QUORVEL_DECLARE_RECORD_JSON(FollowsMemberDto)
QUORVEL_DECLARE_RECORD_JSON(SimultaneousMemberDto)

}  // namespace quorvel_application::dto
