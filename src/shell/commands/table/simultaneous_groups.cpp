/*
 * Declares the shell commands that add, rename and remove a school's simultaneous groups and
 * replace their members or block pattern.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> simultaneous_groups_commands() {
  using quorvel_application::dto::SimultaneousMemberDto;
  using quorvel_domain::school::BlockPattern;
  const auto school = required<Uuid>("schoolId");
  // Shared by every entry that acts on an existing group; add_simultaneous_group takes a name and
  // members instead.
  const auto group = required<Uuid>("groupId");
  // Members arrive as a required list of SimultaneousMemberDto values, both when a group is added
  // and when its members are set.
  return {
      service_command("add_simultaneous_group", QUORVEL_SERVICE(add_simultaneous_group), school, required<Text>("name"),
                      required<std::vector<SimultaneousMemberDto>>("members")),
      service_command("rename_simultaneous_group", QUORVEL_SERVICE(rename_simultaneous_group), school, group,
                      required<Text>("newName")),
      service_command("remove_simultaneous_group", QUORVEL_SERVICE(remove_simultaneous_group), school, group),
      service_command("set_simultaneous_group_members", QUORVEL_SERVICE(set_simultaneous_group_members), school, group,
                      required<std::vector<SimultaneousMemberDto>>("members")),
      service_command("set_simultaneous_group_pattern", QUORVEL_SERVICE(set_simultaneous_group_pattern), school, group,
                      required<BlockPattern>("blockPattern")),
  };
}

}  // namespace quorvel_shell::commands::table
