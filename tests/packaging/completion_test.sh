#!/usr/bin/env bash
# The bash completion of zorblin, driven through its completion function in
# a plain bash (no terminal): the tags of the index configured in the
# current directory, on a FIDONET.NA and on a database, in any letter case;
# the options; -DISPLAY after a tag; nothing, and no error, without
# ZORBLIN.CFG or without the index it names.
#   completion_test.sh <completion file> <zorblin program>
set -uo pipefail
completion=$(readlink -f "$1")
zorblin=$(readlink -f "$2")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/list" "$work/database" "$work/none" "$work/missing"
ln -s "$zorblin" "$work/bin/zorblin"

# ZORBLIN.CFG of 565 bytes with every text empty (so FIDONET.NA is found in
# the current directory) and the given index format at offset 563.
write_config() {
  { head -c 563 /dev/zero; printf "\\x$(printf %02x "$2")\\x00"; } >"$1/ZORBLIN.CFG"
}
# One 160-byte record of ZORBLIN.SDB: the tag's length byte and the tag,
# zeros for the rest.
write_record() {
  printf "\\x$(printf %02x ${#1})%s" "$1"
  head -c $((159 - ${#1})) /dev/zero
}

write_config "$work/list" 100
printf '%s\r\n' "AMIGA_DEV            Developers working on Amiga" "ANIME_TECH Anime" \
  "amiga_news           News about Amiga" "AMIGA_DEV            listed twice" "ZEC   Zone Echo Coordinator" \
  'MUSIC&ARTS  a tag the shell would cut' 'MUSIC$(touch${IFS}hit)  a tag that would run a command' \
  >"$work/list/FIDONET.NA"
write_config "$work/database" 200
for tag in AMIBOX ANIME AMIGA_USERS ZCC "THE TRAILER"; do write_record "$tag"; done >"$work/database/ZORBLIN.SDB"
printf 'AMIGA_DEV   a list nobody configured\r\n' >"$work/none/FIDONET.NA"
write_config "$work/missing" 200

# The completion's answer for a command line into $work/reply, one word a
# line: the words typed so far, the last one being completed.
complete_line() {
  local directory=$1
  shift
  (cd "$work/$directory" && PATH="$work/bin:$PATH" bash --norc --noprofile -c '
    source "$1" || exit 90
    shift
    complete -p zorblin >/dev/null || exit 91
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _zorblin "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" || exit 92
    printf "%s\n" "${COMPREPLY[@]}" | sed "/^$/d"
  ' completion "$completion" "$@" >"$work/reply" 2>"$work/stderr")
  local status=$?
  [ $status -eq 0 ] || fail "completing '$*' in $directory: bash ended with $status"
  [ -s "$work/stderr" ] && fail "completing '$*' in $directory wrote to standard error: $(cat "$work/stderr")"
}

# directory | words typed (the last is being completed; _ stands for an
# empty word) | the words offered, in order
cases=(
  "list|zorblin AMI|AMIGA_DEV amiga_news"
  "list|zorblin ami|AMIGA_DEV amiga_news"
  "list|zorblin amiga_n|amiga_news"
  "list|zorblin Z|ZEC"
  "list|zorblin _|--help --version --requests --node --query-hubs --report AMIGA_DEV ANIME_TECH amiga_news ZEC MUSIC\\&ARTS MUSIC\\\$\\(touch\\\$\\{IFS\\}hit\\)"
  "list|zorblin mus|MUSIC\\&ARTS MUSIC\\\$\\(touch\\\$\\{IFS\\}hit\\)"
  "list|zorblin --|--help --version --requests --node --query-hubs --report"
  "list|zorblin --v|--version"
  "list|zorblin XYZ|"
  "list|zorblin AMIGA_DEV _|-DISPLAY"
  "list|zorblin AMIGA_DEV -d|-DISPLAY"
  "list|zorblin amiga_dev /Dis|/DISPLAY"
  "list|zorblin AMIGA_DEV -x|"
  "list|zorblin --help _|"
  "list|zorblin AMIGA_DEV -DISPLAY _|"
  "list|$work/bin/zorblin AMIGA_D|AMIGA_DEV"
  "database|zorblin AMI|AMIBOX AMIGA_USERS"
  "database|zorblin amig|AMIGA_USERS"
  "database|zorblin THE|"
  "none|zorblin AMI|"
  "none|zorblin _|--help --version --requests --node --query-hubs --report"
  "missing|zorblin AMI|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r directory typed expected <<<"$entry"
  read -ra words <<<"$typed"
  [ "${words[-1]}" = _ ] && words[-1]=""
  complete_line "$directory" "${words[@]}"
  actual=$(tr '\n' ' ' <"$work/reply" | sed 's/ $//')
  [ "$actual" = "$expected" ] || fail "$directory: '$typed' offered '$actual', expected '$expected'"
done

# The tags that hold shell characters came back quoted: as a command line
# they are one argument each, and nothing ran.
for tag in 'MUSIC&ARTS' 'MUSIC$(touch${IFS}hit)'; do
  complete_line list zorblin "${tag:0:6}"
  quoted=$(grep -F "${tag:6:1}" "$work/reply" | head -1)
  (cd "$work/list" && eval "set -- $quoted" && [ $# -eq 1 ] && [ "$1" = "$tag" ]) ||
    fail "the completion of $tag is not one word that reads $tag: $quoted"
done
[ -e "$work/list/hit" ] && fail "a tag ran a command"

# A zorblin named on the command line that does not exist gives nothing,
# quietly.
complete_line list ./not-there AMI
[ -s "$work/reply" ] && fail "a missing program gave '$(cat "$work/reply")'"

[ $failures -eq 0 ] && echo "completion: all ${#cases[@]} command lines completed as expected"
exit $((failures > 0))
