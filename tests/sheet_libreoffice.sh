#!/usr/bin/env bash
# A real spreadsheet program cannot change the fleet's values. A depot whose
# values a spreadsheet likes to turn into numbers or formulas ("007", "0042",
# "1.50", "1e5", "=1+1", "+4915112345678", "060", 20- and 26-digit keys) goes through
# --to-fleet as .xlsx; LibreOffice opens that workbook and saves it as .xlsx
# and as .ods, and --fleet turns both back into the same depot, byte for byte.
# An independent reader (openpyxl; Python's XML parser for .ods) sees every
# cell as a string. The same depot as CSV, opened and saved by LibreOffice,
# comes back damaged, and --fleet refuses it instead of writing it. Gnumeric
# (ssconvert) does the same: its workbooks come back, its CSV is refused.
# Typed into in LibreOffice (through its Python bridge, libreoffice_typing.py),
# new columns and rows included, a workbook keeps what is typed.
#
# Usage: sheet_libreoffice.sh PATH/TO/oskel-wizard
set -uo pipefail
wizard=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
python=/usr/bin/python3
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v soffice >/dev/null || fail "soffice is not installed (./test installs libreoffice-calc-nogui)"
command -v ssconvert >/dev/null || fail "ssconvert is not installed (./test installs gnumeric)"
"$python" -c 'import openpyxl' 2>/dev/null || fail "openpyxl is not installed (./test installs python3-openpyxl)"
"$python" -c 'import uno' 2>/dev/null || fail "LibreOffice's Python bridge is not installed (./test installs python3-uno)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

# The depot, made from a CSV that this program reads as written.
cat >given.csv <<'EOF'
Name,RFID,Authentication mode,Offline charge,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,Wi-Fi privacy,Wi-Fi authentication,Wi-Fi security key,3G network operator,3G APN,VPN server IP,VPN name,VPN password,VPN PSK,OCPP http security,OCPP charge box ID,OCPP charge point model,OCPP server URL,OCPP user ID,OCPP time out(sec.),OCPP local list,OCPP offline policy
007,No,OCPP backend,Allowed,Wi-Fi,DHCP,WPA2,0042,AES,WPA-PSK,12345678901234567890,,,,,,,Http and json,12345678901234567890123456,=1+1,ws://cs.example,+4915112345678,060,Disable,Accept all
1.50,No,OCPP backend,Denied,3G,,,,,,,+4915112345678,1e5,10.0.0.1,@vpn,0042,-5,Https and json,000123,"""  two  blanks """,wss://cs.example,1.50,0,Disable,Accept all
EOF
"$wizard" --fleet given.csv --output depot >/dev/null || fail "the depot could not be made"
"$wizard" --to-fleet depot --output sheet.xlsx >/dev/null || fail "--to-fleet to .xlsx failed"
"$wizard" --to-fleet depot --output sheet.csv >/dev/null 2>warning.txt || fail "--to-fleet to .csv failed"
grep -q 'write it as .xlsx' warning.txt || fail "--to-fleet to .csv did not warn: $(cat warning.txt)"

# LibreOffice opens the workbook and saves it; and opens the CSV and saves it.
office() {
    soffice -env:UserInstallation="file://$scratch/profile" --headless --norestore "$@" >office.log 2>&1 \
        || fail "soffice $*: $(cat office.log)"
}
office --convert-to xlsx --outdir saved sheet.xlsx
office --convert-to ods --outdir saved sheet.xlsx
office --convert-to csv --outdir saved sheet.csv
for file in saved/sheet.xlsx saved/sheet.ods saved/sheet.csv; do
    [ -s "$file" ] || fail "LibreOffice did not write $file: $(cat office.log)"
done

# Every cell is a string: as written, and as LibreOffice saved it.
"$python" - sheet.xlsx saved/sheet.xlsx saved/sheet.ods <<'EOF' || fail "a cell is not a string"
import sys, zipfile, xml.etree.ElementTree as tree
import openpyxl
for path in sys.argv[1:3]:
    sheet = openpyxl.load_workbook(path).worksheets[0]
    cells = [cell for row in sheet.iter_rows() for cell in row if cell.value is not None]
    assert len(cells) > 40, (path, len(cells))
    others = [(c.coordinate, c.value, c.data_type) for c in cells if c.data_type != 's']
    assert not others, (path, others)
    print(path, len(cells), "cells, every one a string")
office = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'
table = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
content = tree.fromstring(zipfile.ZipFile(sys.argv[3]).read('content.xml'))
cells = [c for c in content.iter(table + 'table-cell') if len(c)]
others = [c.attrib for c in cells if c.get(office + 'value-type') != 'string']
assert len(cells) > 40 and not others, (len(cells), others)
print(sys.argv[3], len(cells), "cells, every one a string")
EOF

# Both workbooks give the depot back, byte for byte.
for file in saved/sheet.xlsx saved/sheet.ods; do
    "$wizard" --fleet "$file" --output "back-${file##*.}" >/dev/null || fail "--fleet $file refused it"
    diff -r depot "back-${file##*.}" || fail "--fleet $file did not give the depot back"
done

# LibreOffice's CSV lost digits; --fleet refuses it and writes nothing.
grep -q 'E+0' saved/sheet.csv || fail "LibreOffice's CSV kept the long numbers: $(cat saved/sheet.csv)"
"$wizard" --fleet saved/sheet.csv --output back-csv 2>refused.txt
status=$?
[ $status -eq 1 ] || fail "--fleet took LibreOffice's CSV (exit code $status): $(cat refused.txt)"
grep -q 'a number in E notation' refused.txt || fail "--fleet did not name the damage: $(cat refused.txt)"
[ ! -e back-csv ] || fail "--fleet wrote files from LibreOffice's CSV"

# Gnumeric re-saves both workbooks, and they still give the depot back. Its
# CSV in the raw form writes the long numbers with a small e and all their
# digits ("1.234567890123456789e+19"): refused as well.
gnumeric() { HOME="$scratch" ssconvert "$@" >gnumeric.log 2>&1 || fail "ssconvert $*: $(cat gnumeric.log)"; }
mkdir gnumeric
gnumeric sheet.xlsx gnumeric/sheet.xlsx
gnumeric sheet.xlsx gnumeric/sheet.ods
gnumeric -T Gnumeric_stf:stf_assistant -O 'format=raw' sheet.csv gnumeric/sheet.csv
for file in gnumeric/sheet.xlsx gnumeric/sheet.ods; do
    "$wizard" --fleet "$file" --output "gnumeric-back-${file##*.}" >/dev/null || fail "--fleet $file refused it"
    diff -r depot "gnumeric-back-${file##*.}" || fail "--fleet $file did not give the depot back"
done
grep -q '[0-9]e+[0-9]' gnumeric/sheet.csv || fail "Gnumeric's CSV has no small e: $(cat gnumeric/sheet.csv)"
"$wizard" --fleet gnumeric/sheet.csv --output gnumeric-back-csv 2>refused.txt
status=$?
[ $status -eq 1 ] || fail "--fleet took Gnumeric's CSV (exit code $status): $(cat refused.txt)"
grep -q 'e+[0-9]*": a number in E notation.*type it again' refused.txt || fail "--fleet did not name the damage: $(cat refused.txt)"
[ ! -e gnumeric-back-csv ] || fail "--fleet wrote files from Gnumeric's CSV"

# A user edits the workbook in LibreOffice, typing as at the keyboard: 007
# goes to WEP with a key in a new column, and a new row adds a charger whose
# name, SSID and key a spreadsheet would take for numbers. Every column of
# the sheet, those added included, is text, so the typed values stay as
# typed: saved as .xlsx and as .ods, both give the depot these edits mean.
cat >intended.csv <<'EOF'
Name,RFID,Authentication mode,Offline charge,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,Wi-Fi privacy,Wi-Fi authentication,Wi-Fi security key,3G network operator,3G APN,VPN server IP,VPN name,VPN password,VPN PSK,OCPP http security,OCPP charge box ID,OCPP charge point model,OCPP server URL,OCPP user ID,OCPP time out(sec.),OCPP local list,OCPP offline policy,WEP key
007,No,OCPP backend,Allowed,Wi-Fi,DHCP,WEP,0042,AES,WPA-PSK,12345678901234567890,,,,,,,Http and json,12345678901234567890123456,=1+1,ws://cs.example,+4915112345678,060,Disable,Accept all,0123456789
1.50,No,OCPP backend,Denied,3G,,,,,,,+4915112345678,1e5,10.0.0.1,@vpn,0042,-5,Https and json,000123,"""  two  blanks """,wss://cs.example,1.50,0,Disable,Accept all,
0099,No,,,Wi-Fi,DHCP,WEP,1.50,,,,,,,,,,,,,,,,,,0000000001
EOF
"$wizard" --fleet intended.csv --output intended >/dev/null || fail "the edited depot could not be made"
"$wizard" --to-fleet depot --output sheet.ods >/dev/null || fail "--to-fleet to .ods failed"
typings=("007|Wi-Fi security type|WEP" "007|WEP key|0123456789" "+|Name|0099"
         "0099|AC charger with RFID reader|No" "0099|Network setting|Wi-Fi" "0099|Wi-Fi IP mode|DHCP"
         "0099|Wi-Fi security type|WEP" "0099|Wi-Fi SSID|1.50" "0099|WEP key|0000000001")
mkdir typed
for sheet in sheet.xlsx sheet.ods; do
    "$python" "$here/libreoffice_typing.py" "$scratch/profile" "$sheet" "typed/${sheet%.*}-${sheet##*.}.xlsx" \
        "typed/${sheet%.*}-${sheet##*.}.ods" -- "${typings[@]}" >typing.log 2>&1 \
        || fail "LibreOffice could not type into $sheet: $(cat typing.log)"
done
for file in typed/*; do
    back="typed-back-$(basename "$file")"
    "$wizard" --fleet "$file" --output "$back" >fleet.log 2>&1 || fail "--fleet refused $file: $(cat fleet.log)"
    diff -r intended "$back" || fail "$file, typed into in LibreOffice, did not keep the values as typed"
done

echo "PASS: LibreOffice's and Gnumeric's .xlsx and .ods give the depot back, also typed into; their CSV is refused"
