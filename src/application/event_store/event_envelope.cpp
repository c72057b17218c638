#include "application/event_store/event_envelope.hpp"

namespace quorvel_application::event_store {

void write_json(json::Writer& out, const EventEnvelope& envelope) {
  out.begin_object();
  out.key("version").unsigned_integer(envelope.version);
  out.key("eventId").string(envelope.event_id.to_string());
  out.key("at").string(quorvel_common::format_space_separated(envelope.at));
  out.key("actor").string(envelope.actor);
  out.key("event");
  write_json(out, envelope.event);
  out.end_object();
}

nlohmann::json to_json_value(const EventEnvelope& envelope) {
  return nlohmann::json{{"version", envelope.version},
                        {"eventId", envelope.event_id.to_string()},
                        {"at", quorvel_common::format_space_separated(envelope.at)},
                        {"actor", envelope.actor},
                        {"event", to_json_value(envelope.event)}};
}

namespace {

json::Status read_at(const json::Value& node, const json::ReadContext& ctx, DateTime& out) {
  std::string text;
  if (auto status = json::read_value(node, ctx, text); !status) return status;
  auto parsed = quorvel_common::parse_space_separated(text);
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error()), node));
  out = *parsed;
  return {};
}

}  // namespace

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, EventEnvelope& out) {
  EventEnvelope envelope;
  auto status = json::StructReader(ctx, "struct EventEnvelope")
                    .required("version", envelope.version)
                    .required("eventId", envelope.event_id)
                    .required_with("at", [&](const json::Value& n, const json::ReadContext& c) {
                      return read_at(n, c, envelope.at);
                    })
                    .required("actor", envelope.actor)
                    .required("event", envelope.event)
                    .read(node);
  if (status) out = std::move(envelope);
  return status;
}

}  // namespace quorvel_application::event_store
