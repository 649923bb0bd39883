#!/usr/bin/env bash
# The manual pages: clean under mandoc's lint, the sections a sysop looks
# for, and every environment variable each program's code reads documented.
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

# The browser's own reads must be found too.
browser_names=$(environment_names_read ${program_folders[zorblin]})
for name in COMSPEC SHELL FD IM; do
  grep -qx "$name" <<<"$browser_names" || fail "the scan for zorblin no longer finds $name in the code"
done

[ $failures -eq 0 ] && echo "manual pages: all checks passed"
exit $((failures > 0))
