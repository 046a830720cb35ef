#!/usr/bin/env bash
# The browser build's stage (slow; test.sh runs it with QEL_RUN_SLOW_STAGES=1): builds the site
# with web.sh, drives it in headless Chromium from the start menu to a new game's main screen,
# compares that frame with the native headless run's shot of the same ticks (identical bytes of
# the same PNG writer over the same pixels), then reloads the page and resumes the autosave
# written before the reload.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
./web.sh --build-only
# The native game the page is compared with (test.sh has built it already; alone, this builds it).
cmake --build build -j"$(nproc)" --target game >/dev/null
. scripts/web_deps.sh
driver_dir="$QEL_WEB_CACHE/driver"
puppeteer_version=26.1.0
if [ ! -d "$driver_dir/node_modules/puppeteer-core" ]; then
    echo "Installing puppeteer-core $puppeteer_version into $driver_dir"
    mkdir -p "$driver_dir"
    npm install --no-audit --no-fund --silent --prefix "$driver_dir" "puppeteer-core@$puppeteer_version" >/dev/null
fi
command -v chromium >/dev/null || qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium

out=$(mktemp -d)
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$out"; }
trap cleanup EXIT
port=$((20000 + RANDOM % 20000))
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site >"$out/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
fail() { echo "stage_web: FAILED: $*" >&2; exit 1; }

# The native run's slot 3, for the page's upload control.
mkdir -p "$out/native/saves"
printf '3 lclick 300 200\n6 lclick 60 270\n20 lclick 300 200\n30 lclick 379 46\n' >"$out/native/save.txt"
for t in 92 94 96 98 100 102 104 106 108 110; do echo "$t lclick 200 100"; done >>"$out/native/save.txt"
printf '124 lclick 560 360\n128 lclick 490 283\n132 lclick 500 270\n137 lclick 200 100\n140 quit\n' >>"$out/native/save.txt"
SDL_AUDIODRIVER=dummy build/game --headless --seed 1 --data-dir build-web/gamedir --save-dir "$out/native/saves" \
    --script "$out/native/save.txt" >/dev/null 2>&1 && [ -f "$out/native/saves/rui03.sav" ] || fail "the native run saved nothing"

QEL_UPLOAD="$out/native/saves/rui03.sav" NODE_PATH="$driver_dir/node_modules" node tests/web/drive_page.js "http://127.0.0.1:$port/?seed=1&trace&mute" \
    tests/web/new_game.script "$out/web" --reload-then tests/web/resume_after_reload.script >"$out/trace.txt" 2>&1 ||
    { cat "$out/trace.txt" >&2; fail "the page could not be driven"; }
grep '^first frame' "$out/trace.txt" | sed 's/^/stage_web: /'

# The native headless run of the same events.
sed "s|shot |shot $out/native/|" tests/web/new_game.script >"$out/native/new_game.txt"
SDL_AUDIODRIVER=dummy build/game --headless --seed 1 --data-dir build-web/gamedir --save-dir "$out/native/saves" \
    --script "$out/native/new_game.txt" >/dev/null 2>&1 || fail "the native run failed"
cmp -s "$out/native/main.png" "$out/web/main.png" ||
    fail "the page's main screen differs from the native run's (kept in /tmp/stage_web_*.png)" \
         "$(cp "$out/native/main.png" /tmp/stage_web_native.png; cp "$out/web/main.png" /tmp/stage_web_page.png)"
echo "stage_web: the page's main screen is identical to the native run's, pixel for pixel"

after=$(sed -n '/^reload$/,$p' "$out/trace.txt")
echo "$after" | grep -q '^T[0-9]* load auto ok$' || { cat "$out/trace.txt" >&2; fail "the reloaded page did not resume the autosave"; }
echo "$after" | grep -q '^T[0-9]* view 10006$' || fail "the resumed game did not reach the main screen"
echo "stage_web: after a reload the page resumed the autosave written before it"
grep -q '^upload refused a damaged save and stored the native one byte for byte$' "$out/trace.txt" ||
    fail "the upload was not checked"
echo "stage_web: the page refused a damaged upload and took the native slot file byte for byte"
echo "stage_web: $(($(date +%s) - started)) s"
