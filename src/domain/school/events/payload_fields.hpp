#pragma once

#include <cstddef>
#include <string_view>

#include "domain/school/events/school_event.hpp"

// Generated per kind from event_kinds.hpp: the visit of a payload's fields in
// key order and the number of keys. Used by the writers and the reader.
namespace quorvel_domain::school::events::detail {

template <typename Kind>
struct PayloadFields;

#define QUORVEL_EVENT_VISIT_FIELD(type, key) visit(std::string_view(#key), payload.key);
#define QUORVEL_EVENT_COUNT_FIELD(type, key) +1
#define QUORVEL_EVENT_PAYLOAD_FIELDS(Variant, tag, fields)                                  \
  template <>                                                                              \
  struct PayloadFields<SchoolEvent::Variant> {                                             \
    /* `visit(key, member)` for every field in key order; `Payload` may be const. */     \
    template <typename Payload, typename Visit>                                            \
    static void for_each(Payload& payload, Visit&& visit) {                                \
      (void)payload;                                                                       \
      (void)visit;                                                                         \
      fields                                                                               \
    }                                                                                      \
  };
QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_PAYLOAD_FIELDS, QUORVEL_EVENT_VISIT_FIELD)
#undef QUORVEL_EVENT_PAYLOAD_FIELDS

template <typename Kind>
inline constexpr std::size_t kKeyCount = 0;
#define QUORVEL_EVENT_KEY_COUNT(Variant, tag, fields) \
  template <>                                         \
  inline constexpr std::size_t kKeyCount<SchoolEvent::Variant> = 0 fields;
QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_EVENT_KEY_COUNT, QUORVEL_EVENT_COUNT_FIELD)
#undef QUORVEL_EVENT_KEY_COUNT
#undef QUORVEL_EVENT_VISIT_FIELD
#undef QUORVEL_EVENT_COUNT_FIELD

template <typename Payload, typename Visit>
void for_each_field(Payload& payload, Visit&& visit) {
  PayloadFields<std::remove_const_t<Payload>>::for_each(payload, std::forward<Visit>(visit));
}

}  // namespace quorvel_domain::school::events::detail
