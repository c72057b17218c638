#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::validation {

namespace json = quorvel_common::json;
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

  ValidationIssue(std::string issue_code, std::optional<Uuid> entity)
      : code(std::move(issue_code)), entity_id(entity) {}

  // Builders that take the issue by value and return it, so calls chain.
  // `count` stores a JSON integer (negative values stay negative);
  // `reference` the identifier as lower-case hyphenated text.
  ValidationIssue count(const std::string& key, std::int32_t value) const& {
    return ValidationIssue(*this).count(key, value);
  }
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

  static constexpr std::string_view kRecordName = "ValidationIssue";
  static void fields(auto& self, auto& f) {
    f.required("code", self.code);
    f.required("entityId", self.entity_id, json::omitted_when_empty);
    f.required("params", self.params);
  }
  bool operator==(const ValidationIssue&) const = default;
};

// What validate_rostering found, in the order it found it.
struct ValidationReport {
  std::vector<ValidationIssue> errors;

  static constexpr std::string_view kRecordName = "ValidationReport";
  static void fields(auto& self, auto& f) { f.required("errors", self.errors); }
  bool operator==(const ValidationReport&) const = default;
};

// {"code", "entityId" (left out when the issue has no entity), "params"
// (keys in byte order, integers or identifier texts)}; a report is
// {"errors": [...]}. Issues of the checks and of roster edits alike.
QUORVEL_DECLARE_RECORD_WRITERS(ValidationIssue)
QUORVEL_DECLARE_RECORD_WRITERS(ValidationReport)

}  // namespace quorvel_application::validation
