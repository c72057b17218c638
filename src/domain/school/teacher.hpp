#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/uuid.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

struct Teacher {
  Uuid id;
  std::string id_card;  // trimmed, 1 to 32 characters, unique among teachers
  std::string full_name;
  std::optional<Uuid> department_id;
  // On-call duties per turn; a count of 0 is the absence of the entry.
  std::map<Uuid, std::int32_t> on_call_by_turn;

  // The weekly on-call total over all turns (32-bit, wrapping like the
  // stored counts would).
  std::int32_t total_on_call() const;

  bool operator==(const Teacher&) const = default;
};

}  // namespace quorvel_domain::school
