#!/usr/bin/env bash
# What `make run` says when the browser ends: one line for each exit code,
# with the request's file for 5, and a failure status only for failures.
# The programs are stand-ins that end with a given code, so the test needs
# no terminal.
#   run_demo_test.sh <source dir>
set -uo pipefail
source_dir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
mkdir -p "$build/browser" "$build/demo"
printf '#!/bin/sh\nexit 0\n' >"$build/demo/zorblin_demo_config"
# The stand-in browser writes a request for code 5, as the real one does.
cat >"$build/browser/zorblin" <<'STANDIN'
#!/bin/sh
[ "$EXIT_CODE" = 5 ] && : >netmail/2.msg
exit "$EXIT_CODE"
STANDIN
chmod +x "$build/demo/zorblin_demo_config" "$build/browser/zorblin"

# code | status of the script | its last line
cases=(
  "0|0|Demo directory: build/demo-run"
  "5|0|AreaFix request written: build/demo-run/netmail/2.msg"
  "1|1|zorblin needs a terminal: run 'make run' in a terminal window"
  "2|2|zorblin stopped: a file it needs is missing (see the line above)"
  "13|13|zorblin stopped: ZORBLIN.SDB is corrupt (run zrbcomp again)"
  "101|101|zorblin stopped with run-time error 101 (see the line above)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r code status line <<<"$entry"
  output=$(cd "$work" && EXIT_CODE=$code "$source_dir/scripts/run-demo.sh" build fidonet 2>&1)
  actual=$?
  [ "$actual" -eq "$status" ] || fail "browser code $code: script ended with $actual, expected $status"
  [ "$(tail -1 <<<"$output")" = "$line" ] || fail "browser code $code: last line '$(tail -1 <<<"$output")'"
done

[ $failures -eq 0 ] && echo "run-demo: all ${#cases[@]} exit codes explained"
exit $((failures > 0))
