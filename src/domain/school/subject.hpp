#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/errors.hpp"
#include "domain/subject_color.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

struct Subject {
  Uuid id;
  std::string name;
  SubjectColor color;
  std::string code;  // 1 to 4 upper-case letters, unique among subjects
  std::optional<Uuid> department_id;
  bool operator==(const Subject&) const = default;
};

// Trimmed and fully upper-cased; 1 to 4 alphabetic characters, else
// InvalidSubjectCode.
quorvel_common::Result<std::string, DomainError> normalize_subject_code(std::string_view text);

// The requested code when it is free; otherwise a code derived from the name
// that is not in `taken` (the base, the first three letters plus A-Z, then
// AAAA..ZZZZ); the base itself when every candidate is taken.
std::string unique_subject_code(std::string_view name, const std::optional<std::string>& requested,
                                const std::unordered_set<std::string>& taken);

}  // namespace quorvel_domain::school
