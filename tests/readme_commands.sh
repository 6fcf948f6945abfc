#!/usr/bin/env bash
# The README's commands, run exactly as the README writes them, on a fresh
# copy of this tree (what a new clone holds), so that a path the README or
# ./run names wrongly fails here and not on a newcomer's machine:
# - `./run` under Xvfb builds and opens the window; the first-frame probe
#   (preloaded) ends the program once its window has painted, on its usual
#   path, so ./run must exit 0 having shown a frame;
# - then the README's installing commands (`cmake --install build ...` into a
#   scratch DESTDIR, `cpack --config build/CPackConfig.cmake ...`) on the tree
#   that ./run alone built, and the package file the README names exists.
#
# Usage: tests/readme_commands.sh FIRST_FRAME_PROBE_LIBRARY
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/.." && pwd)
probe=$(realpath "$1")
. "$here/e2e/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$scratch"' EXIT
copy=$scratch/oskel-wizard

# What a clone holds: the tracked files and the new ones not ignored.
mkdir -p "$copy"
(cd "$source_tree" && git ls-files --cached --others --exclude-standard \
    | while IFS= read -r file; do [ -e "$file" ] && printf '%s\n' "$file"; done \
    | tar -cf - -T -) | tar -xf - -C "$copy" || fail "could not copy the tree"

# The README's own lines, so that the test runs what a reader copies.
readme=$copy/README.md
command_line() {  # prefix (a regular expression)
    grep -m 1 -E "^$1" "$readme" | sed -E 's/ *#.*$//; s/ +$//'
}
run_line=$(command_line '\./run( |$)')
install_line=$(command_line 'cmake --install build')
package_line=$(command_line 'cpack --config build')
[ "$run_line" = "./run" ] || fail "the README's first command is not './run' but '$run_line'"
[ -n "$install_line" ] || fail "the README gives no 'cmake --install build' command"
[ -n "$package_line" ] || fail "the README gives no 'cpack --config build' command"
package_file=$(grep -oE 'build/package/[A-Za-z0-9_.+-]+\.deb' "$readme" | head -n 1)
[ -n "$package_file" ] || fail "the README names no package file"

start_xvfb || { echo "SKIP: Xvfb cannot start" >&2; exit 77; }

echo "-- $run_line (fresh tree, DISPLAY=$DISPLAY)"
(cd "$copy" && LD_PRELOAD=$probe QT_QPA_PLATFORM=xcb timeout 900 bash -c "$run_line") \
    >"$scratch/run.out" 2>"$scratch/run.err"
run_status=$?
grep -q '^first-frame: ' "$scratch/run.err" \
    || { tail -n 30 "$scratch/run.out" "$scratch/run.err" >&2; fail "./run showed no window (exit $run_status)"; }
[ $run_status -eq 0 ] || { tail -n 30 "$scratch/run.err" >&2; fail "./run exited $run_status after its window painted"; }
echo "   $(grep '^first-frame: ' "$scratch/run.err")"

echo "-- $install_line (DESTDIR=<scratch>)"
(cd "$copy" && DESTDIR=$scratch/root bash -c "$install_line") >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "the README's install command failed"; }
installed=$(find "$scratch/root" -type f -name oskel-wizard -path '*/bin/*' | head -n 1)
[ -x "$installed" ] || fail "the install put no program in a bin folder"
find "$scratch/root" -name 'oskel-wizard.1.gz' | grep -q . || fail "the install put no manual page"

echo "-- $package_line"
(cd "$copy" && bash -c "$package_line") >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "the README's package command failed"; }
[ -f "$copy/$package_file" ] || { ls "$copy/build/package" >&2; fail "no $package_file"; }
echo "   $package_file"
echo "PASS: the README's commands work on a fresh tree"
