#include "domain/school/roster_pin.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

std::strong_ordering RosterPin::operator<=>(const RosterPin& other) const {
  if (auto c = kind <=> other.kind; c != 0) return c;
  if (is_session()) {
    if (auto c = class_group_id <=> other.class_group_id; c != 0) return c;
    if (auto c = subject_id <=> other.subject_id; c != 0) return c;
    return time_slot_id <=> other.time_slot_id;
  }
  if (auto c = elective_block_id <=> other.elective_block_id; c != 0) return c;
  return time_slot_id <=> other.time_slot_id;
}

namespace {
constexpr std::array<std::string_view, 2> kTags = {"session", "electiveBlockSlot"};
}

void write_json(json::Writer& out, const RosterPin& pin) {
  out.begin_object().key("kind").string(kTags[static_cast<std::size_t>(pin.kind)]);
  if (pin.is_session()) {
    out.key("classGroupId").string(pin.class_group_id.to_string());
    out.key("subjectId").string(pin.subject_id.to_string());
  } else {
    out.key("electiveBlockId").string(pin.elective_block_id.to_string());
  }
  out.key("timeSlotId").string(pin.time_slot_id.to_string());
  out.end_object();
}

nlohmann::json to_json_value(const RosterPin& pin) {
  nlohmann::json value = nlohmann::json::object();
  value["kind"] = std::string(kTags[static_cast<std::size_t>(pin.kind)]);
  if (pin.is_session()) {
    value["classGroupId"] = pin.class_group_id.to_string();
    value["subjectId"] = pin.subject_id.to_string();
  } else {
    value["electiveBlockId"] = pin.elective_block_id.to_string();
  }
  value["timeSlotId"] = pin.time_slot_id.to_string();
  return value;
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterPin& out) {
  auto tagged = json::read_tag(node, ctx, "kind", kTags, "internally tagged enum RosterPin");
  if (!tagged) return tl::make_unexpected(tagged.error());
  RosterPin pin;
  if (tagged->variant == 0) {
    pin.kind = RosterPin::Kind::Session;
    auto reader = json::variant_reader(ctx, *tagged, "kind", "struct variant RosterPin::Session");
    reader.required("classGroupId", pin.class_group_id)
        .required("subjectId", pin.subject_id)
        .required("timeSlotId", pin.time_slot_id);
    if (auto status = reader.read(node); !status) return status;
  } else {
    pin.kind = RosterPin::Kind::ElectiveBlockSlot;
    auto reader = json::variant_reader(ctx, *tagged, "kind", "struct variant RosterPin::ElectiveBlockSlot");
    reader.required("electiveBlockId", pin.elective_block_id).required("timeSlotId", pin.time_slot_id);
    if (auto status = reader.read(node); !status) return status;
  }
  out = pin;
  return {};
}

}  // namespace quorvel_domain::school
