#!/usr/bin/env bash
# The opening, headless, entered from the start menu's new-game item. First run: a click skips the
# story to the choice, a click beside the arrows does nothing, the turtle's arrow starts her game
# and the main screen follows with the turtle's start values in the record. Second run: the story
# plays unskipped and the arrows come 1041 ticks after it began; the crane's arrow is chosen.
# Both runs play track 15 and miss no picture or animation. OPENING_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"

# A click ends the logo at tick 3; the start menu's first item (new game) is clicked at tick 6.
run() {  # run NAME: plays $dir/NAME.txt, leaves the trace in $out and the record in $dir/NAME.json
    out=$("$game" --headless --seed 1 --data-dir "$play" --script "$dir/$1.txt" --trace \
          --dump-state "$dir/$1.json") || fail "$1: headless run exited $?: $out"
    echo "$out" | grep -q ' missing ' && fail "$1: missing pictures or animations: $(echo "$out" | grep ' missing ')"
    echo "$out" | grep -qx 'T6 view 10002' || fail "$1: the new-game item did not start the opening: $out"
    echo "$out" | grep -qx 'T6 cd play 15' || fail "$1: the opening did not play track 15: $out"
}
has() { echo "$out" | grep -qx "$1" || fail "no '$1' in the trace: $out"; }
record_has() {  # record_has NAME FIELD...
    local state
    state=$(cat "$dir/$1.json")
    shift
    for field in "$@"; do
        echo "$state" | grep -q "$field" || fail "the record lacks $field: $state"
    done
}

cat >"$dir/skip.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
15 shot $dir/skip_scene0.png
20 lclick 300 200
21 shot $dir/skip_choice.png
25 lclick 600 400
26 rclick 379 46
30 lclick 379 46
31 shot $dir/skip_turtle.png
100 quit
SCRIPT
run skip
has 'T20 opening scene 11'
has 'T30 opening guardian 1'
has 'T30 opening scene 12'
echo "$out" | grep -E '^T2[5-9] opening' && fail "a click beside the arrows or a right click did something: $out"
echo "$out" | grep -E '^T(2[0-9]|30) opening scene ([1-9]|10)$' && fail "the skip played story scenes: $out"
switch=$(echo "$out" | grep -E '^T[0-9]+ view 10006$' | head -n 1 | sed -E 's/^T([0-9]+) .*/\1/')
[ -n "$switch" ] || fail "the main screen did not follow the choice: $out"
# The choice shows for a second and its animation for five: some 60 ticks.
[ "$switch" -ge 88 ] && [ "$switch" -le 92 ] || fail "the main screen came at tick $switch, not about 90"
record_has skip '"guardian": 1,' '"base": \[30, 20, 30, 10, 10, 20\]' '"stamina": 120,' '"money": 300,'
cmp -s "$dir/skip_scene0.png" "$dir/skip_choice.png" && fail "the skip changed nothing on screen"

cat >"$dir/full.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
70 shot $dir/full_scene0.png
200 shot $dir/full_scene1.png
480 shot $dir/full_scene6.png
680 shot $dir/full_scene8.png
1000 shot $dir/full_scene10.png
1060 shot $dir/full_choice.png
1070 lclick 247 46
1150 quit
SCRIPT
run full
for k in 1 2 3 4 5 6 7 8 9 10 11; do
    echo "$out" | grep -qE "^T[0-9]+ opening scene $k$" || fail "scene $k was not played: $out"
done
arrows=$(echo "$out" | grep -E '^T[0-9]+ opening scene 11$' | sed -E 's/^T([0-9]+) .*/\1/')
# The opening began before the timer of tick 6, so the arrows came in its (arrows - 6 + 1)-th tick.
echo "opening: the arrows were shown at tick $arrows, $((arrows - 6 + 1)) ticks after the opening began"
[ "$((arrows - 6 + 1))" -eq 1041 ] || fail "the unskipped opening reached the arrows after $((arrows - 5)) ticks"
has 'T1070 opening guardian 0'
record_has full '"guardian": 0,' '"base": \[20, 30, 10, 20, 30, 10\]' '"stamina": 80,' '"money": 300,'

for shot in "$dir"/*.png; do
    [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$shot is no PNG"
done
[ -n "${OPENING_SHOTS:-}" ] && cp "$dir"/*.png "$OPENING_SHOTS"/
echo ok
