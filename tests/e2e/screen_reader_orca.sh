#!/usr/bin/env bash
# The wizard as Orca speaks it: the built oskel-wizard on xcb under Xvfb
# with a window manager (openbox), on a private D-Bus session with the AT-SPI
# bus of at-spi2-core, and Debian's Orca with its own settings: no speech
# server, its speech read from its debug log. orca_walk.py walks the whole
# wizard by keyboard and judges Orca's words.
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: screen_reader_orca.sh PATH/TO/oskel-wizard
# WIZARD_ORCA_LOG=FILE keeps Orca's debug log there.
set -uo pipefail
wizard=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

. "$here/atspi_client.sh"
start_xvfb_for_test xdotool dbus-run-session orca openbox
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"

scratch=$(mktemp -d)
trap '[ -n "${WIZARD_ORCA_LOG:-}" ] && cp "$scratch/walk/orca.log" "$WIZARD_ORCA_LOG"; rm -rf "$scratch"; stop_xvfb' EXIT
# Orca's own settings, in a home of its own: no speech server (its speech
# still goes to the debug log, which is written line by line).
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$scratch/orca" "$scratch/walk"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$scratch/orca/user-settings.conf" <<'SETTINGS'
{"general": {}, "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": ""}},
 "pronunciations": {}, "keybindings": {}}
SETTINGS
cat >"$scratch/orca/orca-customizations.py" <<'CUSTOM'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
CUSTOM

dbus-run-session -- bash -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    /usr/bin/python3 "$@"
    status=$?
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    exit $status' \
    walk "$here/orca_walk.py" "$wizard" "$scratch/orca" "$scratch/walk" 2>&1 \
    | grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
              -e 'SpiRegistry daemon' -e 'keyEventError' -e 'with no queued key called'
exit "${PIPESTATUS[0]}"
