#!/usr/bin/env bash
# The wizard as a screen reader hears it: the built oskel-wizard on xcb under
# Xvfb, with accessibility on, on a private D-Bus session with the AT-SPI bus
# of at-spi2-core; screen_reader.py, an AT-SPI client, reads it and types
# into its pass-phrase fields. Once on the Wi-Fi path (the security key), once
# on the 3G path (the VPN password and pre-shared key).
# Exit 77 (skipped) only when Xvfb cannot start.
#
# Usage: screen_reader.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

. "$here/atspi_client.sh"
start_xvfb_for_test xdotool dbus-run-session
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; stop_xvfb' EXIT
status=0

# answers-file secret-field... -- secret-in-the-file...
hear() {
    local answers=$1
    shift
    "$wizard" --answers "$answers" --output "$scratch/NorvoEVSEConfig" >/dev/null || { status=1; return; }
    # The session bus lives as long as this one command: the wizard, the
    # accessibility bus that it starts, and the client.
    dbus-run-session -- bash -c '
        wizard=$1 python=$2 client=$3 config=$4
        shift 4
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$wizard" "$config" &
        pid=$!
        "$python" "$client" "$pid" "$@"
        status=$?
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        exit $status' \
        hear "$wizard" "$python" "$here/screen_reader.py" "$scratch/NorvoEVSEConfig" "$@" 2>&1 \
        | grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
                  -e 'Successfully activated' -e 'SpiRegistry daemon'
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
}

cat >"$scratch/wifi.answers" <<'ANSWERS'
RFID = No
Max charging current(A) = 12
Network setting = Wi-Fi
Wi-Fi IP mode = DHCP
Wi-Fi security type = WPA2
Wi-Fi SSID = DepotNet
Wi-Fi privacy = AES
Wi-Fi authentication = WPA-PSK
Wi-Fi security key = "depot key 1"
Authentication mode = SNMP backend
Offline charge = Allowed
Trap server address = 192.168.10.5
ANSWERS
echo "== Wi-Fi"
hear "$scratch/wifi.answers" "Wi-Fi security key" -- "depot key 1"

cat >"$scratch/3g.answers" <<'ANSWERS'
RFID = No
Network setting = 3G
3G network operator = Operator
3G APN = internet
VPN server IP = 10.0.0.1
VPN name = depot
VPN password = Vpw-4711
VPN PSK = Psk-secret-0815
Authentication mode = SNMP backend
Offline charge = Allowed
Trap server address = 192.168.10.5
ANSWERS
echo "== 3G"
hear "$scratch/3g.answers" "VPN password" "VPN PSK" -- "Vpw-4711" "Psk-secret-0815"
exit $status
