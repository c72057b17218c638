/*
 * Recovers a school id from a store entry's name by stripping the suffix and parsing what is left.
 */
#include "persistence/id_named.hpp"

namespace quorvel_persistence {

std::optional<quorvel_common::Uuid> id_named(std::string_view name, std::string_view suffix) {
  if (!name.ends_with(suffix)) return std::nullopt;
  const std::string_view text = name.substr(0, name.size() - suffix.size());
  auto id = quorvel_common::Uuid::parse(text);
  // The round trip refuses any text that parse accepts but to_string would not produce, so each id
  // has one name only.
  if (!id || id->to_string() != text) return std::nullopt;
  return *id;
}

}  // namespace quorvel_persistence
