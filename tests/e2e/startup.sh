#!/usr/bin/env bash
# The game starts headless, shows the logo view first and ends cleanly at the tick limit;
# bad options and scripts are refused with status 2.
. "$(dirname "$0")/support/gamedir.bash"

out=$("$game" --headless --ticks 20 --trace --data-dir "$play") || fail "headless run exited $?"
echo "$out" | head -n 1 | grep -qx 'T0 view 10001' || fail "first trace line is not 'T0 view 10001': $out"

"$game" --no-such-option >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] || fail "unknown option gave status $status"
grep -q -- "--no-such-option" "$dir/err" || fail "the error does not name the option"

printf '0 lclick 10\n' >"$dir/bad.txt"
"$game" --headless --script "$dir/bad.txt" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] || fail "malformed script gave status $status"
grep -q "line 1" "$dir/err" || fail "the error does not name the script line"

# A click ends the logo clip; the start menu follows on the same tick.
printf '12 lclick 300 200\n20 quit\n' >"$dir/s.txt"
out=$("$game" --headless --script "$dir/s.txt" --trace --data-dir "$play") || fail "scripted run exited $?"
echo "$out" | grep -qx 'T12 view 10003' || fail "no 'T12 view 10003': $out"
# The window without game data: where it looked and how to build the data, status 1, no window.
mkdir -p "$dir/empty"
DISPLAY= "$game" --data-dir "$dir/empty" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "a window without game data gave status $status"
grep -q "$dir/empty" "$dir/err" || fail "the error does not name the directory: $(cat "$dir/err")"
grep -q "gamedata" "$dir/err" || fail "the error does not say how to build the data: $(cat "$dir/err")"
[ "$(wc -l <"$dir/err")" -le 3 ] || fail "a window without game data gave more than a few lines: $(cat "$dir/err")"
# Headless the same few lines: the directory as a whole path and the command that writes the data.
game_path=$(cd "$(dirname "$game")" && pwd)/game
(cd "$dir" && "$game_path" --headless --ticks 5 --data-dir empty >/dev/null 2>"$dir/err"); status=$?
[ "$status" -eq 1 ] || fail "a headless run without game data gave status $status"
[ "$(wc -l <"$dir/err")" -le 3 ] || fail "a headless run without game data gave more than a few lines: $(cat "$dir/err")"
whole=$(cd "$dir/empty" && pwd -P)
grep -q "gamedata $whole\$" "$dir/err" || fail "the error does not give the command for $whole: $(cat "$dir/err")"
# Without --data-dir the window looks where ./play.sh builds the data.
DISPLAY= QEL_GAME_DIR="$dir/empty" "$game" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] && grep -q "$dir/empty" "$dir/err" || fail "the default game directory is not \$QEL_GAME_DIR: $(cat "$dir/err")"
# An empty folder has no catalogues: the message still comes in the chosen language, from the ones
# kept beside the program (a CJK-free, bracketed qps line instead of the reference wording).
"$game" --headless --lang qps --data-dir "$dir/empty" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] && grep -q '^game: \[' "$dir/err" && ! grep -q 'no game data' "$dir/err" ||
    fail "without data the message is not in the chosen language: $(cat "$dir/err")"
echo ok
