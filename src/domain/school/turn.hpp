#pragma once

#include <cstdint>
#include <string>

#include "common/uuid.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

// A part of the school day (morning, afternoon) to which slots and on-call
// duties belong; turns are listed by position, then identifier.
struct Turn {
  Uuid id;
  std::string name;
  std::int32_t position = 0;
  bool operator==(const Turn&) const = default;
};

}  // namespace quorvel_domain::school
