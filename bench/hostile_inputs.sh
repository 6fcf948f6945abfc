#!/usr/bin/env bash
# Peak memory and time of the command line on the largest inputs it accepts
# and on inputs that are hostile in size or shape, each made on the spot in a
# scratch folder (nothing is stored in the tree).
# Usage: bench/hostile_inputs.sh [path/to/oskel-wizard]   (default build/app/oskel-wizard)
# Prints a Markdown table: input, exit code, peak RSS (MiB), wall time (s), CPU time (s).
set -eu  # no pipefail: yes and tr end on a closed pipe
cd "$(dirname "$0")/.."
wizard=$(realpath "${1:-build/app/oskel-wizard}")
bench=$PWD/bench
tests=$PWD/tests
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
# The hostile workbooks whose bounds tst_cli_workbook_bounds asserts, and the
# cells at those bounds: each case of tests/hostile_workbooks.py, named by it.
mapfile -t hostile < <(/usr/bin/python3 "$tests/hostile_workbooks.py" --list)
hostile_file() {  # the case's index: its workbook, .xlsx or .ods as its name begins
    local name=${hostile[$1]}
    echo "hostile-$1.${name%%[: ]*}"
}
for i in "${!hostile[@]}"; do
    /usr/bin/python3 "$tests/hostile_workbooks.py" "${hostile[$i]}" "$(hostile_file "$i")"
done
repeat_to $((MiB - 1)) unknown-keys.config 'Q:1'
# The largest sheet every row of which is accepted: 100,000 chargers with
# every answer the longest route asks for, each text as long as the window
# allows or the 64 MiB of a sheet leave room for.
/usr/bin/python3 - largest.csv <<'EOF'
import sys
rows, most = 100000, 64 * 1024 * 1024
header = ["Name", "RFID", "Reset connector count", "Authentication mode", "Offline charge",
          "Max charging current(A)", "Max charging times(hrs)", "Network setting", "Wi-Fi IP mode",
          "Wi-Fi IP address", "Wi-Fi submask", "Wi-Fi gateway", "Wi-Fi security type", "Wi-Fi SSID",
          "Wi-Fi privacy", "Wi-Fi authentication", "Wi-Fi security key", "Wi-Fi idientity", "Wi-Fi phase1",
          "Wi-Fi phase2", "OCPP http security", "OCPP charge box ID", "OCPP charge point model",
          "OCPP server URL", "OCPP user ID", "OCPP time out(sec.)", "OCPP local list", "OCPP offline policy"]
def row(n, url):
    text = lambda lead: (lead + "%06d" % n).ljust(32, "x")
    return ["bay-%06d" % n, "Yes", "Yes", "OCPP backend", "Allowed", "32", "8", "Wi-Fi", "Static IP",
            "192.168.100.200", "255.255.255.000", "192.168.100.254", "WPA2", text("s"), "AES/TKIP", "WPA-EAP",
            text("k"), text("i"), text("p"), text("q"), "Https and json", text("b"), text("m"),
            ("wss://%06d." % n).ljust(url, "u"), text("d"), "99999", "Enable", "Accept local list only"]
head = ",".join(header) + "\n"
url = min(255, (most - len(head)) // rows - len(",".join(row(0, 0))) - 1)
with open(sys.argv[1], "w") as sheet:
    sheet.write(head)
    for n in range(rows):
        sheet.write(",".join(row(n, url)) + "\n")
EOF
# 620-byte cells, each a text of its own.
{ printf 'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n'
  seq 1 100000 | awk '{ pad = sprintf("%614s", ""); gsub(/ /, "x", pad); printf "bay-%d,No,Wi-Fi,DHCP,None,%06d%s\n", $1, $1, pad }'; } >wide-own.csv
# The same as a spreadsheet program saves them: as many rows as fit in 64 MiB unpacked.
for sheet in largest wide-own; do
    for kind in xlsx ods; do
        /usr/bin/python3 "$bench/workbook_of.py" $sheet.csv $sheet.$kind $((64 * MiB))
    done
done
rows_of() {  # workbook: its rows below the header
    /usr/bin/python3 - "$1" <<'EOF'
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
part = 'content.xml' if sys.argv[1].endswith('.ods') else 'xl/worksheets/sheet1.xml'
print(len(re.findall(rb'<(?:table:table-)?row[ >]', z.read(part))) - 1)
EOF
}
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
measure "--fleet: the largest valid sheet, 100,000 chargers of $(du -m largest.csv | cut -f1) MiB, each answer at its longest" --fleet largest.csv --output largest
for kind in xlsx ods; do
    measure "--fleet: the same as .$kind saved by a spreadsheet program, 64 MiB unpacked ($(rows_of largest.$kind) chargers)" \
        --fleet largest.$kind --output largest-$kind
    measure "--fleet: 620-byte cells, each its own text, as .$kind, 64 MiB unpacked ($(rows_of wide-own.$kind) rows)" \
        --fleet wide-own.$kind --output wide
done
measure "--fleet: 100 MiB of 4-byte rows" --fleet tiny-rows.csv --output tiny
measure "--fleet: 100 MiB in one cell" --fleet one-cell.csv --output cell
measure "--fleet: 100 MiB column name" --fleet one-header.csv --output header
measure "--to-fleet: 100,000 chargers to .xlsx" --to-fleet depot --output depot.xlsx
measure "--fleet: 100,000 chargers from .xlsx ($(du -h depot.xlsx | cut -f1))" --fleet depot.xlsx --output depot-xlsx
measure "--to-fleet: 100,000 chargers to .ods" --to-fleet depot --output depot.ods
measure "--fleet: 100,000 chargers from .ods ($(du -h depot.ods | cut -f1))" --fleet depot.ods --output depot-ods
measure "--fleet: .ods of $(du -h bomb.ods | cut -f1) unpacking to 1 GiB" --fleet bomb.ods --output bomb
measure "--fleet: .ods unpacking to 500 MiB of blanks" --fleet blanks.ods --output blanks
for i in "${!hostile[@]}"; do
    measure "--fleet: ${hostile[$i]} ($(du -h "$(hostile_file "$i")" | cut -f1))" --fleet "$(hostile_file "$i")" --output hostile
done
measure "--fleet: a 500 MiB cell" --fleet cell-500.csv --output cell
measure "--fleet: a 60 MiB cell" --fleet cell-60.csv --output cell
measure "--fleet: /dev/zero" --fleet /dev/zero --output zero
measure_pipe "--fleet: an endless pipe (its header refused)" 'bay,No' --fleet - --output pipe
measure_pipe "--fleet: an endless pipe of one row over and over" 'Name' --fleet - --output pipe
measure "--to-fleet: 100,000 chargers" --to-fleet depot --output depot-again.csv
measure "--to-fleet: the largest valid sheet's 100,000 chargers (27 answers each), to CSV" \
    --to-fleet largest --output largest-again.csv
for kind in xlsx ods; do
    measure "--to-fleet: the same to .$kind" --to-fleet largest --output largest-again.$kind
done
