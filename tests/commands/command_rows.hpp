#pragma once

// One row per synchronous command of the school service: arguments that
// succeed on the furnished school, what the answer must show, how many
// events the call records, and a refusal the service or the school makes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "furnished_school.hpp"

namespace quorvel_shell::testing {

struct Refusal {
  // The arguments of the refused call.
  std::function<nlohmann::json(const FurnishedSchool&)> arguments;
  nlohmann::json error;
};

struct CommandRow {
  std::string command;
  std::function<nlohmann::json(const FurnishedSchool&)> arguments;
  // Events the successful call adds to the furnished school's log; none for
  // a call that removes the school.
  std::optional<std::size_t> events;
  // What the answer must show; `session` sees the stores after the call.
  std::function<void(const nlohmann::json& answer, const FurnishedSchool&, const CommandSession& session)> check;
  std::optional<Refusal> refusal = std::nullopt;
};

// Every synchronous command that calls a service operation, in table order.
const std::vector<CommandRow>& command_rows();

// The domain refusal {"kind": "domain", "detail": {"code": code}}.
nlohmann::json domain_error(const std::string& code);
// {"kind": kind, "detail": detail}.
nlohmann::json service_error(const std::string& kind, const std::string& detail);

}  // namespace quorvel_shell::testing
