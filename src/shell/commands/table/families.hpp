#pragma once

// The command families, one file each; command_table.cpp joins them.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/commands/command_declaration.hpp"

namespace quorvel_shell::commands::table {

using quorvel_common::Uuid;
using Text = std::string;
using I32 = std::int32_t;
using U64 = std::uint64_t;
using quorvel_domain::school::DayOfWeek;

std::vector<DeclaredCommand> long_running_commands();
std::vector<DeclaredCommand> school_commands();
std::vector<DeclaredCommand> staff_and_room_commands();
std::vector<DeclaredCommand> schedule_and_class_group_commands();
std::vector<DeclaredCommand> assignment_commands();
std::vector<DeclaredCommand> arrangement_commands();
std::vector<DeclaredCommand> saved_roster_commands();

}  // namespace quorvel_shell::commands::table
