#!/usr/bin/env bash
# Peak memory and time of the command line on the largest inputs it accepts
# and on inputs that are hostile in size or shape, each made on the spot in a
# scratch folder (nothing is stored in the tree).
# Usage: bench/hostile_inputs.sh [path/to/oskel-wizard]   (default build/app/oskel-wizard)
# Prints a Markdown table: input, exit code, peak RSS (MiB), wall time (s), CPU time (s).
set -eu  # no pipefail: yes and tr end on a closed pipe
cd "$(dirname "$0")/.."
wizard=$(realpath "${1:-build/app/oskel-wizard}")
# On a RAM disk where there is one: the fleet's files are flushed one by one.
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp)")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Repeats LINE (printf format) until the file holds SIZE bytes (size as for head -c).
repeat_to() {  # size file line
    yes "$3" | head -c "$1" >"$2"
}

measure() {  # label, then the command line's arguments
    local label=$1 code
    shift
    code=0
    /usr/bin/time -o time.txt -f '%M %e %U %S' "$wizard" "$@" >/dev/null 2>&1 </dev/null || code=$?
    report "$label" "$code"
}

report() {  # label, exit code; the figures from time.txt
    local kib seconds user system
    read -r kib seconds user system < <(tail -n 1 time.txt)
    printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" \
        "$seconds" "$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')"
}

measure_pipe() {  # label, the endless line, then the arguments (reading standard input)
    local label=$1 line=$2 code
    shift 2
    code=0
    yes "$line" | /usr/bin/time -o time.txt -f '%M %e %U %S' "$wizard" "$@" >/dev/null 2>&1 || code=$?
    report "$label" "$code"
}

# An answers file, a configuration and a sheet of chargers just under their limits.
MiB=$((1024 * 1024))
repeat_to $((MiB - 1)) empty.answers ''
repeat_to $((MiB - 1)) junk.answers 'x'
repeat_to $((MiB - 1)) unknown.answers 'Wi-Fi SSDI = net'
repeat_to $((MiB - 1)) twice.answers 'RFID = No'
{ echo 'RFID = No'; printf 'Wi-Fi SSID = '; head -c $((MiB - 40)) /dev/zero | tr '\0' 'x'; echo; } >ssid.answers
repeat_to $((MiB - 1)) rfid.config 'RFID:1'
repeat_to $((MiB - 1)) empty.config ''
repeat_to $((MiB - 1)) junk.config 'x'
{ printf 'SSDI'; head -c $((MiB - 10)) /dev/zero | tr '\0' 'x'; printf ':1\r\n'; } >longkey.config
{ printf 'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n'
  seq 1 100000 | awk '{ printf "bay-%d,No,Wi-Fi,DHCP,None,depot network %d\n", $1, $1 }'; } >depot.csv
sheet_100=$((100 * MiB))
{ printf 'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n'
  seq 1 100000 | awk -v n=$((sheet_100 / 100000 - 40)) 'BEGIN { pad = sprintf("%*s", n, ""); gsub(/ /, "x", pad) }
      { printf "bay-%d,No,Wi-Fi,DHCP,None,\"%s\"\n", $1, pad }'; } >wide-cells.csv
{ printf 'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n'
  seq 1 100000 | awk '{ pad = sprintf("%620s", ""); gsub(/ /, "x", pad); printf "bay-%d,No,Wi-Fi,DHCP,None,\"%s\"\n", $1, pad }'; } >wide-62.csv
{ printf 'Name'; for i in $(seq 2 64); do printf ',RFID'; done; echo
  yes ',,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,' | head -n 100000; } >commas.csv
yes 'a,b' | head -c "$sheet_100" >tiny-rows.csv
{ printf 'Name,Wi-Fi SSID\nbay,"'; head -c "$sheet_100" /dev/zero | tr '\0' 'x'; echo '"'; } >one-cell.csv
{ printf 'Name,'; head -c "$sheet_100" /dev/zero | tr '\0' 'x'; echo; } >one-header.csv
# Workbooks whose content unpacks to MIB MiB of blanks: past the limit, and just under it.
blank_workbook() {  # file MiB
    /usr/bin/python3 - "$@" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet')
    with z.open('content.xml', 'w', force_zip64=True) as part:
        part.write(b'<office:document-content>')
        for _ in range(int(sys.argv[2])):
            part.write(b' ' * (1 << 20))
EOF
}
blank_workbook bomb.ods 1024
blank_workbook blanks.ods 500
repeat_to $((MiB - 1)) unknown-keys.config 'Q:1'
{ printf 'Name,Wi-Fi SSID\nbay,"'; head -c $((500 * MiB)) /dev/zero | tr '\0' 'x'; echo '"'; } >cell-500.csv
{ printf 'Name,Wi-Fi SSID\nbay,"'; head -c $((60 * MiB)) /dev/zero | tr '\0' 'x'; echo '"'; } >cell-60.csv

echo "| input | exit code | peak RSS (MiB) | time (s) | CPU (s) |"
echo "|---|---|---|---|---|"
measure "--answers: 1 MiB of empty lines" --answers empty.answers --output out.config
measure "--answers: 1 MiB of lines that are not answers" --answers junk.answers --output out.config
measure "--answers: 1 MiB of a misspelt name" --answers unknown.answers --output out.config
measure "--answers: 1 MiB of one answer, repeated" --answers twice.answers --output out.config
measure "--answers: a 1 MiB SSID" --answers ssid.answers --output out.config
measure "--answers: /dev/zero" --answers /dev/zero --output out.config
measure "--check: 1 MiB of RFID:1 lines" --check rfid.config
measure "--check: 1 MiB of empty lines" --check empty.config
measure "--check: 1 MiB of lines that are no settings" --check junk.config
measure "--check: a 1 MiB unknown key" --check longkey.config
measure "--check: /dev/zero" --check /dev/zero
measure "--check: 1 MiB of short unknown keys" --check unknown-keys.config
measure "--fleet: 100,000 chargers ($(du -h depot.csv | cut -f1))" --fleet depot.csv --output depot
measure "--fleet: 100 MiB, 100,000 rows of 1 KiB cells" --fleet wide-cells.csv --output wide
measure "--fleet: 100,000 rows of 64 empty fields" --fleet commas.csv --output commas
measure "--fleet: $(du -m wide-62.csv | cut -f1) MiB, 100,000 rows of 620-byte cells" --fleet wide-62.csv --output wide
measure "--fleet: 100 MiB of 4-byte rows" --fleet tiny-rows.csv --output tiny
measure "--fleet: 100 MiB in one cell" --fleet one-cell.csv --output cell
measure "--fleet: 100 MiB column name" --fleet one-header.csv --output header
measure "--to-fleet: 100,000 chargers to .xlsx" --to-fleet depot --output depot.xlsx
measure "--fleet: 100,000 chargers from .xlsx ($(du -h depot.xlsx | cut -f1))" --fleet depot.xlsx --output depot-xlsx
measure "--fleet: .ods of $(du -h bomb.ods | cut -f1) unpacking to 1 GiB" --fleet bomb.ods --output bomb
measure "--fleet: .ods unpacking to 500 MiB of blanks" --fleet blanks.ods --output blanks
measure "--fleet: a 500 MiB cell" --fleet cell-500.csv --output cell
measure "--fleet: a 60 MiB cell" --fleet cell-60.csv --output cell
measure "--fleet: /dev/zero" --fleet /dev/zero --output zero
measure_pipe "--fleet: an endless pipe" 'bay,No' --fleet - --output pipe
measure "--to-fleet: 100,000 chargers" --to-fleet depot --output depot-again.csv
