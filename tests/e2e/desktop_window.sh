#!/usr/bin/env bash
# The window as an X desktop sees it, on xcb under Xvfb, at each desktop
# scale, the scale set the two ways desktops set it: the X resource Xft.dpi
# (120 dpi is 125 %), and QT_SCALE_FACTOR. At each scale the built
# oskel-wizard
# - opens its window at the designed 509 x 557 times the scale, in screen
#   pixels;
# - names the desktop entry's StartupWMClass as its WM_CLASS, which ties the
#   window to its launcher in docks and task bars;
# - carries an icon (_NET_WM_ICON), here the built-in one, since no icon
#   theme holds it;
# and every caption fits its box (caption_fit.cpp). The screen (2560 x 1440)
# holds the window at every scale. Then, on a 1920 x 1080 screen at 200 %,
# where the window would be taller than the screen, it opens at 175 %, the
# largest scale at which it fits with its frame.
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: desktop_window.sh PATH/TO/oskel-wizard PATH/TO/e2e_caption_fit PATH/TO/DESKTOP-ENTRY
set -uo pipefail
wizard=$(realpath "$1")
caption_fit=$(realpath "$2")
entry=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

XVFB_SCREEN=2560x1440x24 start_xvfb_for_test xrdb xdotool xprop
# Under AddressSanitizer: libxkbcommon-x11 copies the X server's atom names
# with strndup from replies that hold no terminating NUL, which the strict
# string checks report inside the system library.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$startup_class" ] || fail "the desktop entry has no StartupWMClass"

# The program's window once it is shown, one line each: WIDTHxHEIGHT in
# screen pixels, the class of its WM_CLASS, and the sizes of its icon.
window_properties() {
    local scratch id=
    scratch=$(mktemp -d)
    # No icon theme: XDG_DATA_DIRS points at an empty folder.
    (cd "$scratch" && XDG_DATA_DIRS=$scratch QT_QPA_PLATFORM=xcb exec "$wizard") >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    if [ -n "$id" ]; then
        # The icon is given once the window has painted its first frame.
        for _ in $(seq 20); do
            xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && break
            sleep 0.1
        done
        xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: //p'
        # WM_CLASS(STRING) = "instance", "class"
        xprop -id "$id" WM_CLASS | sed -nE 's/.*, "(.*)"$/\1/p'
        # xprop draws each size of _NET_WM_ICON, headed "Icon (WIDTH x HEIGHT):".
        xprop -id "$id" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr '\n' ' '
        echo
    else
        printf 'no window\n\n\n'
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$scratch"
}

check_window() {  # how-the-scale-is-set expected-size
    local size class icon
    { read -r size; read -r class; read -r icon; } < <(window_properties)
    echo "   window $size, WM_CLASS class \"$class\", icon: ${icon:-none}"
    [ "$size" = "$2" ] || fail "$1: the window is $size, not $2"
    [ "$class" = "$startup_class" ] || fail "$1: WM_CLASS is not the desktop entry's StartupWMClass \"$startup_class\""
    [ -n "$icon" ] || fail "$1: the window has no icon"
}

for percent in 100 125 150 175 200; do
    dpi=$((96 * percent / 100))
    factor=$(printf '%d.%02d' $((percent / 100)) $((percent % 100)))
    expected="$(((509 * percent + 50) / 100))x$(((557 * percent + 50) / 100))"

    echo "== $percent %: Xft.dpi $dpi"
    echo "Xft.dpi: $dpi" | xrdb -override
    check_window "at Xft.dpi $dpi" "$expected"
    QT_QPA_PLATFORM=xcb "$caption_fit" -silent || status=1

    echo "== $percent %: QT_SCALE_FACTOR $factor"
    echo "Xft.dpi: 96" | xrdb -override
    QT_SCALE_FACTOR=$factor check_window "with QT_SCALE_FACTOR $factor" "$expected"
    # The pictures, if asked for, come from the Xft.dpi runs.
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor WIZARD_PICTURES_DIR= "$caption_fit" -silent || status=1
done

stop_xvfb
XVFB_SCREEN=1920x1080x24 start_xvfb || { echo "FAIL: Xvfb does not start a second time" >&2; exit 1; }
fitted="$(((509 * 175 + 50) / 100))x$(((557 * 175 + 50) / 100))"
echo "== 200 % on 1920 x 1080: Xft.dpi 192"
echo "Xft.dpi: 192" | xrdb -override
check_window "at Xft.dpi 192 on 1920 x 1080" "$fitted"
echo "== 200 % on 1920 x 1080: QT_SCALE_FACTOR 2"
echo "Xft.dpi: 96" | xrdb -override
QT_SCALE_FACTOR=2 check_window "with QT_SCALE_FACTOR 2 on 1920 x 1080" "$fitted"
exit $status
