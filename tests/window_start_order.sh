#!/usr/bin/env bash
# The window part's code starts with what the window's start runs, as
# app/window_start.ld lists it. A function renamed or moved out of the part
# would leave its line placing nothing and the start mapping code it never
# runs, with no other sign: so every line of that list must have placed at
# least one function, as the part's link map (written beside the part) tells.
# Prints each line that placed nothing; non-zero if any did, or if the map is
# not of this script (a link without it).
# Usage: window_start_order.sh SCRIPT MAP
set -uo pipefail
script=$1 map=$2
[ -r "$map" ] || { echo "no link map at $map"; exit 1; }
listed=$(sed -n '/^ *\.text\.window_start *:/,/^ *}/p' "$script" | grep -c '^ *\*(')
awk -v listed="$listed" '
    function done_line() {
        if (line != "" && !placed) { print "places nothing: " line; bad = 1 }
    }
    /^\.text\.window_start/ { inside = 1; next }
    inside && /^[^ ]/ { inside = 0 }
    !inside { next }
    /^ \*\(/ { done_line(); line = substr($0, 2); placed = 0; lines++; next }
    /^ \.text/ {
        size = NF >= 3 ? $3 : ""
        if (NF < 3 && (getline next_line) > 0) { split(next_line, f, " "); size = f[2] }
        if (size != "0x0") placed = 1
    }
    END {
        done_line()
        if (lines != listed) {
            printf "the map holds %d lines of the window start list, the script %d\n", lines, listed
            bad = 1
        }
        exit bad
    }' "$map"
