#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/memento/school_memento.hpp"
#include "domain/school/assignment_member.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/elective.hpp"
#include "domain/school/events/boxed.hpp"
#include "domain/school/events/event_kinds.hpp"
#include "domain/school/roster_pin.hpp"
#include "domain/school/rostering_objectives.hpp"
#include "domain/school/value_types.hpp"
#include "domain/subject_color.hpp"

namespace quorvel_domain::school::events {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using MementoBox = Boxed<memento::SchoolMemento>;

namespace detail {
template <typename First, typename... Rest>
struct VariantOfRest {
  using type = std::variant<Rest...>;
};
}  // namespace detail

// The payload record of each kind, generated from event_kinds.hpp and named
// SchoolEvent::<Variant> below. Members are value-initialised, so a record
// built with designated initializers holds zeros and nones where it names
// nothing.
namespace kinds {
#define QUORVEL_EVENT_MEMBER(type, key) type key{};
#define QUORVEL_EVENT_RECORD(Variant, tag, fields)         \
  struct Variant {                                         \
    static constexpr std::string_view kTag = tag;          \
    static constexpr std::string_view kVariant = #Variant; \
    fields                                                 \
    bool operator==(const Variant&) const = default;       \
  };
QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_RECORD, QUORVEL_EVENT_MEMBER)
#undef QUORVEL_EVENT_RECORD
#undef QUORVEL_EVENT_MEMBER
}  // namespace kinds

// One recorded change of a school: the `event` member of a line of the
// school's event log. Each kind is a payload record named
// SchoolEvent::<Variant>; an event is built once by the producer of the
// change and never altered afterwards.
class SchoolEvent {
 public:
#define QUORVEL_EVENT_ALIAS(Variant, tag, fields) using Variant = kinds::Variant;
#define QUORVEL_EVENT_ALTERNATIVE(Variant, tag, fields) , kinds::Variant
#define QUORVEL_EVENT_IGNORE(type, key)
  QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_ALIAS, QUORVEL_EVENT_IGNORE)

  // The payload of each kind, in declaration order: index() is the kind's index.
  using Payload = detail::VariantOfRest<void QUORVEL_SCHOOL_EVENT_KINDS(
      QUORVEL_EVENT_ALTERNATIVE, QUORVEL_EVENT_IGNORE)>::type;
#undef QUORVEL_EVENT_ALIAS
#undef QUORVEL_EVENT_ALTERNATIVE
#undef QUORVEL_EVENT_IGNORE

  static constexpr std::size_t kKindCount = std::variant_size_v<Payload>;

  // The first kind with empty values; only readers fill a default event.
  SchoolEvent() = default;
  template <typename Kind>
    requires std::is_constructible_v<Payload, Kind&&> && (!std::is_same_v<std::decay_t<Kind>, SchoolEvent>)
  SchoolEvent(Kind&& payload) : payload_(std::forward<Kind>(payload)) {}  // NOLINT: an event is its payload

  const Payload& payload() const { return payload_; }
  std::size_t index() const { return payload_.index(); }
  // "teacherRenamed".
  std::string_view tag() const;
  // "TeacherRenamed".
  std::string_view variant_name() const;

  template <typename Kind>
  const Kind* get_if() const {
    return std::get_if<Kind>(&payload_);
  }

  bool operator==(const SchoolEvent&) const = default;

 private:
  Payload payload_;
};

// Every tag, in declaration order.
const std::array<std::string_view, SchoolEvent::kKindCount>& school_event_tags();

// The compact form of the event log: {"type":tag, then every payload key in
// declaration order}, none written as null, no key left out. The writer
// appends to its buffer; a Pretty writer lays the same members out indented.
void write_json(json::Writer& out, const SchoolEvent& event);
std::string to_compact_text(const SchoolEvent& event);

// The JSON value form of the event-log listing and the history: the same
// members with the same values, objects ordered by key.
nlohmann::json to_json_value(const SchoolEvent& event);

// Reads the `event` value of an envelope line from its parsed tree. The tag
// "type" may stand anywhere in the object, or first in the sequence form; the
// payload is then read as buffered content (a union tag or an enumeration
// may also be given as its variant index). `ctx` is the envelope's context:
// on the direct path the tag itself must be a text.
json::ReadResult<SchoolEvent> read_event(const json::Value& node, const json::ReadContext& ctx);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SchoolEvent& out);
// Parses the text of one event and reads it on the direct path.
json::ReadResult<SchoolEvent> read_event_text(std::string_view text);

}  // namespace quorvel_domain::school::events
