#!/usr/bin/env bash
# The window at each desktop scale, on xcb under Xvfb, the scale set the two
# ways desktops set it: the X resource Xft.dpi (120 dpi is 125 %), and
# QT_SCALE_FACTOR. At each scale:
# - the built oskel-wizard opens its window at the designed 509 x 557 times
#   the scale, in screen pixels;
# - every caption that fits at 100 % fits (caption_fit.cpp).
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: caption_fit.sh PATH/TO/oskel-wizard PATH/TO/e2e_caption_fit
set -uo pipefail
wizard=$(realpath "$1")
program=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

for tool in xrdb xdotool; do
    command -v $tool >/dev/null \
        || { echo "FAIL: $tool is not installed (./test installs x11-xserver-utils, xdotool)" >&2; exit 1; }
done
if ! start_xvfb; then
    echo "SKIP: Xvfb cannot start here, so there is no X display to test on" >&2
    exit 77
fi

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The program's window, WIDTHxHEIGHT in screen pixels, once it is shown.
window_size() {
    local scratch id size
    scratch=$(mktemp -d)
    (cd "$scratch" && QT_QPA_PLATFORM=xcb exec "$wizard") >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] && size=$(xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: //p')
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$scratch"
    echo "${size:-none}"
}

for percent in 100 125 150 175 200; do
    dpi=$((96 * percent / 100))
    factor=$(printf '%d.%02d' $((percent / 100)) $((percent % 100)))
    expected="$(((509 * percent + 50) / 100))x$(((557 * percent + 50) / 100))"

    echo "== $percent %: Xft.dpi $dpi"
    echo "Xft.dpi: $dpi" | xrdb -override
    size=$(window_size)
    [ "$size" = "$expected" ] || fail "at Xft.dpi $dpi the window is $size, not $expected"
    QT_QPA_PLATFORM=xcb "$program" -silent || status=1

    echo "== $percent %: QT_SCALE_FACTOR $factor"
    echo "Xft.dpi: 96" | xrdb -override
    size=$(QT_SCALE_FACTOR=$factor window_size)
    [ "$size" = "$expected" ] || fail "with QT_SCALE_FACTOR $factor the window is $size, not $expected"
    # The pictures, if asked for, come from the Xft.dpi runs.
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor WIZARD_PICTURES_DIR= "$program" -silent || status=1
done
exit $status
