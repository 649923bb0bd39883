#!/usr/bin/env bash
# The Debian package as `make package` builds it: its control fields (name,
# version, maintainer, computed Depends, descriptions), its file list, its
# copyright file and changelogs, lintian's verdict, and the programs unpacked
# into a scratch root answering --version.
#   package_test.sh <build dir> <program>...
set -uo pipefail
build_dir=$(readlink -f "$1")
shift
source_dir=$(readlink -f "$(dirname "$0")/../..")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build_package <output dir> [maintainer]: the package's path on standard
# output; the maintainer as `make package` takes it from the environment.
build_package() {
  local out=$1
  if [ $# -gt 1 ]; then
    ZORBLIN_PACKAGE_MAINTAINER=$2 cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1
  else
    env -u ZORBLIN_PACKAGE_MAINTAINER cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1
  fi || { cat "$out.log" >&2; return 1; }
  local packages=("$out"/*.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "expected one .deb: ${packages[*]}" >&2; return 1; }
  echo "${packages[0]}"
}

maintainer="Jane Sysop <jane@example.org>"
deb=$(build_package "$work/out" "$maintainer") || { echo "FAIL: cpack failed"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorblin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0-1 ] || fail "Version is '$(field Version)'"
[ "$(basename "$deb")" = "zorblin_1.0-1_$(dpkg --print-architecture).deb" ] || fail "the package is named $(basename "$deb")"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer is '$(field Maintainer)', not the configured one"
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
done
cat <<'FILES'
./usr/share/man/man5/zorblin.cfg.5.gz
./usr/share/man/man5/zorblin.ini.5.gz
./usr/share/man/man5/zorblin-lists.5.gz
./usr/share/bash-completion/completions/zorblin
./usr/share/doc/zorblin/copyright
./usr/share/doc/zorblin/changelog.gz
./usr/share/doc/zorblin/changelog.Debian.gz
./usr/share/lintian/overrides/zorblin
FILES
)
expected=$(sort <<<"$expected")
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
cmp -s "$root/usr/share/bash-completion/completions/zorblin" "$source_dir/completion/zorblin.bash" ||
  fail "the packaged completion is not completion/zorblin.bash"

# copyright: machine-readable, the Expat licence for every file, its text
# the one of LICENSE.
doc=$root/usr/share/doc/zorblin
copyright=$doc/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable: $(head -1 "$copyright")"
files_paragraph=$(awk '/^Files: \*$/ { on = 1 } on && /^$/ { exit } on' "$copyright")
grep -qx 'License: Expat' <<<"$files_paragraph" || fail "the licence of Files: * is not Expat: $files_paragraph"
grep -qx 'Copyright: 2026 The Zorblin developers' <<<"$files_paragraph" ||
  fail "copyright holder: $(grep '^Copyright:' "$copyright")"
grep -qx 'Copyright (c) 2026 The Zorblin developers' "$source_dir/LICENSE" || fail "LICENSE lacks its copyright line"
licence_text=$(awk '/^License: Expat$/ { n++ } n == 2 && !/^License:/' "$copyright" | sed 's/^ //; s/^\.$//')
[ "$licence_text" = "$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE")" ] ||
  fail "the licence text of copyright is not the one of LICENSE"

# changelog.gz is CHANGELOG.md; changelog.Debian.gz one entry for 1.0-1 by
# the maintainer, dated with CHANGELOG.md's newest section.
gzip -dc "$doc/changelog.gz" 2>/dev/null | cmp -s - "$source_dir/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"
gzip -dc "$doc/changelog.Debian.gz" >"$work/changelog.Debian" 2>/dev/null || fail "changelog.Debian.gz is not gzip"
parsed=$(dpkg-parsechangelog -l "$work/changelog.Debian" 2>&1) || fail "changelog.Debian does not parse: $parsed"
for expected_field in "Source: zorblin" "Version: 1.0-1" "Maintainer: $maintainer" \
  "Date: $(date -u -R -d "$(sed -n 's/^## 1\.0 (\(.*\))$/\1/p' "$source_dir/CHANGELOG.md")")"; do
  grep -qxF "$expected_field" <<<"$parsed" || fail "changelog.Debian lacks '$expected_field': $parsed"
done

# lintian: nothing with a maintainer configured; with the default only its
# address, which is no real one.
run_lintian() { lintian --tag-display-limit 0 "$1" 2>/dev/null | grep -E '^[EW]: ' | sort; }
if ! command -v lintian >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lintian >/dev/null 2>&1
  elif sudo -n true 2>/dev/null; then
    sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lintian >/dev/null 2>&1
  fi
fi
if command -v lintian >/dev/null; then
  verdict=$(run_lintian "$deb")
  [ -z "$verdict" ] || fail "lintian on the package:
$verdict"
  default_deb=$(build_package "$work/default") || fail "cpack with the default maintainer failed"
  default_maintainer=$(dpkg-deb -f "$default_deb" Maintainer)
  grep -q "Zorblin" <<<"$default_maintainer" || fail "the default maintainer does not name the project: $default_maintainer"
  verdict=$(run_lintian "$default_deb" | grep -vE '^E: zorblin: bogus-mail-host(-in-debian-changelog)? ')
  [ -z "$verdict" ] || fail "lintian on the package with the default maintainer:
$verdict"
else
  echo "SKIP: lintian is missing and could not be installed; the package was not checked by it"
fi

[ $failures -eq 0 ] && echo "package: all checks passed ($(basename "$deb"))"
exit $((failures > 0))
