# Tab completion for ovlpack-cli in bash; bash-completion loads it on first use.

_ovlpack_cli() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -o | --output)
            _filedir
            return
            ;;
        -e | --enlargement | --time-limit)
            # A number of the user's; nothing to offer.
            return
            ;;
        --keep)
            # Object file names of the user's Makefile, separated by commas.
            return
            ;;
        -h | --help | -v | --version)
            return
            ;;
        --paste)
            # Only as --paste=FORM: after a blank, a word is an operand.
            if $split; then
                COMPREPLY=($(compgen -W 'checked changes' -- "$cur"))
                return
            fi
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-e --enlargement -o --output --paste --fewest-moves
            --time-limit --keep --report --report-json -q --quiet -h --help -v --version' -- "$cur"))
        return
    fi
    # MAKEFILE and SIZE_LISTING: any file, the Makefile as often as not named plainly
    # "Makefile" and the listing whatever the user saved it as.
    _filedir
} &&
    complete -F _ovlpack_cli ovlpack-cli
