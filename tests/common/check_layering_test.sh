#!/usr/bin/env bash
# scripts/check-layering against small source trees: each case writes a few
# files with their includes, then wants the script's status and, on a
# refusal, a line of its report.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layering"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/script_case.sh
source "$(dirname "$0")/../support/script_case.sh"

# case <name> <wanted status> <wanted report line or ""> <file:include>...
case_() {
  local name="$1" want_status="$2" want_line="$3"
  shift 3
  local root="$work/$name"
  mkdir -p "$root"
  for edge in "$@"; do
    local file="${edge%%:*}" include="${edge#*:}"
    mkdir -p "$root/$(dirname "$file")"
    [ -n "$include" ] && echo "#include \"$include\"" >>"$root/$file"
    touch "$root/$file"
  done
  script_case "$name" "$want_status" "$want_line" "$check" "$root"
}

case_ folders_one_way 0 "" \
  "application/dto/a.hpp:application/rostering/b.hpp" \
  "application/service/c.cpp:application/dto/a.hpp" \
  "application/rostering/b.hpp:domain/school/d.hpp" \
  "domain/school/d.hpp:common/e.hpp"
case_ upward_include 1 "layering: domain/school/d.hpp includes application" \
  "domain/school/d.hpp:application/dto/a.hpp" \
  "application/dto/a.hpp:"
case_ two_folder_cycle 1 "  application/service" \
  "application/dto/a.hpp:application/service/s.hpp" \
  "application/service/s.cpp:application/dto/a.hpp"
case_ three_folder_cycle 1 "  shell/startup" \
  "shell/commands/r.hpp:shell/startup/s.hpp" \
  "shell/startup/s.hpp:shell/long_running/l.hpp" \
  "shell/long_running/l.cpp:shell/commands/r.hpp"
case_ cycle_through_subfolders 1 "layering: folders of domain include each other in a cycle:" \
  "domain/school/events/e.hpp:domain/memento/m.hpp" \
  "domain/memento/m.hpp:domain/school/v.hpp"
# A subfolder belongs to its folder, and files at a layer's top are no folder.
case_ subfolder_and_top_files_are_no_cycle 0 "" \
  "domain/school/memento/m.hpp:domain/school/v.hpp" \
  "domain/school/v.cpp:domain/school/memento/m.hpp" \
  "common/time.hpp:common/json/read.hpp" \
  "common/json/record.hpp:common/time.hpp"

exit $((failures > 0))
