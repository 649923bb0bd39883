#!/usr/bin/env bash
# The install rules into a DESTDIR, as `make install PREFIX=... DESTDIR=...`
# runs them: exactly the programs and their compressed manual pages, with
# the modes a system expects, zrbsetup beside zorblin (where F10 looks
# first), and installed programs that run.
#   install_test.sh <build dir> <program>...
set -uo pipefail
build_dir=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/zorblin-test
root=$work/root

if ! DESTDIR=$root cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
grep -q "$work/root$prefix" "$work/install.log" || fail "DESTDIR was not honoured: $(head -3 "$work/install.log")"

expected=$(for program in "$@"; do
  echo "$prefix/bin/$program 755"
  echo "$prefix/share/man/man1/$program.1.gz 644"
done | sort)
actual=$(cd "$root" && find . -type f -printf '/%P %m\n' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

for program in "$@"; do
  page=$root$prefix/share/man/man1/$program.1.gz
  if gzip -t "$page" 2>/dev/null; then
    gzip -dc "$page" | grep -q "^\.TH ${program^^} 1" || fail "$page is not the manual page of $program"
  else
    fail "$page is not a gzip file"
  fi
  [ "$(timeout 10 "$root$prefix/bin/$program" --version </dev/null)" = "Zorblin 1.0" ] ||
    fail "the installed $program does not answer --version"
done

# F10 looks for zrbsetup in the directory of the running zorblin first.
if [[ " $* " == *" zrbsetup "* ]]; then
  [ -x "$root$prefix/bin/zrbsetup" ] && [ "$(dirname "$(readlink -f "$root$prefix/bin/zorblin")")" = \
    "$(dirname "$(readlink -f "$root$prefix/bin/zrbsetup")")" ] || fail "zrbsetup is not installed beside zorblin"
else
  echo "note: no zrbsetup target in this build; only zorblin and zrbcomp are checked"
fi

[ $failures -eq 0 ] && echo "install: all checks passed for $*"
exit $((failures > 0))
