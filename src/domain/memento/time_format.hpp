#pragma once

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"

// Snapshots keep the times of the bell schedule as "HH:MM": seconds and
// fractions are dropped on writing, and only that exact form is read back.
namespace quorvel_domain::memento::time_format {

void serialize(quorvel_common::json::Writer& out, const quorvel_common::TimeOfDay& time);
nlohmann::json to_json_value(const quorvel_common::TimeOfDay& time);
quorvel_common::json::Status deserialize(const quorvel_common::json::Value& node,
                                         const quorvel_common::json::ReadContext& ctx,
                                         quorvel_common::TimeOfDay& out);

}  // namespace quorvel_domain::memento::time_format
