#pragma once

#include <vector>

#include "shell/commands/command_declaration.hpp"

namespace quorvel_shell::commands {

// The 114 commands of the interface, in the order of their families:
// long-running work; schools and history; departments, subjects, teachers,
// rooms and turns; the bell schedule, class groups and availability; class
// assignments and elective blocks; activities, groups, pins and objectives;
// saved rosters.
const std::vector<DeclaredCommand>& command_table();

// The table as the interface's tests read it:
// {"commands":[{"name","mode","operation","arguments":[{"key","kind","optional"}]}]}.
std::string command_table_json();

}  // namespace quorvel_shell::commands
