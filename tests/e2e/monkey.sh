#!/usr/bin/env bash
# A short random-input soak: seeded clicks, moves and keys for 6,000 ticks with the record's
# ranges, the view stack, missing pictures and a yearly save/load checked on every tick. The same
# seed gives the same run.
. "$(dirname "$0")/support/gamedir.bash"

# The second run starts as the first did, from an empty save folder: saves the first left would
# change the start menu (繼續遊戲 highlighted) and so the run.
mkdir -p "$dir/saves" "$dir/saves2"
"$game" --headless --monkey 6000 --seed 7 --data-dir "$play" --save-dir "$dir/saves" \
    --dump-state "$dir/a.json" >"$dir/out" 2>"$dir/err" || fail "the soak failed: $(cat "$dir/err")"
grep -q "^monkey: 6001 ticks, [1-9][0-9]* inputs, [1-9][0-9]* yearly save/load round trips" "$dir/out" \
    || fail "no summary of a whole run: $(cat "$dir/out")"
grep -q "views seen .*10006" "$dir/out" || fail "the soak never reached the main screen: $(cat "$dir/out")"
[ -z "$(ls "$dir/saves" | grep monkey)" ] || fail "the round trip's files were left: $(ls "$dir/saves")"
"$game" --headless --monkey 6000 --seed 7 --data-dir "$play" --save-dir "$dir/saves2" \
    --dump-state "$dir/b.json" >"$dir/out2" 2>&1 || fail "the second soak failed"
cmp -s "$dir/a.json" "$dir/b.json" || fail "the same seed ended in different records"
"$game" --monkey 0 >/dev/null 2>&1 && fail "--monkey 0 was accepted"
echo ok
