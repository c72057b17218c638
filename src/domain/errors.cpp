/*
 * Backs DomainError with a table of variant names and messages. The table is built from the same
 * list as the Kind enum, so a kind's value indexes its row. code, display and debug all derive
 * their text from that row, and to_json_value builds the object the interface receives.
 */
#include "domain/errors.hpp"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/text.hpp"

namespace quorvel_domain::errors {

namespace {

struct Row {
  std::string_view name;
  std::string_view message;
};

constexpr std::array<Row, DomainError::kCount> kRows = {{
#define QUORVEL_DOMAIN_ERROR_ROW(name, message) {#name, message},
    QUORVEL_DOMAIN_ERRORS(QUORVEL_DOMAIN_ERROR_ROW)
#undef QUORVEL_DOMAIN_ERROR_ROW
}};

const Row& row(DomainError::Kind kind) { return kRows[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view DomainError::name() const { return row(kind_).name; }

// Upper-cases each letter and puts an underscore before every capital except the first, so
// "DuplicatedSubject" becomes "DUPLICATED_SUBJECT".
std::string DomainError::code() const {
  std::string out;
  const std::string_view variant = name();
  for (std::size_t i = 0; i < variant.size(); ++i) {
    const char c = variant[i];
    if (c >= 'A' && c <= 'Z') {
      if (i > 0) out += '_';
      out += c;
    } else {
      out += static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

std::string DomainError::display() const {
  std::string text = fmt::format("{}: {}", code(), row(kind_).message);
  // Both locked messages end in a space, so the name follows it: "...locked by simultaneous group
  // Science".
  if (carries_group_name()) text += group_name_;
  return text;
}

std::string DomainError::debug() const {
  if (!carries_group_name()) return std::string(name());
  // Doubled braces produce literal braces in fmt.
  return fmt::format("{} {{ group_name: {} }}", name(), quorvel_common::text::debug_quoted(group_name_));
}

std::string debug_list(std::span<const DomainError> errors) {
  std::string out = "[";
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (i > 0) out += ", ";
    out += errors[i].debug();
  }
  return out + "]";
}

namespace {

// The parameters of the interface's translated text of a locked variant.
nlohmann::json group_name_message(const DomainError& error) {
  return nlohmann::json::object({{"groupName", error.group_name()}});
}

}  // namespace

nlohmann::json to_json_value(const DomainError& error) {
  // The code here is the variant name, not the upper snake case code.
  nlohmann::json value = nlohmann::json::object({{"code", std::string(error.name())}});
  if (error.carries_group_name()) value["message"] = group_name_message(error);
  return value;
}

}  // namespace quorvel_domain::errors
