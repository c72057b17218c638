#pragma once

#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

// Snapshot records are plain value holders, each listing its JSON keys once
// in declaration order (common/json/record.hpp): the pretty and compact
// writers, the JSON value and the reader of both paths all follow from that
// one list, so the key order of the stored files cannot drift between them.
// Snapshots were never written with enumeration indexes (their enumerations
// read by name only) and keep times of day as "HH:MM".
namespace quorvel_domain::memento {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

}  // namespace quorvel_domain::memento
