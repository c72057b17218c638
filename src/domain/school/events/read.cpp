#include <utility>

#include <fmt/format.h>

#include "domain/school/events/payload_fields.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/events/value_forms.hpp"

namespace quorvel_domain::school::events {

namespace {

using ReadPayload = json::Status (*)(const json::TaggedNode&, const json::ReadContext&, SchoolEvent&);

// The payload of kind I, from the rest of the event (a map, or the sequence
// after the tag), with the record rules of StructReader: unknown keys
// skipped, a repeated key refused, the first missing required key named, and
// in the sequence form optional keys at the end left off.
template <std::size_t I>
json::Status read_payload(const json::TaggedNode& tagged, const json::ReadContext& ctx, SchoolEvent& out) {
  using Kind = std::variant_alternative_t<I, SchoolEvent::Payload>;
  Kind payload{};
  auto reader = json::variant_reader(ctx, tagged, "type", fmt::format("struct variant SchoolEvent::{}", Kind::kVariant));
  detail::for_each_field(payload, [&reader](std::string_view key, auto& member) {
    using Member = std::remove_reference_t<decltype(member)>;
    auto read = [&member](const json::Value& node, const json::ReadContext& c) {
      return detail::read_form(node, c, member);
    };
    if constexpr (detail::IsOptional<Member>::value) {
      reader.defaulted_with(key, read);
    } else {
      reader.required_with(key, read);
    }
  });
  if (auto status = reader.read(*tagged.node); !status) return status;
  out = SchoolEvent(std::move(payload));
  return {};
}

template <std::size_t... I>
constexpr std::array<ReadPayload, sizeof...(I)> payload_readers(std::index_sequence<I...>) {
  return {&read_payload<I>...};
}

constexpr auto kPayloadReaders = payload_readers(std::make_index_sequence<SchoolEvent::kKindCount>());

}  // namespace

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SchoolEvent& out) {
  const auto& tags = school_event_tags();
  auto tagged = json::read_tag(node, ctx, "type", tags, "internally tagged enum SchoolEvent");
  if (!tagged) return tl::make_unexpected(tagged.error());
  // The whole event is in the tree already; its payload is buffered content.
  const json::ReadContext payload_ctx = ctx.as_buffered();
  return kPayloadReaders[tagged->variant](*tagged, payload_ctx, out);
}

json::ReadResult<SchoolEvent> read_event(const json::Value& node, const json::ReadContext& ctx) {
  SchoolEvent event;
  if (auto status = read_value(node, ctx, event); !status) return tl::make_unexpected(status.error());
  return event;
}

json::ReadResult<SchoolEvent> read_event_text(std::string_view text) {
  return json::read_text<SchoolEvent>(text, [](const json::Value& node, const json::ReadContext& ctx,
                                               SchoolEvent& out) { return read_value(node, ctx, out); });
}

}  // namespace quorvel_domain::school::events
