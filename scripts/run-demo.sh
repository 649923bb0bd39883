#!/usr/bin/env bash
# Opens the browser (or the setup program) on the bundled demo data, in a
# fresh scratch copy under the build directory, so that the repository itself
# stays clean.
#   scripts/run-demo.sh <build dir> [fidonet|database] [browser|setup]
set -euo pipefail

build_dir=${1:-build}
index=${2:-${ZORBLIN_DEMO_INDEX:-fidonet}}
program=${3:-browser}
case "$program" in
  browser) executable=browser/zorblin ;;
  setup) executable=setup/zrbsetup ;;
  *) echo "run-demo.sh: unknown program '$program' (browser or setup)" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$build_dir" && pwd)
run_dir="$build_dir/demo-run"

rm -rf "$run_dir"
mkdir -p "$run_dir/netmail"
cp "$root"/demo/data/* "$run_dir/"
"$build_dir/demo/zorblin_demo_config" "$run_dir" "$index"
if [ "$index" = database ]; then
  (cd "$run_dir" && "$build_dir/compiler/zrbcomp")
fi

cd "$run_dir"
echo "Demo directory: $run_dir"
exec "$build_dir/$executable"
