#!/usr/bin/env bash
# The settings page, headless, opened from its three places: the start menu's 設定, Escape at the
# main screen's top panel and the 系統 panel's 設定. Values are changed by keys, by the pad's
# keyboard twins and by clicks on the arrows, each reaching settings.ini at once (a hand-edited
# file keeps its unknown lines); leaving returns to the same screen as it was; the game's record
# is the same as a run that never opened the page; and with a saved game the start menu's Enter
# goes on with it instead of starting over. SETTINGS_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"
shots="${SETTINGS_SHOTS:-$dir}"

# The page's rows (SettingsView.cpp): the first at y 92, 34 apart; the arrows' middles at x 312 and 527.
row_y() { echo $((92 + 34 * $1 + 8)); }
less_x=312
more_x=527

value() { grep -E "^$1 = " "$2" | sed 's/.* = //'; }
has() { echo "$2" | grep -qE "^T[0-9]+ $1\$" || fail "no '$1' in the trace: $2"; }
no_missing() { echo "$1" | grep -q ' missing ' && fail "missing pictures or animations: $(echo "$1" | grep ' missing ')"; true; }

# --- the start menu ----------------------------------------------------------------------------
printf '# my own note\nscale=2\nmystery = 7\n' >"$dir/menu.ini"
cat >"$dir/menu.txt" <<SCRIPT
3 lclick 300 200
5 move 70 457
6 shot $shots/menu_before.png
7 lclick 70 457
9 shot $shots/menu_settings.png
10 key 40
11 key 39
12 key 39
13 key 37
14 key 40
15 key 40
16 key 40
17 key 40
18 key 40
19 key 13
20 key 40
21 pad rb
22 shot $shots/menu_changed.png
23 pad b
25 shot $shots/menu_after.png
27 quit
SCRIPT
out=$("$game" --headless --seed 1 --data-dir "$play" --save-dir "$dir/menusaves" --settings "$dir/menu.ini" \
      --script "$dir/menu.txt" --trace) || fail "start menu run exited $?: $out"
no_missing "$out"
has 'settings open from 10003' "$out"
has 'settings scale = 3' "$out"
has 'settings gamepad = off' "$out"
has 'settings fast_forward = 5' "$out"
has 'settings close' "$out"
echo "$out" | grep -qE '^T2[3-5] view 10003$' || fail "leaving did not return to the start menu: $out"
[ "$(value scale "$dir/menu.ini")" = 3 ] || fail "scale not kept: $(cat "$dir/menu.ini")"
[ "$(value gamepad "$dir/menu.ini")" = off ] || fail "gamepad not kept: $(cat "$dir/menu.ini")"
[ "$(value fast_forward "$dir/menu.ini")" = 5 ] || fail "fast_forward not kept: $(cat "$dir/menu.ini")"
[ "$(value mystery "$dir/menu.ini")" = 7 ] || fail "the hand-written line was lost: $(cat "$dir/menu.ini")"
cmp -s "$shots/menu_before.png" "$shots/menu_settings.png" && fail "the page did not show"
cmp -s "$shots/menu_settings.png" "$shots/menu_changed.png" && fail "the changes did not show"
cmp -s "$shots/menu_before.png" "$shots/menu_after.png" || fail "the start menu is not as it was after the page"

# --- the main screen: the same seeded game with and without the page -----------------------------
# To the main screen through a new game and its skipped opening, her lines clicked away.
opening() {
    cat <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
20 lclick 300 200
30 lclick 379 46
SCRIPT
    for t in 92 94 96 98 100 102 104 106 108 110; do echo "$t lclick 200 100"; done
}
# A planned half month from tick $1: three lessons, then the run and her lines after it.
halfmonth() {
    local t=$1
    echo "$((t)) lclick 560 320"
    echo "$((t + 4)) lclick 490 283"
    echo "$((t + 8)) lclick 490 283"
    echo "$((t + 12)) lclick 50 440"
    for k in 0 2 4 6 8 10 12 14 16 18; do echo "$((t + 90 + k)) lclick 200 100"; done
    echo "$((t + 130)) quit"
}
{ opening; halfmonth 130; } >"$dir/plain.txt"
{
    opening
    cat <<SCRIPT
120 move 300 250
121 shot $shots/main_before.png
122 key 27
124 shot $shots/main_esc.png
SCRIPT
    for t in 126 127 128 129 130 131 132; do echo "$t key 40"; done
    cat <<SCRIPT
134 key 39
136 key 27
138 move 300 250
139 shot $shots/main_after_esc.png
140 lclick 587 368
146 lclick 587 368
152 shot $shots/main_system_settings.png
153 move $more_x $(row_y 4)
154 lclick $more_x $(row_y 4)
156 shot $shots/main_settings_en.png
157 move $less_x $(row_y 3)
158 lclick $less_x $(row_y 3)
159 move $less_x $(row_y 2)
160 lclick $less_x $(row_y 2)
161 lclick $less_x $(row_y 2)
162 rclick 300 300
164 shot $shots/main_system_en.png
166 rclick 540 300
SCRIPT
    halfmonth 190
} >"$dir/page.txt"
printf 'language = zh_TW\n' >"$dir/main.ini"
plain=$("$game" --headless --seed 7 --data-dir "$play" --save-dir "$dir/plainsaves" --script "$dir/plain.txt" \
        --trace --dump-state "$dir/plain.json") || fail "plain run exited $?: $plain"
out=$("$game" --headless --seed 7 --data-dir "$play" --save-dir "$dir/pagesaves" --settings "$dir/main.ini" \
      --script "$dir/page.txt" --trace --dump-state "$dir/page.json") || fail "settings run exited $?: $out"
no_missing "$out"
has 'settings open from 10006' "$out"
[ "$(echo "$out" | grep -cE '^T[0-9]+ settings open from 10006$')" = 2 ] || fail "the page did not open twice from the main screen: $out"
has 'settings fast_forward = 5' "$out"
has 'settings language = en' "$out"
has 'language en' "$out"
has 'settings effects_volume = 90' "$out"
has 'settings music_volume = 80' "$out"
echo "$out" | grep -qE '^T[0-9]+ halfmonth ' || fail "the half month after the page did not run: $out"
[ "$(value language "$dir/main.ini")" = en ] || fail "language not kept: $(cat "$dir/main.ini")"
[ "$(value music_volume "$dir/main.ini")" = 80 ] || fail "music volume not kept: $(cat "$dir/main.ini")"
[ "$(value effects_volume "$dir/main.ini")" = 90 ] || fail "effects volume not kept: $(cat "$dir/main.ini")"
cmp -s "$shots/main_before.png" "$shots/main_esc.png" && fail "Escape at the top panel did not open the page"
cmp -s "$shots/main_before.png" "$shots/main_after_esc.png" || fail "the main screen is not as it was after the page"
cmp -s "$shots/main_settings_en.png" "$shots/main_system_settings.png" && fail "the language did not change on the page"
cmp -s "$dir/plain.json" "$dir/page.json" || fail "the page changed the record: $(diff "$dir/plain.json" "$dir/page.json")"
# Nothing of the rules ran while the page was open: no activity, scene or half month in its ticks.
echo "$out" | awk '/settings open/{open=1} /settings close/{open=0} open && / (activity|halfmonth|scene) /{print; bad=1} END{exit bad}' \
    || fail "the rules ran while the page was open"

# --- the window's close button while the page is open over unsaved progress: the page closes and
# the main screen asks as it always does; 離開 ends the game
{
    opening
    cat <<SCRIPT
122 lclick 587 292
126 lclick 514 330
180 lclick 570 439
186 key 27
190 close
196 shot $shots/main_close_question.png
198 lclick 164 336
220 quit
SCRIPT
} >"$dir/close.txt"
out=$("$game" --headless --seed 7 --data-dir "$play" --save-dir "$dir/closesaves" --script "$dir/close.txt" --trace) \
    || fail "close run exited $?: $out"
has 'settings open from 10006' "$out"
has 'close asked' "$out"
echo "$out" | awk '/close asked/{asked=1} asked && /settings close/{ok=1} END{exit !ok}' ||
    fail "the page did not close for the question: $out"
echo "$out" | grep -qE '^T19[0-9] view 10006$' || fail "the main screen did not take over for the question: $out"

# --- the start menu with a game to go on with: Enter resumes it ---------------------------------
cat >"$dir/resume.txt" <<SCRIPT
3 lclick 300 200
5 key 13
8 quit
SCRIPT
out=$("$game" --headless --seed 1 --data-dir "$play" --save-dir "$dir/pagesaves" --script "$dir/resume.txt" --trace) \
    || fail "resume run exited $?: $out"
has 'resume auto' "$out"
echo "$out" | grep -q 'view 10002' && fail "Enter started a new game over the saved one: $out"
echo ok
