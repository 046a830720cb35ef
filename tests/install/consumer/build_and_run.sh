#!/usr/bin/env bash
# Builds the consumer program against the QEL installed under PREFIX, once with
# `pkg-config --cflags --libs qel` and once with find_package(QEL), runs each headless and keeps
# its shot in OUT_DIR; the two shots must be the same picture.
# Usage: tests/install/consumer/build_and_run.sh PREFIX OUT_DIR
set -euo pipefail
prefix=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The library directory the installed qel.pc names (lib/, or lib/<triplet>/ on a multiarch system).
pc=$(ls "$prefix"/lib/pkgconfig/qel.pc "$prefix"/lib/*/pkgconfig/qel.pc 2>/dev/null | head -n 1 || true)
[ -n "$pc" ] || fail "no qel.pc under $prefix"
export PKG_CONFIG_PATH="$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
cp "$here/main.cpp" "$here/CMakeLists.txt" "$work/"

flags=$(pkg-config --cflags --libs qel) || fail "pkg-config does not find qel"
echo "pkg-config --cflags --libs qel: $flags"
libdir=$(pkg-config --variable=libdir qel)
# shellcheck disable=SC2086
${CXX:-c++} -std=c++20 -O1 -o "$work/moving_square_pc" "$work/main.cpp" $flags -Wl,-rpath,"$libdir" \
    || fail "the pkg-config build failed"
"$work/moving_square_pc" "$out/pkg-config.png" || fail "the pkg-config build's run failed"

cmake -S "$work" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >"$work/cmake.log" 2>&1 \
    || { cat "$work/cmake.log"; fail "find_package(QEL 1) failed"; }
cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the CMake build failed"; }
"$work/build/moving_square" "$out/find_package.png" || fail "the find_package build's run failed"
readelf -d "$work/build/moving_square" | grep -q 'NEEDED.*\[libqel\.so\.1\]' || fail "the program does not need libqel.so.1"

cmp -s "$out/pkg-config.png" "$out/find_package.png" || fail "the two builds' shots differ"
echo "both builds ran headless and shot the same frame: $(file -b "$out/find_package.png")"
