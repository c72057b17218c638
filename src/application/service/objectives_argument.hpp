#pragma once

#include "common/json/read.hpp"
#include "common/json/value.hpp"
#include "domain/school/rostering_objectives.hpp"

namespace quorvel_application::service {

namespace json = quorvel_common::json;

// The "objectives" argument of the interface's command, read apart from the
// objectives' stored form: the same keys and defaults, but a record given
// as an array longer than its fields is refused as an invalid length
// ("fewer elements in array"), whichever path reads it, and nothing is
// narrowed here (the school does that).
//
// Every key is optional and takes the new school's default; inside a
// setting "enabled" is required. A present key never stands for absence:
// null is a wrong type. Minimum and maximum are any signed 32-bit number,
// levels 0..255. Each record may be the array of its values in key order,
// trailing values left off taking their defaults.
struct RosteringObjectivesArgument {
  quorvel_domain::school::RosteringObjectives objectives;
  bool operator==(const RosteringObjectivesArgument&) const = default;
};

// Reads `node` (found by argument-dependent lookup, like every argument
// reader); the error's message is the text the interface receives.
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteringObjectivesArgument& out);

}  // namespace quorvel_application::service
