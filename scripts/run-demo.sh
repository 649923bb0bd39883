#!/usr/bin/env bash
# Opens the browser (or the setup program) on the bundled demo data, in a
# fresh scratch copy under the build directory, so that the repository itself
# stays clean.
#   scripts/run-demo.sh <build dir> [fidonet|database] [browser|setup]
# When the browser ends with a code other than 0, one line says what the
# code means; the script itself fails only for codes that are failures.
set -euo pipefail

build_dir=${1:-build}
index=${2:-${ZORBLIN_DEMO_INDEX:-fidonet}}
program=${3:-browser}
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$build_dir" && pwd)
run_dir="$build_dir/demo-run"
# Paths in messages as the user would type them from here.
shown_run_dir=${run_dir#"$PWD/"}

case $program in
  browser) executable=browser/zorblin ;;
  setup) executable=setup/zrbsetup ;;
  *) echo "run-demo.sh: unknown program '$program' (browser or setup)" >&2; exit 2 ;;
esac

rm -rf "$run_dir"
mkdir -p "$run_dir/netmail"
cp "$root"/demo/data/* "$run_dir/"
"$build_dir/demo/zorblin_demo_config" "$run_dir" "$index"
if [ "$index" = database ]; then
  (cd "$run_dir" && "$build_dir/compiler/zrbcomp" >/dev/null)
fi

# What the browser's exit code means, for the line after it ends.
browser_exit_meaning() {
  local code=$1 message
  case $code in
    1) echo "zorblin needs a terminal: run 'make run' in a terminal window" ;;
    2) echo "zorblin stopped: a file it needs is missing (see the line above)" ;;
    3 | 4) echo "zorblin stopped: the netmail message could not be created in $shown_run_dir/netmail/" ;;
    5)
      message=$(cd "$run_dir/netmail" && ls -t -- *.msg 2>/dev/null | head -1)
      echo "AreaFix request written: $shown_run_dir/netmail/${message:-?}" ;;
    13) echo "zorblin stopped: ZORBLIN.SDB is corrupt (run zrbcomp again)" ;;
    *) echo "zorblin stopped with run-time error $code (see the line above)" ;;
  esac
}

cd "$run_dir"
echo "Demo directory: $shown_run_dir"
code=0
"$build_dir/$executable" || code=$?
[ "$code" -eq 0 ] && exit 0
[ "$program" = browser ] || exit "$code"
browser_exit_meaning "$code"
# 5 is the browser's success with a request written: not a failure here.
[ "$code" -eq 5 ] && exit 0
exit "$code"
