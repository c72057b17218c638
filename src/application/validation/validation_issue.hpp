#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/uuid.hpp"

namespace quorvel_application::validation {

using quorvel_common::Uuid;

// A coded problem: the code the interface translates, the entity to link to
// (none for the school as a whole) and the named figures. Parameters are
// kept in byte order of their keys whatever the order they were added in; a
// key added again replaces its value. Also carries the warnings of manual
// roster edits.
struct ValidationIssue {
  std::string code;
  std::optional<Uuid> entity_id;
  std::map<std::string, nlohmann::json> params;

  ValidationIssue(std::string issue_code, std::optional<Uuid> entity) : code(std::move(issue_code)), entity_id(entity) {}

  // Builders that take the issue by value and return it, so calls chain.
  // `count` stores a JSON integer (negative values stay negative);
  // `reference` the identifier as lower-case hyphenated text.
  ValidationIssue count(const std::string& key, std::int32_t value) const& { return ValidationIssue(*this).count(key, value); }
  ValidationIssue count(const std::string& key, std::int32_t value) && {
    params.insert_or_assign(key, value);
    return std::move(*this);
  }
  ValidationIssue reference(const std::string& key, const Uuid& id) const& {
    return ValidationIssue(*this).reference(key, id);
  }
  ValidationIssue reference(const std::string& key, const Uuid& id) && {
    params.insert_or_assign(key, id.to_string());
    return std::move(*this);
  }

  bool operator==(const ValidationIssue&) const = default;
};

// What validate_rostering found, in the order it found it.
struct ValidationReport {
  std::vector<ValidationIssue> errors;
  bool operator==(const ValidationReport&) const = default;
};

}  // namespace quorvel_application::validation
