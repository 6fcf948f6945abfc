#!/usr/bin/env bash
# Every option that `oskel-wizard --help` lists has its own entry in the
# OPTIONS section of the manual page, is offered by the bash completion for an
# empty word and is named by the zsh and fish completions; and the bash
# completion offers files after the options that take one.
#
# Usage: test-documented-options.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

command -v man >/dev/null || { echo "FAIL: man is not installed (./test installs man-db)" >&2; exit 1; }

# The options of --help: the first column of the lines that start with "-".
help=$("$wizard" --help) || { echo "FAIL: --help failed" >&2; exit 1; }
mapfile -t options < <(sed -nE 's/^  (-[^ ].*[^ ])  +[^ ].*$/\1/p; s/^  (-[^ ]*)$/\1/p' <<<"$help" \
                        | grep -oE '(^|[ ,])--?[[:alnum:]][-[:alnum:]]*' | tr -d ' ,')
[ ${#options[@]} -ge 2 ] || { echo "FAIL: no options found in --help:"$'\n'"$help" >&2; exit 1; }
echo "options of --help: ${options[*]}"

# The manual page's entries: the tag lines of its OPTIONS section.
manual=$(MANWIDTH=200 man -l "$here/oskel-wizard.1" 2>&1) || { echo "FAIL: man cannot format the page" >&2; exit 1; }
entries=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$manual" | grep -E '^ {7}-' | grep -oE -- '--?[[:alnum:]][-[:alnum:]]*')

# What the bash completion offers for an empty word and after "$1".
bash_offers() {  # words-before...
    bash -c '. "$0"; COMP_WORDS=(oskel-wizard "$@" ""); COMP_CWORD=$(($# + 1)); _oskel_wizard; printf "%s\n" "${COMPREPLY[@]}"' \
        "$here/completions/oskel-wizard.bash" "$@"
}
bash_options=$(bash_offers)

for option in "${options[@]}"; do
    grep -Fqx -- "$option" <<<"$entries" || fail "$option has no entry in the manual page's OPTIONS"
    grep -Fqx -- "$option" <<<"$bash_options" || fail "the bash completion does not offer $option"
    grep -Fq -- "$option" "$here/completions/_oskel-wizard" || fail "the zsh completion does not name $option"
    if [[ $option == --* ]]; then fish="-l ${option#--}"; else fish="-s ${option#-}"; fi
    grep -Eq -- "$fish( |\$)" "$here/completions/oskel-wizard.fish" || fail "the fish completion does not name $option"
done

# After an option that takes a file, the bash completion offers files.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/depot.answers" "$scratch/depot.csv" "$scratch/depot.xlsx" "$scratch/Depot.ODS"
cd "$scratch"
for option in --answers --check --fleet --output; do
    offered=$(bash_offers "$option")
    case $option in
        --fleet) expected=$'Depot.ODS\ndepot.csv\ndepot.xlsx' ;;
        *) expected=$'Depot.ODS\ndepot.answers\ndepot.csv\ndepot.xlsx' ;;
    esac
    [ "$(LC_ALL=C sort <<<"$offered")" = "$expected" ] || fail "after $option bash offers: $(tr '\n' ' ' <<<"$offered")"
done

[ $status -eq 0 ] && echo "PASS: every option of --help is in the manual page and the completions"
exit $status
