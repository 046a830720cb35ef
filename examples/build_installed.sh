#!/usr/bin/env bash
# Builds the examples as a project of their own against the QEL installed under PREFIX
# (find_package(QEL 1) through CMAKE_PREFIX_PATH), then checks their shots.
# Usage: examples/build_installed.sh PREFIX
set -euo pipefail
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$here" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_BUILD_RPATH="$(ls -d "$prefix"/lib/*-linux-gnu 2>/dev/null | head -n 1 || echo "$prefix/lib")" \
      >"$work.cmake.log" 2>&1 || { cat "$work.cmake.log"; rm -f "$work.cmake.log"; echo "FAIL: find_package(QEL 1) failed" >&2; exit 1; }
rm -f "$work.cmake.log"
cmake --build "$work" -j"${QEL_EXAMPLE_JOBS:-2}" >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: the examples do not build against $prefix" >&2; exit 1; }
readelf -d "$work/moving_sprite" | grep -q 'NEEDED.*\[libqel\.so\.1\]' || { echo "FAIL: the examples do not need libqel.so.1" >&2; exit 1; }
"$here/check_shots.sh" "$work"
echo "the four examples built against $prefix and shot their reference pictures"
