#!/usr/bin/env bash
# The main screen, headless, reached through the start menu's new game and a skipped opening:
# planning from the labour and learning panels, a right click in the plan taking the last entry
# back, saving to slot 3, a failed load from the empty slot 4, loading slot 3, and the run of a
# planned half month up to the next one; the save and load notices and the daughter's lines
# between are clicked away.
# No picture may be missing. MAINSCREEN_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"
shots="${MAINSCREEN_SHOTS:-$dir}"

cat >"$dir/s.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
20 lclick 300 200
30 lclick 379 46
92 lclick 200 100
94 lclick 200 100
96 lclick 200 100
98 lclick 200 100
100 lclick 200 100
102 lclick 200 100
104 lclick 200 100
106 lclick 200 100
108 lclick 200 100
110 lclick 200 100
120 shot $shots/main.png
122 lclick 560 320
126 lclick 490 283
130 lclick 540 430
134 lclick 490 320
138 lclick 490 245
140 shot $shots/main_planned.png
142 rclick 100 400
146 rclick 540 300
150 lclick 560 360
154 lclick 490 283
158 lclick 500 270
163 lclick 200 100
166 lclick 540 430
170 lclick 560 283
174 lclick 500 296
179 shot $shots/main_load_failed.png
182 lclick 200 100
200 lclick 500 270
204 lclick 200 100
206 lclick 200 100
208 lclick 200 100
210 lclick 200 100
212 lclick 200 100
214 lclick 200 100
216 lclick 200 100
218 lclick 200 100
220 lclick 200 100
222 lclick 200 100
224 lclick 200 100
230 lclick 560 320
234 lclick 490 283
238 lclick 490 283
240 shot $shots/main_before_run.png
242 lclick 50 440
246 shot $shots/main_running.png
252 shot $shots/main_scene.png
320 lclick 200 100
322 lclick 200 100
324 lclick 200 100
326 lclick 200 100
328 lclick 200 100
330 lclick 200 100
332 lclick 200 100
334 lclick 200 100
336 lclick 200 100
338 lclick 200 100
350 shot $shots/main_after_run.png
360 quit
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
echo "$out" | grep -qE '^T24[2-9] halfmonth 7/1/1$' || fail "the run button did not start the half month: $out"
state=$(cat "$dir/state.json")
for field in '"day": 16' '"guardian": 1'; do
    echo "$state" | grep -q "$field" || fail "the record lacks $field after the run: $state"
done
cmp -s "$shots/main.png" "$shots/main_planned.png" && fail "planning changed nothing on screen"
cmp -s "$shots/main_before_run.png" "$shots/main_after_run.png" && fail "the run changed nothing on screen"
echo ok
