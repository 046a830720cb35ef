#!/usr/bin/env bash
# The main screen, headless, reached through the start menu's new game and a skipped opening:
# planning from the labour and learning panels, a right click in the plan taking the last entry
# back, saving to slot 3, a failed load from the empty slot 4, loading slot 3, and the run of a
# planned half month up to the next one. No picture may be missing. MAINSCREEN_SHOTS=DIR keeps the shots.
set -u
build="$1"
game="$build/game"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

data="${QEL_TEST_GAME_DIR:-}"
if [ -z "$data" ]; then
    data="$dir/data"
    "$build/gamedata" "$data" >/dev/null || fail "gamedata could not build the game data"
fi
play="$dir/play"
mkdir -p "$play"
for f in Data Music LOGO.AVI STAFF.AVI; do
    [ -e "$data/$f" ] || fail "game data lacks $f"
    ln -s "$(cd "$data" && pwd)/$f" "$play/$f"
done
shots="${MAINSCREEN_SHOTS:-$dir}"

cat >"$dir/s.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
20 lclick 300 200
30 lclick 379 46
100 shot $shots/main.png
102 lclick 560 320
106 lclick 490 283
110 lclick 540 430
114 lclick 490 320
118 lclick 490 245
120 shot $shots/main_planned.png
122 rclick 100 400
126 rclick 540 300
130 lclick 560 360
134 lclick 490 283
138 lclick 500 270
142 lclick 540 430
146 lclick 560 283
150 lclick 500 296
160 shot $shots/main_load_failed.png
180 lclick 500 270
184 lclick 560 320
188 lclick 490 283
192 lclick 490 283
194 shot $shots/main_before_run.png
196 lclick 50 440
200 shot $shots/main_running.png
206 shot $shots/main_scene.png
300 shot $shots/main_after_run.png
310 quit
SCRIPT

out=$("$game" --headless --seed 1 --data-dir "$play" --script "$dir/s.txt" --trace \
      --dump-state "$dir/state.json") || fail "headless run exited $?: $out"
has() { echo "$out" | grep -qE "^T[0-9]+ $1\$" || fail "no '$1' in the trace: $out"; }
echo "$out" | grep -q ' missing ' && fail "missing pictures or animations: $(echo "$out" | grep ' missing ')"
echo "$out" | grep -qE '^T(8[0-9]|9[0-9]) view 10006$' || fail "the main screen did not follow the opening: $out"
has 'save 3 ok'
[ -f "$play/rui03.sav" ] || fail "slot 3 was not written"
has 'load 4 failed'
has 'load 3 ok'
echo "$out" | grep -qE '^T[0-9]+ activity 0 (success|failure)$' || fail "no farming was run: $out"
echo "$out" | grep -qE '^T(19[6-9]|20[0-9]) halfmonth 7/1/1$' || fail "the run button did not start the half month: $out"
state=$(cat "$dir/state.json")
for field in '"day": 16' '"guardian": 1'; do
    echo "$state" | grep -q "$field" || fail "the record lacks $field after the run: $state"
done
cmp -s "$shots/main.png" "$shots/main_planned.png" && fail "planning changed nothing on screen"
cmp -s "$shots/main_before_run.png" "$shots/main_after_run.png" && fail "the run changed nothing on screen"
echo ok
