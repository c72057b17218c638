#!/usr/bin/env bash
# scripts/check-command-families on the repository's tree, then on small
# trees of one family: each case starts from a tree that passes, changes
# one thing, and wants the script's status and a line of its report.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check-command-families"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/script_case.sh
source "$(dirname "$0")/../support/script_case.sh"

# The family "turns" in every layer, and a domain file of shared rules.
tree() {
  local root="$1"
  mkdir -p "$root/shell/commands/table" "$root/application/service" "$root/domain/school/commands"
  echo "std::vector<DeclaredCommand> turns_commands();" >"$root/shell/commands/table/families.hpp"
  printf '%s\n' "std::vector<DeclaredCommand> turns_commands() {" \
    '      service_command("add_turn", QUORVEL_SERVICE(add_turn), school, required<Text>("name")),' \
    '      service_command("reorder_turns", QUORVEL_SERVICE(reorder_turns), school,' \
    >"$root/shell/commands/table/turns.cpp"
  echo "    for (auto family : {table::turns_commands}) {" >"$root/shell/commands/command_table.cpp"
  printf '%s\n' "ServiceResult<SchoolDetail> SchoolService::add_turn(const Uuid& school_id) const {" \
    "ServiceResult<SchoolDetail> SchoolService::reorder_turns(const Uuid& school_id," \
    >"$root/application/service/turns.cpp"
  echo "CommandResult School::add_turn(const Uuid& turn_id, std::string name) {" >"$root/domain/school/commands/turns.cpp"
  echo "BlockPattern School::default_block_pattern(std::int32_t weekly_slots) const {" \
    >"$root/domain/school/commands/pattern_rules.cpp"
}

# case <name> <wanted status> <wanted report line or ""> <change to the tree, run in it>
case_() {
  local name="$1" want_status="$2" want_line="$3" change="$4"
  local root="$work/$name"
  tree "$root"
  (cd "$root" && eval "$change")
  script_case "$name" "$want_status" "$want_line" "$check" "$root"
}

case_ one_name_in_every_layer 0 "" ":"
case_ service_method_in_another_family 1 \
  "command families: application/service/turns.cpp does not define reorder_turns, which the turns commands call" \
  "sed -i '/reorder_turns/d' application/service/turns.cpp
   echo 'ServiceResult<SchoolDetail> SchoolService::reorder_turns(' >application/service/rooms.cpp"
case_ service_file_of_another_name 1 \
  "command families: application/service/turns.cpp does not define add_turn, which the turns commands call" \
  "mv application/service/turns.cpp application/service/rooms_and_turns.cpp"
case_ table_file_of_another_name 1 \
  "command families: shell/commands/table/turn_commands.cpp does not define turn_commands_commands()" \
  "mv shell/commands/table/turns.cpp shell/commands/table/turn_commands.cpp"
case_ family_not_declared 1 \
  "command families: shell/commands/table/families.hpp does not declare turns_commands()" \
  ": >shell/commands/table/families.hpp"
case_ family_not_joined 1 \
  "command families: shell/commands/command_table.cpp does not join turns_commands()" \
  ": >shell/commands/command_table.cpp"
case_ domain_file_of_another_name 1 \
  "command families: domain/school/commands/bell_schedule.cpp names no command family of shell/commands/table" \
  "mv domain/school/commands/turns.cpp domain/school/commands/bell_schedule.cpp"

script_case repository 0 "" "$check" "$repo/src"

[ "$failures" = 0 ]
