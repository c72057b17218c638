#include <nlohmann/json.hpp>

#include "domain/school/events/payload_fields.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/events/value_forms.hpp"

namespace quorvel_domain::school::events {

void write_json(json::Writer& out, const SchoolEvent& event) {
  std::visit(
      [&out](const auto& payload) {
        out.begin_object().key("type").string(payload.kTag);
        detail::for_each_field(payload, [&out](std::string_view key, const auto& value) {
          out.key(key);
          detail::write_form(out, value);
        });
        out.end_object();
      },
      event.payload());
}

std::string to_compact_text(const SchoolEvent& event) {
  std::string text;
  json::Writer out(text);
  write_json(out, event);
  return text;
}

nlohmann::json to_json_value(const SchoolEvent& event) {
  return std::visit(
      [](const auto& payload) {
        nlohmann::json value = nlohmann::json::object();
        value["type"] = std::string(payload.kTag);
        detail::for_each_field(payload, [&value](std::string_view key, const auto& member) {
          value[std::string(key)] = detail::value_form(member);
        });
        return value;
      },
      event.payload());
}

}  // namespace quorvel_domain::school::events
