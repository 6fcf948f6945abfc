#!/usr/bin/env bash
# `cmake --install BUILD --prefix PREFIX`, as the README installs, into a
# fresh prefix: with nothing run after it, a file named NorvoEVSEConfig has
# the wizard's MIME type there and the wizard is offered to open it, and the
# zsh completion lies where Debian's zsh looks under such a prefix. A staged
# install (DESTDIR, as a package's build makes it) leaves the MIME database
# and the desktop entries' cache to the package's triggers.
#
# Usage: test-install-prefix.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "$1")
app_id=org.oskel.wizard
mime_type=text/x-norvo-evse-config

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- cmake --install --prefix <fresh prefix>"
prefix=$scratch/prefix
env -u DESTDIR cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "the install failed"; }
! grep -q 'CMake Warning' "$scratch/install.log" || { cat "$scratch/install.log" >&2; fail "the install warned"; }

echo "-- the MIME type and the wizard to open it with, from the prefix alone"
mkdir -p "$scratch/home" "$scratch/files"
printf 'Reset To Factory:1\r\n\r\n' >"$scratch/files/NorvoEVSEConfig"
cp "$scratch/files/NorvoEVSEConfig" "$scratch/files/NorvoEVSEConfig.txt"
xdg_env=(env PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
         XDG_DATA_DIRS="$prefix/share:/usr/share")
type_of() { "${xdg_env[@]}" gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
found=$(type_of "$scratch/files/NorvoEVSEConfig")
[ "$found" = $mime_type ] || fail "NorvoEVSEConfig is $found, not $mime_type"
[ "$(type_of "$scratch/files/NorvoEVSEConfig.txt")" = text/plain ] || fail "another name has the MIME type too"
offered=$("${xdg_env[@]}" gio mime $mime_type 2>&1)
grep -qx "[[:space:]]*$app_id.desktop" <<<"$offered" || fail "the wizard is not offered for $mime_type: $offered"
grep -q "$app_id.desktop" "$prefix/share/applications/mimeinfo.cache" \
    || fail "the desktop entries' cache does not name the wizard"

echo "-- the zsh completion where zsh looks"
# Debian's zsh searches the local prefix's site functions (and a package's
# vendor completions under /usr): the fresh prefix stands for /usr/local.
completion=$prefix/share/zsh/site-functions/_oskel-wizard
[ -f "$completion" ] || fail "no $completion: $(cd "$prefix" && find . -path '*zsh*')"
searched=$(zsh -f -c 'print -rl -- $fpath')
for folder in /usr/local/share/zsh/site-functions /usr/share/zsh/vendor-completions; do
    grep -qx $folder <<<"$searched" || fail "zsh does not search $folder"
done
# Loaded from there, it completes the program's options.
options=$(zsh -f -c '
    fpath=("$1" $fpath)
    autoload -Uz compinit && compinit -u -d "$2/zcompdump"
    print -r -- ${_comps[oskel-wizard]}' zsh "$(dirname "$completion")" "$scratch" 2>&1)
[ "$options" = _oskel-wizard ] || fail "zsh does not take the completion for oskel-wizard: $options"

echo "-- a staged install (DESTDIR) leaves the caches to a package's triggers"
staged=$scratch/staged
DESTDIR=$staged cmake --install "$build_dir" --prefix /usr >"$scratch/staged.log" 2>&1 \
    || { cat "$scratch/staged.log" >&2; fail "the staged install failed"; }
[ -f "$staged/usr/share/zsh/vendor-completions/_oskel-wizard" ] || fail "no vendor completion for zsh under /usr"
[ ! -e "$staged/usr/share/zsh/site-functions" ] || fail "a package's zsh completion among the local functions"
left=$(cd "$staged/usr/share" && ls mime applications)
[ "$left" = "$(printf 'applications:\n%s.desktop\n\nmime:\npackages' $app_id)" ] \
    || fail "the staged install made more than the package's files: $left"
echo "PASS: the installed prefix knows the configuration file and completes in zsh"
