#pragma once

#include <string>
#include <vector>

#include "common/uuid.hpp"
#include "domain/school/assignment_member.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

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
