#!/usr/bin/env bash
# End to end on a real X display: starts the built oskel-wizard as its own
# process on the xcb platform under Xvfb and drives it with real X input
# (xdotool): clicks at the designed positions of the controls and typed keys.
#
# 1. Next on an untouched System page is refused: the "Alert!!" box shows on
#    screen and Return dismisses it.
# 2. The worked example of the file format, System, Wi-Fi, SNMP and Finish:
#    Save (its "Information" box dismissed), Done ends the program with exit
#    code 0, and the file in the scratch working directory holds exactly the
#    expected bytes.
# A screenshot of each page passed goes to $WIZARD_SCREENSHOTS_DIR (default:
# e2e-screenshots beside the program).
#
# Usage: worked_example.sh PATH/TO/oskel-wizard PATH/TO/e2e_page_origin
# Exit 77 (skipped) only when Xvfb cannot start.
set -uo pipefail
wizard=$(realpath "$1")
page_origin_tool=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
shots=${WIZARD_SCREENSHOTS_DIR:-$(dirname "$wizard")/e2e-screenshots}
. "$here/xvfb.sh"

fail() {
    echo "FAIL: $*" >&2
    [ -n "${shots:-}" ] && import -window root "$shots/failure.png" 2>/dev/null \
        && echo "      the screen at that moment: $shots/failure.png" >&2
    [ -s "${app_log:-/dev/null}" ] && { echo "--- the program's output:" >&2; cat "$app_log" >&2; }
    exit 1
}

for tool in xdotool import xdpyinfo; do
    command -v $tool >/dev/null || fail "$tool is not installed (./test installs xdotool, imagemagick, x11-utils)"
done
if ! start_xvfb; then
    echo "SKIP: Xvfb cannot start here, so there is no X display to test on" >&2
    exit 77
fi

scratch=$(mktemp -d)
app_log=$scratch/program.log
wizard_pid=
cleanup() {
    [ -n "$wizard_pid" ] && kill "$wizard_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$shots" "$scratch/work"
rm -f "$shots"/*.png

# --- where things are -----------------------------------------------------------
# Control positions are those of the window's design, relative to their page;
# where a page starts in the window depends on the height of the tab row,
# which the theme and fonts decide, so it is measured.
read -r page_x page_y < <(QT_QPA_PLATFORM=offscreen "$page_origin_tool" 2>/dev/null) \
    || fail "could not measure where the pages start"
echo "pages start at $page_x,$page_y in the window"

window_title='^Oskel Configuration Wizard$'
window=

# Polls until a visible window with a title matching $1 exists; prints its id.
find_window() {  # title-regex seconds
    local deadline=$((SECONDS + ${2:-20})) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# The number of visible windows of the program (the window, a drop-down list, a box).
windows_shown() {
    xdotool search --onlyvisible --pid "$wizard_pid" 2>/dev/null | wc -l
}

wait_for_windows() {  # count what
    wait_until 10 test "$(windows_shown)" -eq "$1" || fail "$2"
}

# A click in the window at a point given relative to the window (no page offset).
click_window() {  # x y
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# A click on a page at the designed position of a point of a control.
click_page() {  # x y
    click_window $((page_x + $1)) $((page_y + $2))
}

type_text() {  # text
    xdotool type --delay 40 -- "$1"
}

# Clicks into the edit whose designed box starts at left,top and types text.
fill() {  # left top width text
    click_page $(($1 + $3 / 2)) $(($2 + 13))
    type_text "$4"
}

# A pick from a list: a click on the arrow of the combo box at left,top
# (200 wide, 27 high), then in the open list Home, Down to the item, Return.
pick() {  # left top item-index item-text
    click_page $(($1 + 190)) $(($2 + 13))
    wait_for_windows 2 "the list at $1,$2 did not open"
    local keys=(Home) i
    for ((i = 0; i < $3; i++)); do keys+=(Down); done
    xdotool key --delay 40 "${keys[@]}" Return
    wait_for_windows 1 "the list at $1,$2 did not close after picking \"$4\""
}

tick() {  # left top of the check box
    click_page $(($1 + 8)) $(($2 + 9))
}

next() { click_window 467 538; }  # Next_btn: 430, 526, 75 x 25

# A checksum of what the window shows now.
window_picture() {
    import -window root -crop 509x557+0+0 +repage rgb:- 2>/dev/null | md5sum
}

# Polls until the window shows the same picture twice in a row, 0.1 s apart:
# the program has handled the input so far and painted the result.
settle() {
    local deadline=$((SECONDS + 20)) previous current
    previous=$(window_picture)
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.1
        current=$(window_picture)
        [ "$current" = "$previous" ] && return 0
        previous=$current
    done
    fail "the window did not come to rest"
}

# Next, and a new page painted.
next_page() {  # what
    settle
    local before
    before=$(window_picture)
    next
    wait_until 20 bash -c '[ "$(import -window root -crop 509x557+0+0 +repage rgb:- 2>/dev/null | md5sum)" != "$0" ]' "$before" \
        || fail "Next did not change the page ($1)"
    settle
}

screenshot() {  # name
    settle
    import -window root -crop 509x557+0+0 +repage "$shots/$1.png" || fail "no screenshot $1"
}

# A message box titled $1 is on screen; saves it and presses Return on it.
answer_box() {  # title name
    local box
    box=$(find_window "^$1\$" 20) || fail "no \"$1\" box on screen"
    import -window root "$shots/$2.png" || fail "no screenshot $2"
    xdotool key Return
    wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$1\$'" \
        || fail "the \"$1\" box did not close on Return"
}

# --- the run ---------------------------------------------------------------------
cd "$scratch/work"
# Under AddressSanitizer: libxkbcommon-x11 copies the X server's atom names
# with strndup from replies that hold no terminating NUL, which the strict
# string checks report inside the system library; our code keeps them.
QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0" \
    "$wizard" >"$app_log" 2>&1 &
wizard_pid=$!
window=$(find_window "$window_title" 30) || fail "the wizard window did not appear"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 509x557' \
    || fail "the window is not 509 x 557: $(xdotool getwindowgeometry "$window")"

screenshot 1-system-start
echo "-- Next on an untouched System page is refused"
next
answer_box 'Alert!!' 2-system-refused
wait_for_windows 1 "a window besides the wizard is left open"

echo "-- System page"
pick 284 93 0 Yes                               # RFID_ComboBox
tick 19 128                                   # Network_IF_CheckBox
pick 284 122 0 Wi-Fi                            # Comm_IF_ComboBox
tick 19 158                                   # Auth_Mode_CheckBox
pick 284 152 1 "SNMP backend"                             # Auth_Mode_ComboBox
pick 284 186 1 Allowed                          # Offline_Charge_ComboBox, uncovered now
# System_Max_Charging_GroupBox has moved to 10, 220 with the backend chosen.
tick $((10 + 12)) $((220 + 29))               # Max_Charger_Current_CheckBox
pick $((10 + 255)) $((220 + 26)) 6 32           # Max_Current_ComboBox
tick $((10 + 12)) $((220 + 60))               # Max_Charge_Time_CheckBox
pick $((10 + 255)) $((220 + 58)) 3 8            # Max_Time_ComboBox
screenshot 3-system-filled
next_page "System to Wi-Fi"

echo "-- Wi-Fi page"
pick 215 18 1 "Static IP"                            # Wifi_Network_Mode_ComboBox
# Wifi_IP_Setting_GroupBox at 10, 42; octets at lefts 205, 256, 306, 356.
ip_left=(205 256 306 356)
address=(192 168 10 20)
gateway=(192 168 10 1)
for i in 0 1 2 3; do
    fill $((10 + ip_left[i])) $((42 + 12)) 40 "${address[i]}"   # Wifi_IP<i>_Edit
done
for i in 0 1 2 3; do
    fill $((10 + ip_left[i])) $((42 + 68)) 40 "${gateway[i]}"   # Wifi_Gate_IP<i>_Edit
done
# WiFI_Setting_GroupBox at 10, 142 with the address group shown.
pick $((10 + 205)) $((142 + 15)) 0 WPA2         # Wifi_Protocol_ComboBox
fill $((10 + 205)) $((142 + 49)) 200 DepotNet # Wifi_SSID_Edit
# Wifi_Security_Panel at 10, 82 inside the settings group.
panel_x=$((10 + 10)) panel_y=$((142 + 82))
pick $((panel_x + 192)) $((panel_y + 16)) 0 AES      # Wifi_Encryption_ComboBox
pick $((panel_x + 192)) $((panel_y + 46)) 0 WPA-PSK    # Wifi_Auth_ComboBox
pass_phrase='Depot-Key%42'
fill $((panel_x + 192)) $((panel_y + 76)) 200 "$pass_phrase"   # Wifi_PWD_Edit
screenshot 4-wifi-filled
next_page "Wi-Fi to SNMP"

echo "-- SNMP page"
snmp_left=(230 275 320 365)
trap_receiver=(192 168 10 5)
for i in 0 1 2 3; do
    fill "${snmp_left[i]}" 58 40 "${trap_receiver[i]}"          # SNMP_IP<i>_Edit
done
screenshot 5-snmp-filled
next_page "SNMP to Finish"

echo "-- Finish page"
screenshot 6-finish
click_page $((120 + 125)) $((355 + 20))       # Save_btn: 120, 355, 250 x 40
answer_box Information 7-saved
next                                          # "Done"
wait_until 20 bash -c "! kill -0 $wizard_pid" || fail "Done did not end the program"
wait "$wizard_pid"
status=$?
wizard_pid=
[ $status -eq 0 ] || fail "the program ended with exit code $status"

echo "-- the file"
expected=$scratch/expected
printf '%s\r\n' "RFID:0" "Authentication Mode:1" "Offline Charge:1" "Max Charging current:32" \
    "Max Charging time:3" "WiFi DHCP:1" "IP address:192.168.10.20" "Netmask:255.255.255.0" \
    "Gateway:192.168.10.1" "WiFi Prorocol:0" "SSID:DepotNet" "Wifi Encryption:0" \
    "Wifi Authentication:0" "PWD:$pass_phrase" "SNMP Trap Receiver:192.168.10.5" \
    "SNMP Port:161" "Trap Port:162" >"$expected"
[ -f NorvoEVSEConfig ] || fail "no NorvoEVSEConfig in the working directory: $(ls -A)"
if ! cmp NorvoEVSEConfig "$expected"; then
    diff <(od -c NorvoEVSEConfig) <(od -c "$expected") | head -n 40
    fail "NorvoEVSEConfig differs from the worked example"
fi
[ "$(ls -A)" = NorvoEVSEConfig ] || fail "files besides NorvoEVSEConfig were left: $(ls -A)"
echo "PASS: the worked example, byte for byte ($(wc -c <NorvoEVSEConfig) bytes); screenshots in $shots"
