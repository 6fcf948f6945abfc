# bash completion for oskel-wizard
_oskel_wizard()
{
    local cur prev words cword
    _init_completion || return
    case $prev in
        --answers | --check | --to-answers | --output)
            _filedir
            return
            ;;
        --fleet)
            _filedir '@(csv|CSV|xlsx|XLSX|ods|ODS)'
            return
            ;;
        --to-fleet)
            _filedir -d
            return
            ;;
        --name-column | --sheet)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--answers --fleet --check --to-answers --to-fleet --output --name-column --sheet --verbose --dry-run
                                  --help --help-all --version -h -v' -- "$cur"))
        return
    fi
    # The configuration file the window opens.
    _filedir
}
complete -F _oskel_wizard oskel-wizard
