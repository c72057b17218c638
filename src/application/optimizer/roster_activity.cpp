/*
 * Converts RosterProof to and from JSON through kRosterProofNames, indexed by enumerator value,
 * and defines RosterActivity's record JSON from its fields.
 */
#include "application/optimizer/roster_activity.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::optimizer {

void write_json(json::Writer& out, RosterProof proof) {
  // The enumerator's value is the table index, so the names must stay in enum order.
  out.string(kRosterProofNames[static_cast<std::size_t>(proof)]);
}

nlohmann::json to_json_value(RosterProof proof) {
  return std::string(kRosterProofNames[static_cast<std::size_t>(proof)]);
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterProof& out) {
  // Reads through the same name table as the writers, so read and written spellings always agree.
  return json::read_enum(node, ctx, out, kRosterProofNames, "enum RosterProof");
}

QUORVEL_DEFINE_RECORD_JSON(RosterActivity)

}  // namespace quorvel_application::optimizer
