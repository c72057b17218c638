# Sourced by the tests of the scripts under scripts/: one case runs a check
# and compares its status and report with what the case wants.
failures=0

# script_case <name> <wanted status> <wanted report line or ""> <command>...
# Prints "ok   <name>", or what differs and counts it in $failures.
script_case() {
  local name="$1" want_status="$2" want_line="$3"
  shift 3
  local report status
  report="$("$@")"
  status=$?
  if [ "$status" != "$want_status" ]; then
    echo "FAIL $name: status $status, wanted $want_status"; echo "$report"
    failures=$((failures + 1))
  elif [ -n "$want_line" ] && ! grep -qxF -- "$want_line" <<<"$report"; then
    echo "FAIL $name: no line \"$want_line\" in:"; echo "$report"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
