#!/usr/bin/env bash
# The manual page and the shell completions against the program's own options,
# both ways: every option that `oskel-wizard --help` lists has its entry in the
# OPTIONS section of the manual page, is offered by the bash completion for
# "-" and is named by the zsh and fish completions; and every option that the
# manual page (its synopsis and its entries) or a completion names is one the
# program lists. The bash completion also offers files after the options that
# take one (test-bash-completion.py types them on a terminal).
#
# Usage: test-documented-options.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
bash_completion=/usr/share/bash-completion/bash_completion

command -v man >/dev/null || { echo "FAIL: man is not installed (./test installs man-db)" >&2; exit 1; }
[ -f "$bash_completion" ] || { echo "FAIL: bash-completion is not installed (./test installs it)" >&2; exit 1; }

# Options as one per line, from text: -x and --name words.
option_words() { grep -oE -- '(^|[^-[:alnum:]])--?[[:alpha:]][-[:alnum:]]*' | sed -E 's/^[^-]//' | sort -u; }

# The options of --help: the first column of the lines that start with "-".
help=$("$wizard" --help) || { echo "FAIL: --help failed" >&2; exit 1; }
options=$(sed -nE 's/^  (-[^ ].*[^ ])  +[^ ].*$/\1/p; s/^  (-[^ ]*)$/\1/p' <<<"$help" | option_words)
[ "$(wc -l <<<"$options")" -ge 2 ] || { echo "FAIL: no options found in --help:"$'\n'"$help" >&2; exit 1; }
echo "options of --help:" $options

# The manual page: the tag lines of its OPTIONS section, and its synopsis.
manual=$(MANWIDTH=200 man -l "$here/oskel-wizard.1" 2>&1) || { echo "FAIL: man cannot format the page" >&2; exit 1; }
entries=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$manual" | grep -E '^ {7}-' | option_words)
synopsis=$(sed -n '/^SYNOPSIS$/,/^[A-Z]/p' <<<"$manual" | sed 1d | option_words)

# What the bash completion offers after the words given, the last being the
# word completed.
bash_offers() {  # words...
    bash -c '. "$0"; . "$1"; shift; COMP_WORDS=(oskel-wizard "$@"); COMP_CWORD=$#
             COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
             _oskel_wizard; printf "%s\n" "${COMPREPLY[@]}"' \
        "$bash_completion" "$here/completions/oskel-wizard.bash" "$@"
}
bash_options=$(bash_offers - | option_words)
# zsh: the options _arguments lists (the file patterns left out).
zsh_options=$(grep -v '^#' "$here/completions/_oskel-wizard" | sed -E 's/^_arguments -s//; s/_files[^:'"'"']*//g' | option_words)
# fish: -s X and -l NAME.
fish_options=$(grep -v '^#' "$here/completions/oskel-wizard.fish" \
               | grep -oE -- ' -(s [[:alnum:]]|l [-[:alnum:]]+)' | sed -E 's/^ -s /-/; s/^ -l /--/' | sort -u)

for option in $options; do
    grep -Fqx -- "$option" <<<"$entries" || fail "$option has no entry in the manual page's OPTIONS"
    grep -Fqx -- "$option" <<<"$bash_options" || fail "the bash completion does not offer $option"
    grep -Fqx -- "$option" <<<"$zsh_options" || fail "the zsh completion does not name $option"
    grep -Fqx -- "$option" <<<"$fish_options" || fail "the fish completion does not name $option"
done
check_known() {  # where options...
    local where=$1 option
    shift
    for option in "$@"; do
        grep -Fqx -- "$option" <<<"$options" || fail "$where names $option, which the program does not take"
    done
}
check_known "the manual page's OPTIONS" $entries
check_known "the manual page's SYNOPSIS" $synopsis
check_known "the bash completion" $bash_options
check_known "the zsh completion" $zsh_options
check_known "the fish completion" $fish_options
# Each of them is taken: the program does not refuse it as unknown.
for option in $options; do
    "$wizard" "$option" 2>&1 | grep -q "Unknown option" && fail "the program refuses $option, which --help lists"
done

# After an option that takes a file, the bash completion offers files.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/depot.answers" "$scratch/depot.csv" "$scratch/depot.xlsx" "$scratch/Depot.ODS"
cd "$scratch"
for option in --answers --check --fleet --output; do
    offered=$(bash_offers "$option" "")
    case $option in
        --fleet) expected=$'Depot.ODS\ndepot.csv\ndepot.xlsx' ;;
        *) expected=$'Depot.ODS\ndepot.answers\ndepot.csv\ndepot.xlsx' ;;
    esac
    [ "$(LC_ALL=C sort <<<"$offered")" = "$expected" ] || fail "after $option bash offers: $(tr '\n' ' ' <<<"$offered")"
done

[ $status -eq 0 ] && echo "PASS: the program's options, the manual page and the completions agree both ways"
exit $status
