#include "domain/school/events/school_event.hpp"

#include <utility>

namespace quorvel_domain::school::events {

namespace {

template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> tags_of(std::index_sequence<I...>) {
  return {std::variant_alternative_t<I, SchoolEvent::Payload>::kTag...};
}

template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> variant_names_of(std::index_sequence<I...>) {
  return {std::variant_alternative_t<I, SchoolEvent::Payload>::kVariant...};
}

constexpr auto kTags = tags_of(std::make_index_sequence<SchoolEvent::kKindCount>());
constexpr auto kVariantNames = variant_names_of(std::make_index_sequence<SchoolEvent::kKindCount>());

}  // namespace

std::string_view SchoolEvent::tag() const { return kTags[index()]; }

std::string_view SchoolEvent::variant_name() const { return kVariantNames[index()]; }

const std::array<std::string_view, SchoolEvent::kKindCount>& school_event_tags() { return kTags; }

}  // namespace quorvel_domain::school::events
