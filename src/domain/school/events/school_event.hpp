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

#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/assignment_member.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/elective.hpp"
#include "domain/school/events/boxed.hpp"
#include "domain/school/events/event_kinds.hpp"
#include "domain/school/memento/school_memento.hpp"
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
struct UnionOfRest {
  using type = json::TaggedUnion<Rest...>;
};

// The fields of a kind arrive as a sequence of (type, key) pairs; each pair
// becomes a member, and a line of the kind's field list. Two macros take
// turns so that the preprocessor walks the sequence without recursion.
#define QUORVEL_EVENT_PAIR(type, key) (type, key)
#define QUORVEL_EVENT_CAT(a, b) QUORVEL_EVENT_CAT_I(a, b)
#define QUORVEL_EVENT_CAT_I(a, b) a##b
#define QUORVEL_EVENT_MEMBER_A(type, key) \
  type key{};                             \
  QUORVEL_EVENT_MEMBER_B
#define QUORVEL_EVENT_MEMBER_B(type, key) \
  type key{};                             \
  QUORVEL_EVENT_MEMBER_A
#define QUORVEL_EVENT_MEMBER_A_END
#define QUORVEL_EVENT_MEMBER_B_END
// Times of day in events carry their fraction; no other field type of an
// event has a choice of form.
#define QUORVEL_EVENT_FIELD_A(type, key)        \
  f.field(#key, self.key, json::with_fraction); \
  QUORVEL_EVENT_FIELD_B
#define QUORVEL_EVENT_FIELD_B(type, key)        \
  f.field(#key, self.key, json::with_fraction); \
  QUORVEL_EVENT_FIELD_A
#define QUORVEL_EVENT_FIELD_A_END
#define QUORVEL_EVENT_FIELD_B_END
}  // namespace detail

// The payload record of each kind, generated from event_kinds.hpp and named
// SchoolEvent::<Variant> below. Members are value-initialised, so a record
// built with designated initializers holds zeros and nones where it names
// nothing.
namespace kinds {
#define QUORVEL_EVENT_RECORD(Variant, tag, pairs)                               \
  struct Variant {                                                              \
    static constexpr std::string_view kTag = tag;                               \
    static constexpr std::string_view kRecordName = #Variant;                   \
    QUORVEL_EVENT_CAT(QUORVEL_EVENT_MEMBER_A pairs, _END)                       \
    static void fields([[maybe_unused]] auto& self, [[maybe_unused]] auto& f) { \
      QUORVEL_EVENT_CAT(QUORVEL_EVENT_FIELD_A pairs, _END)                      \
    }                                                                           \
    bool operator==(const Variant&) const = default;                            \
  };
QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_RECORD, QUORVEL_EVENT_PAIR)
#undef QUORVEL_EVENT_RECORD
}  // namespace kinds

#define QUORVEL_EVENT_ALTERNATIVE(Variant, tag, pairs) , kinds::Variant
using SchoolEventUnion =
    detail::UnionOfRest<void QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_ALTERNATIVE, QUORVEL_EVENT_PAIR)>::type;
#undef QUORVEL_EVENT_ALTERNATIVE

// One recorded change of a school: the `event` member of a line of the
// school's event log. Each kind is a payload record named
// SchoolEvent::<Variant>; an event is built once by the producer of the
// change and never altered afterwards.
class SchoolEvent : public SchoolEventUnion {
 public:
#define QUORVEL_EVENT_ALIAS(Variant, tag, pairs) using Variant = kinds::Variant;
  QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_ALIAS, QUORVEL_EVENT_PAIR)
#undef QUORVEL_EVENT_ALIAS

  // The payload of each kind, in declaration order: index() is the kind's index.
  using Payload = Variant;
  static constexpr std::size_t kKindCount = std::variant_size_v<Payload>;
  // {"type": tag, then the payload's keys}; the payload is read as buffered
  // content (a union tag or an enumeration may be a variant index).
  static constexpr json::UnionSpelling kSpelling{
      .tag_key = "type", .union_name = "SchoolEvent", .payload_buffered = true};

  // The first kind with empty values; only readers fill a default event.
  SchoolEvent();
  template <typename Kind>
  requires(!std::is_same_v<std::decay_t<Kind>, SchoolEvent>) &&
      std::is_constructible_v<SchoolEventUnion, Kind&&> SchoolEvent(Kind&& payload)
      : SchoolEventUnion(std::forward<Kind>(payload)) {}  // an event is its payload

  // Copying, moving, destroying and comparing a variant of 92 kinds
  // generates a large body; defined once in school_event.cpp, so that the
  // files that copy or compare events do not each generate it again.
  SchoolEvent(const SchoolEvent& other);
  SchoolEvent(SchoolEvent&& other) noexcept;
  SchoolEvent& operator=(const SchoolEvent& other);
  SchoolEvent& operator=(SchoolEvent&& other) noexcept;
  ~SchoolEvent();

  const Payload& payload() const { return variant; }
  // "teacherRenamed".
  std::string_view tag() const;
  // "TeacherRenamed".
  std::string_view variant_name() const;

  bool operator==(const SchoolEvent& other) const;
};

// Every tag, in declaration order.
const std::array<std::string_view, SchoolEvent::kKindCount>& school_event_tags();

// The compact form of the event log: {"type":tag, then every payload key in
// declaration order}, none written as null, no key left out. The writer
// appends to its buffer; a Pretty writer lays the same members out indented.
// The JSON value form (to_json_value) of the event-log listing and the
// history: the same members with the same values, objects ordered by key.
QUORVEL_DECLARE_RECORD_JSON(SchoolEvent)
std::string to_compact_text(const SchoolEvent& event);

// Parses the text of one event and reads it on the direct path.
json::ReadResult<SchoolEvent> read_event_text(std::string_view text);

}  // namespace quorvel_domain::school::events
