#!/usr/bin/env bash
# The Debian package as `make package` builds it: its control fields (name,
# version, computed Depends, descriptions), its file list, and the programs
# unpacked into a scratch root answering --version.
#   package_test.sh <build dir> <program>...
set -uo pipefail
build_dir=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack failed"
  exit 1
fi
packages=("$work"/out/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: expected one .deb, found: ${packages[*]}"; exit 1; }
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorblin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0 ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Depends comes from dpkg-shlibdeps: the C library and ncurses at least.
depends=$(field Depends)
for library in libc6 libncursesw6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
description=$(field Description)
[ "$(head -1 <<<"$description")" = "FidoNet echo-list browser and AreaFix request writer" ] ||
  fail "short description is '$(head -1 <<<"$description")'"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: '$description'"

expected=$(for program in "$@"; do
  echo "./usr/bin/$program"
  echo "./usr/share/man/man1/$program.1.gz"
done | sort)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$actual" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $2 != "root/root" { bad = 1 } END { exit bad }' ||
  fail "package files are not owned by root"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for program in "$@"; do
  [ "$(timeout 10 "$root/usr/bin/$program" --version </dev/null)" = "Zorblin 1.0" ] ||
    fail "the unpacked $program does not answer --version"
  gzip -t "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null || fail "the manual page of $program is not gzip"
done
file "$root/usr/bin/zorblin" 2>/dev/null | grep -q 'not stripped' && fail "the packaged programs are not stripped"

[ $failures -eq 0 ] && echo "package: all checks passed ($(basename "$deb"))"
exit $((failures > 0))
