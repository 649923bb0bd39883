#!/usr/bin/env bash
# --help and --version (and -h, -V) of every program, run as a script runs them: standard
# input and output are not terminals, and ZORBLIN.CFG is a named pipe that
# would block any program that opened it.
#   command_line_info_test.sh <program file>...
set -uo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkfifo ZORBLIN.CFG

for program in "$@"; do
  name=$(basename "$program")
  for option in --help -h --version -V; do
    timeout 10 "$program" "$option" </dev/null >out 2>err
    code=$?
    [ $code -eq 0 ] || fail "$name $option: exit code $code (124: it waited for ZORBLIN.CFG or a terminal)"
    [ -s err ] && fail "$name $option wrote to standard error: $(cat err)"
    grep -q $'\e' out && fail "$name $option sent terminal control sequences"
    case $option in
      --version | -V) [ "$(cat out)" = "Zorblin 1.0" ] || fail "$name --version printed: $(cat out)" ;;
      --help | -h)
        head -1 out | grep -q "^Usage: $name" || fail "$name --help does not begin with its usage: $(head -1 out)"
        grep -q "command line mode" out && fail "$name --help was taken for an echo tag"
        ;;
    esac
  done
  # Nothing but the pipe is left in the directory: no .NFO, no database.
  [ "$(LC_ALL=C ls)" = "$(printf 'ZORBLIN.CFG\nerr\nout')" ] || fail "$name left files behind: $(ls | tr '\n' ' ')"
done

# A full standard output is a failure, not a silent success.
if [ -w /dev/full ]; then
  timeout 10 "$1" --version </dev/null >/dev/full 2>/dev/null && fail "$(basename "$1") --version into a full device exited 0"
fi

[ $failures -eq 0 ] && echo "--help and --version: all checks passed for $#"
exit $((failures > 0))
