# bash completion for oskel-wizard
_oskel_wizard()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
        --answers | --check | --to-answers)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --fleet)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -X '!*.[cC][sS][vV]' -- "$cur") $(compgen -f -X '!*.[xX][lL][sS][xX]' -- "$cur")
                       $(compgen -f -X '!*.[oO][dD][sS]' -- "$cur") $(compgen -d -- "$cur"))
            return
            ;;
        --output)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --to-fleet)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
            return
            ;;
        --name-column)
            return
            ;;
    esac
    COMPREPLY=($(compgen -W '--answers --fleet --check --to-answers --to-fleet --output --name-column
                              --help --help-all --version -h -v' -- "$cur"))
}
complete -F _oskel_wizard oskel-wizard
