/*
 * Declares one function per command family, each returning that family's list of DeclaredCommand.
 * It also declares the short aliases the family files use to name argument types: Text reads a
 * std::string, I32 a 32-bit signed value and U64 a 64-bit unsigned value.
 */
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

// Each function returns its family's declarations by value; twenty-two families are declared here,
// from optimizer runs to roster repairs.
std::vector<DeclaredCommand> optimizer_runs_commands();
std::vector<DeclaredCommand> roster_export_commands();
std::vector<DeclaredCommand> school_lifecycle_commands();
std::vector<DeclaredCommand> school_history_commands();
std::vector<DeclaredCommand> departments_commands();
std::vector<DeclaredCommand> subjects_commands();
std::vector<DeclaredCommand> teachers_commands();
std::vector<DeclaredCommand> rooms_commands();
std::vector<DeclaredCommand> turns_commands();
std::vector<DeclaredCommand> time_slots_commands();
std::vector<DeclaredCommand> class_groups_commands();
std::vector<DeclaredCommand> slot_availability_commands();
std::vector<DeclaredCommand> weekly_requirements_commands();
std::vector<DeclaredCommand> electives_commands();
std::vector<DeclaredCommand> complementary_activities_commands();
std::vector<DeclaredCommand> simultaneous_groups_commands();
std::vector<DeclaredCommand> follows_groups_commands();
std::vector<DeclaredCommand> roster_pins_commands();
std::vector<DeclaredCommand> rostering_objectives_commands();
std::vector<DeclaredCommand> saved_rosters_commands();
std::vector<DeclaredCommand> roster_edits_commands();
std::vector<DeclaredCommand> roster_repairs_commands();

}  // namespace quorvel_shell::commands::table
