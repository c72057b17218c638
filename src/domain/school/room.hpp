#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "common/uuid.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

struct Room {
  Uuid id;
  std::string name;
  std::int32_t capacity = 1;
  // Empty: a generic room; otherwise reserved for these subjects.
  std::set<Uuid> subject_ids;
  bool operator==(const Room&) const = default;
};

}  // namespace quorvel_domain::school
