#!/usr/bin/env bash
# The product's folders are layers: each includes only from itself and the
# folders below it, always naming the folder from the top of the tree, never
# through "../". System calls are made only in platform/ and storage/: no
# other folder includes the system's own headers (<unistd.h>, <fcntl.h>,
# <sys/...>, ...), but the program's entry point (app/main.cpp), which finds
# and loads the program's parts before any library of it is loaded. Prints
# every include that breaks this; non-zero if any does.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(platform core storage sheets cli app)   # bottom to top
status=0
for ((level = 0; level < ${#layers[@]}; level++)); do
    folder=${layers[level]}
    allowed=("${layers[@]:0:level+1}")
    while IFS= read -r line; do
        file=${line%%:*}
        included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
        if [[ $included == *../* ]]; then
            echo "$line: includes through ../"
            status=1
            continue
        fi
        [[ $included == */* ]] || continue   # beside the includer (or generated)
        top=${included%%/*}
        ok=0
        for layer in "${allowed[@]}"; do [[ $top == "$layer" ]] && ok=1; done
        if ((!ok)); then
            echo "$line: $folder/ may include only from ${allowed[*]}"
            status=1
        fi
    done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder"/*.cpp "$folder"/*.h)
done
system_headers='(unistd|fcntl|dirent|dlfcn|poll|termios|pwd|grp|spawn|elf|sys/[^>]*|linux/[^>]*|asm/[^>]*)\.h'
for folder in "${layers[@]}"; do
    [[ $folder == platform || $folder == storage ]] && continue
    while IFS= read -r line; do
        [[ ${line%%:*} == app/main.cpp ]] && continue
        echo "$line: only platform/ and storage/ make system calls"
        status=1
    done < <(grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<$system_headers>" "$folder"/*.cpp "$folder"/*.h)
done
exit $status
