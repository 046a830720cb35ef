#!/usr/bin/env bash
# qeltool against files whose directory entries all name one payload: a 1.1 MB animation set of
# 10000 units naming one 23000-frame unit, a 4.9 MB package of 37000 blocks naming one picture,
# a manifest building 100 blocks from one 4096 x 2048 PNG, and a contact sheet of 200 blocks
# naming one 1200 x 1500 picture. Each command runs under
# /usr/bin/time -v within an address-space cap; the table gives status, seconds, peak resident
# memory and the first line the tool said on stderr.
#
#   scripts/qeltool_bounds.sh [QELTOOL ...]     (default: build/qeltool; give two to compare)
# Environment: CAP_KB (default 4000000) caps each run's address space.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
tools=()
for t in "$@"; do tools+=("$(cd "$(dirname "$t")" && pwd)/$(basename "$t")"); done
[ ${#tools[@]} -gt 0 ] || tools=("$here/build/qeltool")
cap=${CAP_KB:-4000000}
craft="$here/tests/e2e/aliased_files.py"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

python3 "$craft" anim set.QAS 10000 23000 1000 64 64 772000
python3 "$craft" anim small.QAS 300 23000 1000 64 64 772000
python3 "$craft" pkg package.QPG 37000 1200 1500
python3 "$craft" pkg sheet.QPG 200 1200 1500
python3 "$craft" png band.png 4096 2048
mkdir manifest && cp band.png manifest/
{
    printf '{"kind": "pictures", "pictures": [\n'
    for i in $(seq 0 99); do
        printf '  {"name": "p%d", "type": "Color16", "width": 4096, "height": 2048, "mask": "0x0000", "file": "band.png"}%s\n' \
            "$i" "$([ "$i" -lt 99 ] && echo ,)"
    done
    printf ']}\n'
} >manifest/manifest.json
ls -l set.QAS small.QAS package.QPG sheet.QPG band.png | awk '{print "input", $5, $9}'

run() {  # tool label args...
    local tool=$1 label=$2
    shift 2
    rm -rf out out.QPG out.png
    ( ulimit -v "$cap"; /usr/bin/time -v "$tool" "$@" >/dev/null 2>err.txt )
    local status=$?
    # time -v appends its report to the tool's stderr.
    local secs rss said
    secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' err.txt)
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' err.txt)
    said=$(grep -m1 '^qeltool' err.txt | cut -c1-90)
    printf '%-14s status %3s  %9s s  %9s KB  %s\n' "$label" "$status" "$secs" "$rss" "${said:--}"
}

for tool in "${tools[@]}"; do
    echo "== $tool"
    run "$tool" "anim list" anim list set.QAS
    run "$tool" "anim extract" anim extract small.QAS out
    [ -f out/manifest.json ] && echo "               manifest $(stat -c %s out/manifest.json) bytes, $(ls out/*.png | wc -l) PNG"
    run "$tool" "pkg list" pkg list package.QPG
    run "$tool" "pkg extract" pkg extract package.QPG out
    [ -f out/manifest.json ] && echo "               manifest $(stat -c %s out/manifest.json) bytes, $(ls out/*.png | wc -l) PNG"
    run "$tool" "pkg build" pkg build manifest out.QPG
    [ -f out.QPG ] && echo "               package $(stat -c %s out.QPG) bytes"
    run "$tool" "sheet" sheet sheet.QPG out.png
done
