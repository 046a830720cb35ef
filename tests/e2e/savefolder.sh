#!/usr/bin/env bash
# One game a save folder, headless: a game started on a folder another holds (held here by
# flock(1), as a running game holds it) says so, plays on without saving, and shows the failure
# where a save's result shows; the slot, the autosave and the folder are left as they were. Once
# the folder is free the same run saves, and first tidies what a killed game left there.
# SAVEFOLDER_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
shots="${SAVEFOLDER_SHOTS:-$dir}"
mkdir -p "$shots"
command -v flock >/dev/null || fail "flock(1) is needed"

script="$dir/save.txt"
: >"$script"
start_new_game
click "$system"; click "$save"; click "$slot1"; now=$((now + 4)); ev "shot $shots/held_notice.png"
now=$((now + 30)); ev quit

# --- held by another: no file is written, and the player sees why
ls -A "$play" >"$dir/before.txt"
flock "$play" bash -c "touch '$dir/holding'; while [ ! -e '$dir/release' ]; do sleep 0.05; done" &
holder=$!
for _ in $(seq 100); do [ -e "$dir/holding" ] && break; sleep 0.05; done
[ -e "$dir/holding" ] || fail "flock did not take the folder"
"$game" --headless --seed 2 --data-dir "$play" --script "$script" --trace >"$dir/held.trace" 2>"$dir/held.err"
status=$?
touch "$dir/release"; wait $holder
[ "$status" -eq 0 ] || fail "the run on a held folder exited $status: $(cat "$dir/held.err")"
grep -q "save folder $play is in use by another game; this game runs without saving" "$dir/held.err" ||
    fail "no word of the held folder on stderr: $(cat "$dir/held.err")"
grep -qx 'T[0-9]* save folder in use' "$dir/held.trace" || fail "no 'save folder in use' in the trace"
grep -qx 'T[0-9]* save 1 failed' "$dir/held.trace" || fail "the save into slot 1 was not refused"
grep -q ' autosave failed: the save folder is in use by another game' "$dir/held.trace" ||
    fail "the autosave was not refused: $(grep autosave "$dir/held.trace")"
ls -A "$play" >"$dir/after.txt"
cmp -s "$dir/before.txt" "$dir/after.txt" || fail "the held folder changed: $(diff "$dir/before.txt" "$dir/after.txt")"

# --- free again, with what a killed game left: the temp files go, the same run saves
printf 'half' >"$play/rui01.sav.tmp.Ab12Cd"
printf 'half' >"$play/autosave.hist.next.tmp.000000"
shot_held_notice=$shots/held_notice.png
sed -i "s|$shots/held_notice.png|$shots/free_notice.png|" "$script"
"$game" --headless --seed 2 --data-dir "$play" --script "$script" --trace >"$dir/free.trace" 2>"$dir/free.err" ||
    fail "the run on a free folder exited $?: $(cat "$dir/free.err")"
grep -qx 'T[0-9]* save 1 ok' "$dir/free.trace" || fail "the save into slot 1 failed on a free folder"
grep -q 'save folder in use' "$dir/free.trace" && fail "a free folder was taken as held"
[ "$(grep -c 'removed the leftover temporary file' "$dir/free.err")" -eq 2 ] ||
    fail "the leftover temp files were not both removed: $(cat "$dir/free.err")"
ls "$play" | grep -q '\.tmp\.' && fail "temp files are left: $(ls "$play")"
[ -s "$play/rui01.sav" ] && [ -s "$play/rui01.hist" ] && [ -s "$play/autosave.sav" ] && [ -s "$play/autosave.hist" ] ||
    fail "the saves or their histories are missing: $(ls "$play")"
cmp -s "$shot_held_notice" "$shots/free_notice.png" && fail "the held folder's notice looks like a saved one"
exit 0
