#!/usr/bin/env bash
# SIGTERM or SIGHUP at many moments of a headless start (default 300 kills, spread over the first
# half second): every run must end within 10 s, with status 0 (its handler) or the signal's own
# status (before the handler is in place), and leave no temp file among the player's files.
# Usage: scripts/kill_during_start.sh BUILD_DIR [KILLS]
set -u
build="${1:?usage: $0 BUILD_DIR [KILLS]}"
kills="${2:-300}"
game="$build/game"
data="${QEL_TEST_GAME_DIR:-$build/testgame}"
[ -d "$data/Data" ] || { echo "no game data in $data (build/gamedata build/testgame)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
declare -A seen
for i in $(seq "$kills"); do
    sig=$([ $((i % 2)) -eq 0 ] && echo TERM || echo HUP)
    saves="$dir/s$i"
    mkdir -p "$saves"
    printf 'music = off\n' >"$saves/settings.ini"
    "$game" --headless --data-dir "$data" --save-dir "$saves" --settings "$saves/settings.ini" --ticks 100000000 \
        >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 500)))"
    kill -$sig $pid
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then kill -KILL $pid; echo "FAIL: run $i: SIG$sig left the game running"; exit 1; fi
    wait $pid; status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq $((128 + $(kill -l $sig))) ] || { echo "FAIL: run $i: SIG$sig gave $status"; exit 1; }
    [ -z "$(find "$saves" -name '*.??????')" ] || { echo "FAIL: run $i left a temp file: $(ls -a "$saves")"; exit 1; }
    seen["$sig $status"]=$((${seen["$sig $status"]:-0} + 1))
    rm -rf "$saves"
done
for k in "${!seen[@]}"; do echo "SIG$k: ${seen[$k]} runs"; done
echo "ok: $kills kills"
