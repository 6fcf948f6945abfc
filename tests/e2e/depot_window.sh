#!/usr/bin/env bash
# The depot window on a real X display: `oskel-wizard DEPOT` on a depot of
# 2,000 chargers written by --fleet, one of them damaged, one whose file
# cannot be read (a folder in its place) and one whose folder is a link;
# depot_window.py reads the window through AT-SPI on a private D-Bus
# session: every row listed, the three chargers' states, and the names of
# the table, its headers, the filter and every button, and Ctrl+Tab and
# Ctrl+Shift+Tab typed into it moving the focus. A screenshot of the
# window goes beside the pages' pictures when WIZARD_PICTURES_DIR is set.
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: depot_window.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

. "$here/atspi_client.sh"
start_xvfb_for_test xdotool dbus-run-session
# Under AddressSanitizer, libxkbcommon-x11's strndup of atom names without a
# NUL trips the strict string checks inside the system library (as in the
# other X tests).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; stop_xvfb' EXIT
rows=2000
{
    echo "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID"
    for i in $(seq -w 1 $rows); do echo "bay-$i,No,Wi-Fi,DHCP,None,DepotNet"; done
} >"$scratch/fleet.csv"
depot=$scratch/depot
"$wizard" --fleet "$scratch/fleet.csv" --output "$depot" >/dev/null || { echo "FAIL: --fleet" >&2; exit 1; }
printf 'Garbage line\r\n' >>"$depot/bay-0007/NorvoEVSEConfig"          # row 6
rm "$depot/bay-0500/NorvoEVSEConfig" && mkdir "$depot/bay-0500/NorvoEVSEConfig"  # row 499
rm -r "$depot/bay-1999" && ln -s "$depot/bay-0001" "$depot/bay-1999"     # row 1998

dbus-run-session -- bash -c '
    wizard=$1 python=$2 client=$3 depot=$4 rows=$5 pictures=$6
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$wizard" "$depot" &
    pid=$!
    "$python" "$client" "$pid" "$rows" 6 499 1998
    status=$?
    if [ -n "$pictures" ] && mkdir -p "$pictures"; then
        window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -n 1)
        [ -n "$window" ] && import -window "$window" "$pictures/depot-e2e-2000-chargers.png"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit $status' \
    depot-window "$wizard" "$python" "$here/depot_window.py" "$depot" "$rows" "${WIZARD_PICTURES_DIR:-}" 2>&1 \
    | grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
              -e 'Successfully activated' -e 'SpiRegistry daemon'
exit "${PIPESTATUS[0]}"
