/*
 * Defines in one place the copy, move, destroy and compare members that SchoolEvent declares, and
 * maps an event to its tag and kind name.
 */
#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {

SchoolEvent::SchoolEvent() = default;
SchoolEvent::SchoolEvent(const SchoolEvent& other) = default;
SchoolEvent::SchoolEvent(SchoolEvent&& other) noexcept = default;
SchoolEvent& SchoolEvent::operator=(const SchoolEvent& other) = default;
SchoolEvent& SchoolEvent::operator=(SchoolEvent&& other) noexcept = default;
SchoolEvent::~SchoolEvent() = default;
bool SchoolEvent::operator==(const SchoolEvent& other) const = default;

// index() picks the entry, so the tag table must list the tags in the kinds' declaration order.
std::string_view SchoolEvent::tag() const { return json::kUnionTags<SchoolEvent>[index()]; }

std::string_view SchoolEvent::variant_name() const { return json::kAlternativeNames<SchoolEvent>[index()]; }

const std::array<std::string_view, SchoolEvent::kKindCount>& school_event_tags() {
  return json::kUnionTags<SchoolEvent>;
}

}  // namespace quorvel_domain::school::events
