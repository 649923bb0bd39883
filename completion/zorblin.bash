# bash completion for zorblin                              -*- shell-script -*-
#
# The first word completes to the echo tags of the index configured in the
# current directory (FIDONET.NA or ZORBLIN.SDB, as ZORBLIN.CFG says), in any
# letter case, and to the long options; after a tag comes -DISPLAY, after
# --node the address typed (nothing is offered). The tags
# come from `zorblin --list-tags --network fidonet PREFIX`, which reads the
# index without touching the terminal: the tag on the command line is looked
# up in FidoNet's EList, so the othernets' lists (which --list-tags alone
# adds) are left out. Nothing is offered where there is no ZORBLIN.CFG.

_zorblin()
{
    local program=${1:-zorblin}
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()

    # The zorblin being completed is the one asked for the tags; a leading
    # ~/ is not expanded on the command line yet.
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}

    case $COMP_CWORD in
    1)
        local word tags
        for word in --help --version --requests --node --query-hubs --report; do
            [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
        done
        # mapfile takes a list of many thousands of tags at once.
        mapfile -t tags < <("$program" --list-tags --network fidonet "$cur" 2>/dev/null </dev/null)
        # A tag goes into the command line as it stands, so one that holds a
        # character the shell would act on (MUSIC&ARTS) is quoted first. The
        # whole list is looked at once; most lists hold no such tag.
        local IFS=' '
        if [[ ${tags[*]} == *[^A-Za-z0-9_./@%+,=\ -]* ]]; then
            local i
            for i in "${!tags[@]}"; do
                [[ ${tags[i]} == *[^A-Za-z0-9_./@%+,=-]* ]] && printf -v 'tags[i]' %q "${tags[i]}"
            done
        fi
        COMPREPLY+=("${tags[@]}")
        ;;
    2)
        # After an option there is nothing more to give.
        [[ ${COMP_WORDS[1]} == -* ]] && return 0
        local upper=${cur^^}
        if [[ -DISPLAY == "$upper"* ]]; then
            COMPREPLY=(-DISPLAY)
        elif [[ /DISPLAY == "$upper"* ]]; then
            COMPREPLY=(/DISPLAY)
        fi
        ;;
    esac
    return 0
}
complete -F _zorblin zorblin
