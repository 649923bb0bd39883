#!/usr/bin/env bash
# The install rules into a DESTDIR, as `make install PREFIX=... DESTDIR=...`
# runs them: exactly the programs, their compressed manual pages, the pages
# of the file formats and the bash completion, with the modes a system
# expects (and none of the Debian package's own documents), zrbsetup beside zorblin (where F10 looks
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
done
echo "$prefix/share/man/man5/zorblin.cfg.5.gz 644"
echo "$prefix/share/man/man5/zorblin.ini.5.gz 644"
echo "$prefix/share/man/man5/zorblin-lists.5.gz 644"
if [[ " $* " == *" zorblin "* ]]; then echo "$prefix/share/bash-completion/completions/zorblin 644"; fi)
expected=$(sort <<<"$expected")
actual=$(cd "$root" && find . -type f -printf '/%P %m\n' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

for page in "$@" zorblin.cfg.5 zorblin.ini.5 zorblin-lists.5; do
  [[ $page == *.5 ]] || page=$page.1
  file=$root$prefix/share/man/man${page##*.}/$page.gz
  title=${page%.*}
  title=${title^^}
  if gzip -t "$file" 2>/dev/null; then
    gzip -dc "$file" | grep -qF ".TH ${title//-/\\-} ${page##*.} " || fail "$file is not the manual page $page"
  else
    fail "$file is not a gzip file"
  fi
done
for program in "$@"; do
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
