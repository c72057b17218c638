#pragma once

#include <optional>
#include <string>

#include "common/result.hpp"
#include "domain/errors.hpp"

namespace quorvel_application::seed {

using quorvel_domain::DomainError;

// The demo tables satisfy every command, so a refusal while building the
// demo school means the tables were changed inconsistently: a defect of the
// program, not something a user can bring about. It carries the failing
// step ("seed: add_department failed") and the command's refusal, if a
// command refused.
struct SeedDefect {
  std::string step;
  std::optional<DomainError> cause;

  // The step, then ": " and the refusal's own text when there is one.
  std::string display() const;

  bool operator==(const SeedDefect&) const = default;
};

template <typename T>
using SeedResult = quorvel_common::Result<T, SeedDefect>;

}  // namespace quorvel_application::seed
