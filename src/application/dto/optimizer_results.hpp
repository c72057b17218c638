#pragma once

#include <optional>
#include <string>
#include <vector>

#include "application/optimizer/roster_activity.hpp"
#include "application/optimizer/roster_progress.hpp"
#include "application/roster/roster_repair.hpp"
#include "application/roster/roster_solution.hpp"

namespace quorvel_application::dto {

// What a solve sends the interface, each as one compact JSON text in a fresh
// buffer. Writing keeps no state, so reports from several solver threads may
// be written at once; a figure that is not finite is written as null.

// The message of the "onProgress" channel.
std::string progress_message(const optimizer::RosterProgress& progress);
// The message of the "onActivity" channel.
std::string activity_message(const optimizer::RosterActivity& activity);

// A roster as a command result: its stored form written compactly, or null
// where a command may find none.
std::string solution_result(const roster::RosterSolution& solution);
std::string solution_result(const std::optional<roster::RosterSolution>& solution);

// The answer of an exploration: one array of repairs per alternative, in the
// order they were found.
std::string alternatives_result(const std::vector<std::vector<roster::RosterRepair>>& alternatives);

}  // namespace quorvel_application::dto
