/*
 * Declares the five follows-group commands, each of which relates a before member to an after
 * member, with an allowBreak flag.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> follows_groups_commands() {
  using quorvel_application::dto::FollowsMemberDto;
  const auto school = required<Uuid>("schoolId");
  // Read under groupId, the same key the simultaneous-group commands use.
  const auto group = required<Uuid>("groupId");
  // before and after are read as separate FollowsMemberDto values, and each is converted to a
  // FollowsMember. set_follows_group_members reads both members but not allowBreak, which has its
  // own command.
  return {
      service_command("add_follows_group", QUORVEL_SERVICE(add_follows_group), school, required<Text>("name"),
                      required<FollowsMemberDto>("before"), required<FollowsMemberDto>("after"),
                      required<bool>("allowBreak")),
      service_command("rename_follows_group", QUORVEL_SERVICE(rename_follows_group), school, group,
                      required<Text>("newName")),
      service_command("remove_follows_group", QUORVEL_SERVICE(remove_follows_group), school, group),
      service_command("set_follows_group_members", QUORVEL_SERVICE(set_follows_group_members), school, group,
                      required<FollowsMemberDto>("before"), required<FollowsMemberDto>("after")),
      service_command("set_follows_group_allow_break", QUORVEL_SERVICE(set_follows_group_allow_break), school, group,
                      required<bool>("allowBreak")),
  };
}

}  // namespace quorvel_shell::commands::table
