#!/usr/bin/env bash
# The manual pages: clean under mandoc's lint, the sections a sysop looks
# for, every environment variable each program's code reads documented, and
# the pages of the files (section 5) referred to from the programs' pages.
#   manual_pages_test.sh <source dir>
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/env_scan.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The folders whose code each program runs; platform/doubles is test code,
# and only the browser starts child programs.
cd "$source_dir" || exit 1
platform_base=$(find platform -mindepth 1 -maxdepth 1 -type d ! -name doubles ! -name process | sort)
declare -A program_folders=(
  [zorblin]="$platform_base platform/process common index netmail browser"
  [zrbsetup]="$platform_base common setup"
  [zrbcomp]="$platform_base common index compiler"
)
declare -A program_sections=(
  [zorblin]="NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT EXIT_STATUS EXAMPLES SEE_ALSO"
  [zrbsetup]="NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT EXIT_STATUS EXAMPLES SEE_ALSO"
  [zrbcomp]="NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT EXIT_STATUS EXAMPLES SEE_ALSO"
)

for program in zorblin zrbsetup zrbcomp; do
  page=man/$program.1
  [ -f "$page" ] || { fail "$page missing"; continue; }

  lint=$(mandoc -T lint -W warning "$page" 2>&1)
  [ $? -eq 0 ] && [ -z "$lint" ] || fail "$page does not lint clean: $lint"

  for section in ${program_sections[$program]}; do
    grep -qx "\.SH ${section//_/ }" "$page" || fail "$page has no ${section//_/ } section"
  done

  folders=""
  for folder in ${program_folders[$program]}; do [ -d "$folder" ] && folders+=" $folder"; done
  # shellcheck disable=SC2086
  read_names=$(environment_names_read $folders)
  documented=$(environment_names_documented "$page")
  for name in $read_names; do
    is_documented "$name" "$documented" || fail "$page does not document $name, which the code reads"
  done
  # The scan itself must see what every program reads, or it proves nothing.
  for name in TERM ESCDELAY ZORBLIN_DRIVE_; do
    grep -qx "$name" <<<"$read_names" || fail "the scan for $program no longer finds $name in the code"
  done
done

# The file formats: the same lint and sections; each program's page refers
# to the pages of the files it reads, and a page referred to exists.
declare -A format_pages_of=(
  [zorblin]="zorblin.cfg.5 zorblin.ini.5 zorblin-lists.5"
  [zrbsetup]="zorblin.cfg.5 zorblin.ini.5"
  [zrbcomp]="zorblin.cfg.5 zorblin.ini.5 zorblin-lists.5"
)
for page in man/zorblin.cfg.5 man/zorblin.ini.5 man/zorblin-lists.5; do
  [ -f "$page" ] || { fail "$page missing"; continue; }
  lint=$(mandoc -T lint -W warning "$page" 2>&1)
  [ $? -eq 0 ] && [ -z "$lint" ] || fail "$page does not lint clean: $lint"
  for section in NAME DESCRIPTION FILES "SEE ALSO"; do
    grep -qx "\.SH $section" "$page" || fail "$page has no $section section"
  done
done
for program in "${!format_pages_of[@]}"; do
  for format_page in ${format_pages_of[$program]}; do
    name=${format_page%.5}
    grep -qF ".BR ${name//-/\\-} (5)" "man/$program.1" || fail "man/$program.1 does not refer to $name(5)"
  done
done
while read -r page name section; do
  [ -f "man/$name.$section" ] || fail "$page refers to $name($section), which is not in man/"
done < <(for page in man/*.[15]; do
  sed -n 's/^\.BR \(zorblin[a-z.\\-]*\|zrb[a-z]*\) (\([15]\)).*/\1 \2/p' "$page" | tr -d '\\' | sed "s|^|$page |"
done)

# The browser's own reads must be found too.
browser_names=$(environment_names_read ${program_folders[zorblin]})
for name in COMSPEC SHELL FD IM; do
  grep -qx "$name" <<<"$browser_names" || fail "the scan for zorblin no longer finds $name in the code"
done

[ $failures -eq 0 ] && echo "manual pages: all checks passed"
exit $((failures > 0))
