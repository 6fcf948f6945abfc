#!/usr/bin/env bash
# The window as an X desktop sees it, on xcb under Xvfb: its WM_CLASS is the
# StartupWMClass of the desktop entry (which ties the window to its launcher
# in docks and task bars), and it carries an icon (_NET_WM_ICON), here the
# built-in one, since no icon theme holds it.
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: desktop_identity.sh PATH/TO/oskel-wizard PATH/TO/DESKTOP-ENTRY
set -uo pipefail
wizard=$(realpath "$1")
entry=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in xdotool xprop; do
    command -v $tool >/dev/null || fail "$tool is not installed (./test installs xdotool, x11-utils)"
done
if ! start_xvfb; then
    echo "SKIP: Xvfb cannot start here, so there is no X display to test on" >&2
    exit 77
fi

scratch=$(mktemp -d)
wizard_pid=
cleanup() {
    [ -n "$wizard_pid" ] && kill "$wizard_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT

cd "$scratch"
# No icon theme: XDG_DATA_DIRS points at an empty folder.
XDG_DATA_DIRS=$scratch QT_QPA_PLATFORM=xcb "$wizard" >"$scratch/program.log" 2>&1 &
wizard_pid=$!
window=
wait_until 20 xdotool search --onlyvisible --pid "$wizard_pid" || fail "the window did not appear"
window=$(xdotool search --onlyvisible --pid "$wizard_pid" | head -n 1)

wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$startup_class" ] || fail "the desktop entry has no StartupWMClass"
# WM_CLASS(STRING) = "instance", "class"
[[ $wm_class == *", \"$startup_class\"" ]] \
    || fail "WM_CLASS is not the desktop entry's StartupWMClass \"$startup_class\""

# xprop draws each size of _NET_WM_ICON, headed "Icon (WIDTH x HEIGHT):".
sizes=$(xprop -id "$window" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr '\n' ' ')
echo "_NET_WM_ICON: $sizes"
[ -n "$sizes" ] || fail "the window has no icon"
echo "PASS: the window names its desktop entry's class and carries its icon"
