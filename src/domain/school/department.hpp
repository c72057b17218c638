/*
 * A named department record that compares field by field.
 */
#pragma once

#include <string>

#include "common/uuid.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

struct Department {
  Uuid id;
  std::string name;
  bool operator==(const Department&) const = default;
};

}  // namespace quorvel_domain::school
