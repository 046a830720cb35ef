#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine and starts the game in a window.
#   ./play.sh [game options, e.g. --fullscreen or --scale 3]
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qel_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
set +e
cmake --build build -j"$(nproc)" --target game gamedata qeltool 2>&1 | qel_build_progress 3
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] && [ -x build/game ] || { echo "error: the build failed" >&2; exit 1; }
dir=$(qel_game_dir)
mkdir -p "$dir"
# Writes the default data when missing or older than the tool; leaves the save files alone.
if [ -x build/gamedata ]; then
    build/gamedata "$dir"
fi
exec build/game --data-dir "$dir" --save-dir "$(qel_save_dir)" "$@"
