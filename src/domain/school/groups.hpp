#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/uuid.hpp"
#include "domain/school/assignment_member.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

// What the group rules need to know of an assignment a member names.
struct AssignmentFacts {
  std::int32_t weekly_slots = 0;
  // The requirement's class group, or the block's participants in
  // identifier order.
  std::vector<Uuid> class_group_ids;
  bool operator==(const AssignmentFacts&) const = default;
};

// Assignments whose lessons lie in exactly the same slots every week.
struct SimultaneousGroup {
  Uuid id;
  std::string name;
  std::vector<SimultaneousMember> members;  // in the order given
  bool operator==(const SimultaneousGroup&) const = default;
};

// The lessons of `after` come in the class period right after those of
// `before`, on the same day; `allow_break` lets a break lie between them.
struct FollowsGroup {
  Uuid id;
  std::string name;
  FollowsMember before;
  FollowsMember after;
  bool allow_break = false;
  bool operator==(const FollowsGroup&) const = default;
};

}  // namespace quorvel_domain::school
