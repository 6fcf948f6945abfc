#!/usr/bin/env bash
# A sheet built by hand, not by --to-fleet: what a spreadsheet program makes
# of typed values cannot reach a charger's file. Each value a spreadsheet
# likes to change ("007", "0042", "=1+1", a 16-digit key, "1e5",
# "+4915112345678", a date, a time, TRUE; in a German locale "1,5" and
# "010.000.000.001") is typed into a CSV of one charger, which LibreOffice
# (its default CSV import; for German, the import's language set to German)
# and Gnumeric's ssconvert (for German, in a de_DE.UTF-8 locale generated
# here) open and save as .xlsx and .ods. --fleet on each workbook either
# refuses it, naming the sheet and the cell, and writes nothing, or writes
# the same depot as the CSV, byte for byte. A whole number in a number
# answer is taken. Workbooks made by a script (openpyxl) with number, date,
# boolean and formula cells, several sheets, a hidden row and merged cells
# are refused with their cells, also after LibreOffice saves them as .ods;
# --sheet picks the chargers' sheet.
#
# Usage: sheet_cell_types.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
python=/usr/bin/python3
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v soffice >/dev/null || fail "soffice is not installed (./test installs libreoffice-calc-nogui)"
command -v ssconvert >/dev/null || fail "ssconvert is not installed (./test installs gnumeric)"
"$python" -c 'import openpyxl' 2>/dev/null || fail "openpyxl is not installed (./test installs python3-openpyxl)"
[ -e /usr/share/i18n/locales/de_DE ] || fail "the de_DE locale's source is not installed (./test installs locales)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

# A German locale of our own: a fresh Debian has none generated.
mkdir locales
localedef -i de_DE -f UTF-8 locales/de_DE.UTF-8 2>localedef.log || fail "localedef: $(cat localedef.log)"

header='Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,Wi-Fi privacy,Wi-Fi authentication,Wi-Fi security key,Max charging current(A),Wi-Fi IP address,Wi-Fi submask,Wi-Fi gateway'
# One charger per case: the cell typed, whether every program must refuse it
# (refused), take it (taken) or may do either (either), and its row.
english=$(cat <<'EOF'
A2 refused 007,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,pass phrase,,,,
F2 refused bay,No,Wi-Fi,DHCP,WPA2,0042,AES,WPA-PSK,pass phrase,,,,
I2 refused bay,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,=1+1,,,,
I2 refused bay,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,1234567890123456,,,,
I2 refused bay,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,12345678901234567890123456,,,,
F2 refused bay,No,Wi-Fi,DHCP,WPA2,2024-01-05,AES,WPA-PSK,pass phrase,,,,
F2 either bay,No,Wi-Fi,DHCP,WPA2,12:30,AES,WPA-PSK,pass phrase,,,,
F2 refused bay,No,Wi-Fi,DHCP,WPA2,1e5,AES,WPA-PSK,pass phrase,,,,
F2 refused bay,No,Wi-Fi,DHCP,WPA2,+4915112345678,AES,WPA-PSK,pass phrase,,,,
F2 either bay,No,Wi-Fi,DHCP,WPA2,TRUE,AES,WPA-PSK,pass phrase,,,,
K2 either bay,No,Wi-Fi,Static IP,WPA2,net,AES,WPA-PSK,pass phrase,,010.000.000.001,255.255.255.0,10.0.0.254
J2 taken bay,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,pass phrase,16,,,
EOF
)
german=$(cat <<'EOF'
F2 refused bay,No,Wi-Fi,DHCP,WPA2,"1,5",AES,WPA-PSK,pass phrase,,,,
K2 refused bay,No,Wi-Fi,Static IP,WPA2,net,AES,WPA-PSK,pass phrase,,010.000.000.001,255.255.255.0,10.0.0.254
J2 taken bay,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,pass phrase,16,,,
EOF
)

# The cases as CSV files, each with the depot this program makes of it.
make_cases() {  # folder, cases
    mkdir -p "$1"
    local n=0 cell verdict row
    while read -r cell verdict row; do
        n=$((n + 1))
        printf '%s\n%s\n' "$header" "$row" >"$1/c$n.csv"
        printf '%s %s\n' "$cell" "$verdict" >"$1/c$n.expected"
        "$wizard" --fleet "$1/c$n.csv" --output "$1/c$n.depot" >/dev/null || fail "--fleet refused $1/c$n.csv"
    done <<<"$2"
}
make_cases en "$english"
make_cases de "$german"

office() {
    soffice -env:UserInstallation="file://$scratch/profile" --headless --norestore "$@" >office.log 2>&1 \
        || fail "soffice $*: $(cat office.log)"
}
for kind in xlsx ods; do
    office --convert-to "$kind" --outdir en/libreoffice en/c*.csv
    office --infilter="CSV:44,34,76,1,,1031" --convert-to "$kind" --outdir de/libreoffice de/c*.csv
    for csv in en/c*.csv de/c*.csv; do
        mkdir -p "${csv%/*}/gnumeric"
        out="${csv%/*}/gnumeric/$(basename "${csv%.csv}").$kind"
        if [[ $csv == de/* ]]; then
            LOCPATH="$scratch/locales" LC_ALL=de_DE.UTF-8 ssconvert "$csv" "$out" >ssconvert.log 2>&1
        else
            LC_ALL=C.UTF-8 ssconvert "$csv" "$out" >ssconvert.log 2>&1
        fi
        [ -s "$out" ] || fail "ssconvert did not write $out: $(cat ssconvert.log)"
    done
done

# Every workbook: refused with its cell named and nothing written, or the
# CSV's depot byte for byte.
refusals=0
for book in {en,de}/{libreoffice,gnumeric}/c*.{xlsx,ods}; do
    [ -s "$book" ] || fail "$book was not written: $(cat office.log)"
    folder=${book%%/*}
    case=$(basename "${book%.*}")
    read -r cell verdict <"$folder/$case.expected"
    rm -rf out
    "$wizard" --fleet "$book" --output out >/dev/null 2>errors.txt
    status=$?
    if [ $status -eq 0 ]; then
        [ "$verdict" != refused ] || fail "$book ($cell) was taken: $(cat "$folder/$case.csv")"
        diff -r "$folder/$case.depot" out >/dev/null || fail "$book ($cell) changed the charger's file"
        continue
    fi
    [ $status -eq 1 ] || fail "--fleet $book: exit code $status: $(cat errors.txt)"
    [ "$verdict" != taken ] || fail "$book ($cell) was refused: $(cat errors.txt)"
    [ ! -e out ] || fail "--fleet $book refused it and wrote files"
    grep -Eq "^$book: row 2 \\([^)]*\\), sheet \"[^\"]+\" cell $cell \"[^\"]+\"( = \"[^\"]*\")?: an? [a-z]+ cell: " errors.txt \
        || fail "--fleet $book did not name cell $cell: $(cat errors.txt)"
    [ "$(wc -l <errors.txt)" -eq 2 ] || fail "--fleet $book said more than its cell: $(cat errors.txt)"
    refusals=$((refusals + 1))
done
[ $refusals -ge 40 ] || fail "only $refusals workbooks were refused"

# Workbooks made by a script: cells of every type, sheets, a hidden row,
# merged cells.
"$python" - <<'EOF' || fail "openpyxl could not write the workbooks"
import datetime, openpyxl
header = ["Name", "RFID", "Network setting", "Wi-Fi IP mode", "Wi-Fi security type", "Wi-Fi SSID",
          "Wi-Fi privacy", "Wi-Fi authentication", "Wi-Fi security key", "Max charging current(A)"]
def row(name, ssid="net", key="pass phrase", current=None):
    return [name, "No", "Wi-Fi", "DHCP", "WPA2", ssid, "AES", "WPA-PSK", key, current]

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Chargers"
for r in [header, row("bay-1", ssid=42), row("bay-2", key=12345678901234567890),
          row("bay-3", ssid=datetime.datetime(2024, 1, 5, 12, 30)), row("bay-4", ssid=True),
          row("bay-5", key="=1+1"), row("bay-6", current=16.5), row("bay-7", current=16)]:
    sheet.append(r)
book.save("types.xlsx")

book = openpyxl.Workbook()
book.active.title = "Notes"
book.active.append(["not a charger"])
sheet = book.create_sheet("Chargers")
for r in [header, row("bay-1"), row("bay-2", current=16)]:
    sheet.append(r)
book.save("sheets.xlsx")

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Chargers"
for r in [header, row("bay-1"), row("bay-2"), row("bay-3")]:
    sheet.append(r)
sheet.row_dimensions[3].hidden = True
sheet.merge_cells("J4:K4")
book.save("hidden.xlsx")
EOF
printf '%s\n%s\n%s\n' "${header%,Wi-Fi IP address*}" 'bay-1,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,pass phrase,' \
    'bay-2,No,Wi-Fi,DHCP,WPA2,net,AES,WPA-PSK,pass phrase,16' >sheets.csv
"$wizard" --fleet sheets.csv --output sheets-depot >/dev/null || fail "--fleet refused sheets.csv"
office --convert-to ods types.xlsx sheets.xlsx hidden.xlsx

expect_refused() {  # book, --fleet's arguments after the book, then each line expected
    local book=$1 arguments=$2
    shift 2
    rm -rf out
    # shellcheck disable=SC2086
    "$wizard" --fleet "$book" $arguments --output out >/dev/null 2>errors.txt
    status=$?
    [ $status -eq 1 ] || fail "--fleet $book: exit code $status: $(cat errors.txt)"
    [ ! -e out ] || fail "--fleet $book refused it and wrote files"
    printf '%s\n' "$@" "oskel-wizard: $([ $# -gt 1 ] && echo "$# of 7 rows refused; ")nothing written" >expected.txt
    diff expected.txt errors.txt >/dev/null || fail "--fleet $book: $(diff expected.txt errors.txt)"
}
number='a number cell: the spreadsheet may have changed what was typed, e.g. 0042 → 42; format the column as Text and type it again'
formula="a formula cell: a charger's file takes what is typed, not what a formula makes of it; type the value itself, in a column formatted as Text"
for book in types.xlsx types.ods; do
    # A long number, a date and a time as each format stores them; LibreOffice
    # makes a boolean from .xlsx the formula =TRUE().
    boolean="a boolean cell: the spreadsheet took what was typed for TRUE or FALSE; format the column as Text and type it again"
    if [ "$book" = types.xlsx ]; then
        long=1.234567890123457e+19 when=45296.52083333334 truth=TRUE
    else
        long=1.23456789012346E+019 when=2024-01-05T12:30:00 truth=1 boolean=$formula
    fi
    expect_refused "$book" "" \
        "$book: row 2 (bay-1), sheet \"Chargers\" cell F2 \"Wi-Fi SSID\" = \"42\": $number" \
        "$book: row 3 (bay-2), sheet \"Chargers\" cell I3 \"Wi-Fi security key\" = \"$long\": $number" \
        "$book: row 4 (bay-3), sheet \"Chargers\" cell F4 \"Wi-Fi SSID\" = \"$when\": a date cell: the spreadsheet holds a date as a count of days, e.g. 2024-01-05 as 45296; format the column as Text and type it again" \
        "$book: row 5 (bay-4), sheet \"Chargers\" cell F5 \"Wi-Fi SSID\" = \"$truth\": $boolean" \
        "$book: row 6 (bay-5), sheet \"Chargers\" cell I6 \"Wi-Fi security key\"$([ "$book" = types.ods ] && echo ' = "2"'): $formula" \
        "$book: row 7 (bay-6), sheet \"Chargers\" cell J7 \"Max charging current(A)\" = \"16.5\": a number cell that holds no whole number of at most 15 digits; type the number again"
done
for book in sheets.xlsx sheets.ods; do
    expect_refused "$book" "" \
        "$book: the workbook has 2 sheets that hold cells: \"Notes\", \"Chargers\"; choose the chargers' sheet with --sheet NAME"
    rm -rf out
    "$wizard" --fleet "$book" --sheet Chargers --output out >/dev/null 2>errors.txt \
        || fail "--fleet $book --sheet Chargers refused it: $(cat errors.txt)"
    diff -r sheets-depot out >/dev/null || fail "--fleet $book --sheet Chargers changed the chargers' files"
done
for book in hidden.xlsx hidden.ods; do
    expect_refused "$book" "" \
        "$book: sheet \"Chargers\" has row 3 hidden; cells J4:K4 merged: a hidden row or column would be written unseen, and a merged cell shows its value across cells that hold none; show every row and column, unmerge the cells and save the sheet again"
done

echo "PASS: $refusals workbooks re-saved by LibreOffice and Gnumeric refused with their cells, the rest give the depot back; openpyxl's cells, sheets, hidden rows and merged cells refused"
