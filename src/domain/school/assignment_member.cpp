#include "domain/school/assignment_member.hpp"

#include "domain/school/assignment_member_json.hpp"

namespace quorvel_domain::school {

void write_json(json::Writer& out, const SimultaneousMember& member) { write_assignment_member(out, member); }
void write_json(json::Writer& out, const FollowsMember& member) { write_assignment_member(out, member); }
nlohmann::json to_json_value(const SimultaneousMember& member) { return assignment_member_value(member); }
nlohmann::json to_json_value(const FollowsMember& member) { return assignment_member_value(member); }
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SimultaneousMember& out) {
  return read_assignment_member(node, ctx, out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, FollowsMember& out) {
  return read_assignment_member(node, ctx, out);
}

}  // namespace quorvel_domain::school
