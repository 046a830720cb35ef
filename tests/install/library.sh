#!/usr/bin/env bash
# The library as a developer gets it, from the build alone: libqel1's and libqel-dev's files are
# installed into a scratch prefix, every installed header compiles alone, and a program written
# outside the tree builds against them (pkg-config and find_package) and runs headless.
# Usage: tests/install/library.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for component in runtime dev; do
    cmake --install "$build" --component "$component" --prefix "$work/prefix" >/dev/null
done
"$here/headers.sh" "$work/prefix"
"$here/consumer/build_and_run.sh" "$work/prefix" "$work/shots"
"$here/../../examples/build_installed.sh" "$work/prefix"
