#!/usr/bin/env bash
# Every header libqel-dev installs compiles alone with -std=c++20 from the installed tree only, and
# pulls in no platform header (SDL, FreeType, fontconfig, libpng, libav*, espeak, iconv).
# Usage: tests/install/headers.sh PREFIX
set -euo pipefail
include=$(cd "$1/include" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
headers=$(cd "$include" && find qel -name '*.h' | sort)
[ -n "$headers" ] || { echo "FAIL: no header installed under include/qel" >&2; exit 1; }
[ -f "$include/qel/core/QelExport.h" ] || { echo "FAIL: the export header is not installed" >&2; exit 1; }
check_one() {
    local header=$1 include=$2 work=$3 deps
    deps="$work/$(echo "$header" | tr / _).d"
    if ! printf '#include <%s>\n' "$header" | ${CXX:-c++} -std=c++20 -fsyntax-only -MD -MF "$deps" \
            -I"$include" -x c++ - 2>"$deps.err"; then
        echo "FAIL: $header does not compile alone:"; cat "$deps.err"; return 1
    fi
    if grep -Eo '[^ ]*(SDL|ft2build|freetype|fontconfig|/png\.h|pngconf|libav|libsw|espeak|emscripten|/iconv\.h)[^ ]*' "$deps"; then
        echo "FAIL: $header pulls in the platform headers above"; return 1
    fi
}
export -f check_one
echo "$headers" | xargs -P 4 -I{} bash -c 'check_one "$@"' _ {} "$include" "$work"
echo "$(echo "$headers" | wc -l) installed headers compile alone, none pulls in a platform header"
