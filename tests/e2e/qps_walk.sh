#!/usr/bin/env bash
# The pseudo-language walk, headless and seeded: the game runs with --lang "$walk_lang" through every
# screen a player meets (start menu, load list, gallery, the opening's scenes and its choice, the
# main screen's panels and lists, a planned half month with its scenes, the growth table, the save
# and load lists, the shops and the wardrobe, the talks, a visit, the three festivals' games and
# the two promotion games at their prompt, a round and their result, an ending's pages, the growth
# chart, the settings page over the start menu and the main screen, every help page, the error of
# a damaged data folder) and dumps the frame's texts at each stop (`texts`, beside a `shot`).
# Every text must come from a catalogue (no CJK character: qps turns every catalogue text into
# accented Latin) and fit its box.
#
# Screens whose texts are not all converted yet are named in qps_walk.pending, one a line (# starts
# a comment). A pending screen must still fail: once it passes, the walk fails until its line is
# taken out, so the list only shrinks. A screen not in the list must pass. QPS_WALK_SHOTS=DIR keeps
# the shots and the dumps.
#
# The walk's record: the seeded whole game (wholegame.sh's script) played in zh_TW and in qps
# must end in the same dumped record.
#
# QEL_WALK_LANG=CODE walks a shipped language instead (en_walk.sh): every text must then be that
# catalogue's (no CJK character: a text it lacks falls back to the Chinese) and fit its box, with
# CODE_walk.pending for the screens not yet translated.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
walk_lang=${QEL_WALK_LANG:-qps}
pending_file="$(dirname "$0")/${walk_lang}_walk.pending"
out="${QPS_WALK_SHOTS:-$dir/walk}"
mkdir -p "$out"
rm -f "$out"/*.jsonl "$out"/*.png

readonly f1=112 escape=27
accept="94 336"   # the accept button of a question (答應 / 確定)

# A stop: the frame's texts and a shot, under the screen's name.
stop() { ev "texts $out/$1.jsonl"; ev "shot $out/$1.png"; }
stop_after() { now=$((now + $1)); stop "$2"; }
# The help page of the screen shown: F1, the stop, any key to close it.
help_stop() { now=$((now + 2)); ev "key $f1"; stop_after 2 "$1"; now=$((now + 2)); ev "key $escape"; now=$((now + 2)); }

# walk NAME SEED [GAME OPTIONS]: plays $dir/NAME.txt in qps; the trace goes to $dir/NAME.trace.
walk() {
    local name=$1 seed=$2
    shift 2
    sort -n -s -k1,1 -o "$dir/$name.txt" "$dir/$name.txt"
    "$game" --headless --seed "$seed" --lang "$walk_lang" --data-dir "$play" --save-dir "$play" --script "$dir/$name.txt" \
        --trace "$@" >"$dir/$name.trace" 2>"$dir/$name.err" || fail "$name: exited $?: $(tail -n 5 "$dir/$name.err")"
    grep -q ' missing ' "$dir/$name.trace" && fail "$name: missing pictures: $(grep ' missing ' "$dir/$name.trace")"
    return 0
}
# begin NAME: a fresh script.
begin() { script="$dir/$1.txt"; : >"$script"; now=0; }

# ---- The start menu, its help, its load list and the gallery with its help.
begin menu
echo "3 lclick 300 200" >>"$script"; now=4; stop start_menu
help_stop start_menu_help
now=20; ev "move 60 300"; ev "lclick 60 300"; stop_after 2 start_menu_load_list
now=26; ev "rclick 240 190"; now=30; ev "move 60 383"; ev "lclick 60 383"; stop_after 8 gallery
help_stop gallery_help
# Back to the menu, and its settings page with its help.
now=$((now + 4)); ev "rclick 300 300"; now=$((now + 4)); ev "move 70 457"; ev "lclick 70 457"; stop_after 4 settings_page
help_stop settings_help
ev "key $escape"
now=$((now + 4)); ev "quit"
walk menu 1

# ---- The opening played through: the end of each scene, the guardian choice and its help; then
# the main screen with its every panel and list, its help, a planned half month run with its
# scenes, the growth table, the save and load lists and the chart. Slot 1 keeps the game.
begin main
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270"; do echo "$e" >>"$script"; done
scene_ends=(100 240 340 440 450 460 510 590 690 800 1040)
for k in "${!scene_ends[@]}"; do now=${scene_ends[k]}; stop "opening_scene_$k"; done
now=1056; stop opening_choice
help_stop opening_choice_help
now=1070; ev "lclick 379 46"
now=1130; stop main_first_lines
now=1128; go_on_until 1174
now=1176; stop main_top
help_stop main_help
# Right click: back to the top panel, after the click before it let go of the input.
back() { now=$((now + 4)); ev "rclick $menu_area"; }
click "514 292"; stop_after 4 main_talk; back
click "$magic"; stop_after 4 main_magic; back
click "$learning"; stop_after 4 main_learning
click "587 254"; stop_after 4 main_cooking
click "587 292"; stop_after 4 main_cook_soup_list; back
click "$labour"; stop_after 4 main_labour; back
click "$special"; stop_after 4 main_special
click "$tonic"; stop_after 4 main_tonic_list; click "$ret"
click "587 330"; stop_after 4 main_visits; click "$ret"
click "587 368"; stop_after 4 main_belongings
click "514 292"; stop_after 4 main_view_list; click "$ret"
click "587 292"; stop_after 4 main_buy
click "514 292"; stop_after 4 main_cloth_shop; click "$ret"
click "587 292"; stop_after 4 main_jeweller; click "$ret"
click "514 330"; stop_after 4 main_soup_shop; click "$ret"; click "$ret"
click "514 330"; stop_after 4 main_reward_list; click "$ret"
click "587 330"; stop_after 4 main_wardrobe; back
click "$system"; stop_after 4 main_system
click "$save"; stop_after 4 main_save_list; click "$slot1"; stop_after 4 main_saved; go_on_until $((now + 10)); click "$ret"
click "$load"; stop_after 4 main_load_list; click "$ret"
click "514 330"; stop_after 4 main_music; click "$ret"
click "587 330"; stop_after 4 main_quit_question; click "587 292"
# The settings page over the main screen: from the 系統 panel's 設定, back by Escape to that panel.
click "587 368"; stop_after 4 main_settings; ev "key $escape"
click "514 368"; stop_after 6 main_chart; back; now=$((now + 6)); back
# The three talks, each with its lines or question; the lines clicked away.
for talk in "514 292 wish" "587 292 chat" "514 330 news"; do
    set -- $talk
    click "514 292"; click "$1 $2"; stop_after 6 "main_talk_$3"; stop_after 20 "main_talk_${3}_later"
    go_on_until $((now + 30)); back
done
# The plan and its run: the scenes of the first activities, their lines, the growth table.
plan_half_month
stop_after 2 main_plan
click "$run"; ran=$now
for at in 15 30 55 90 130 200 260; do now=$((ran + at)); stop "main_run_$at"; done
now=$ran; go_on_until $((ran + 300))
stop_after 2 main_next_half_month
now=$((now + 4)); ev "quit"
walk main 5

# ---- The festival and promotion games, each from a save of slot 1 set to the half month before
# its date: loaded from the start menu, the half month run without a plan, the question accepted
# by clicks at its accept button (a click elsewhere only ends lines); then the game's start
# prompt, its help, a round without input, its result.
le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
put32() { le32 "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null; }  # FILE OFFSET VALUE
readonly year_at=444 rank_at=520
[ -s "$play/rui01.sav" ] || fail "the main screen's walk saved no game into slot 1"
base_save="$dir/base.sav"
cp "$play/rui01.sav" "$base_save"
# The game's run from the save: clicks that load slot 1, end the lines and run the half month, then
# accept clicks up to tick $2; the rest of the script follows from $script's other lines.
minigame_run() {  # NAME SEED LAST-ACCEPT
    local e
    for e in "3 lclick 300 200" "5 move 60 300" "6 lclick 60 300" "8 move 240 155" "9 lclick 240 155"; do
        echo "$e" >>"$script"
    done
    now=9; go_on_until 41
    now=44; ev "lclick $run"
    while ((now + 2 <= $3)); do now=$((now + 2)); ev "lclick $accept"; done
    sort -n -s -k1,1 -o "$script" "$script"
    "$game" --headless --seed "$2" --lang "$walk_lang" --data-dir "$play" --save-dir "$dir/saves-$1" --script "$script" \
        --trace >"$dir/$1.trace" 2>"$dir/$1.err" || fail "$1: exited $?: $(tail -n 5 "$dir/$1.err")"
}
first_tick() { sed -nE "s/^T([0-9]+) $2\$/\1/p" "$1" | head -n 1; }
# Three runs: the first finds the tick the game's view comes, the second the tick its round ends
# without input, the third stops at the prompt, its help, the round and the result.
minigame() {  # NAME SEED YEAR MONTH DAY RANK VIEW-ID
    local name=$1 seed=$2 view shown started ended
    mkdir -p "$dir/saves-$name"
    cp "$base_save" "$dir/saves-$name/rui01.sav"
    put32 "$dir/saves-$name/rui01.sav" "$year_at" "$3"; put32 "$dir/saves-$name/rui01.sav" $((year_at + 4)) "$4"
    put32 "$dir/saves-$name/rui01.sav" $((year_at + 8)) "$5"; put32 "$dir/saves-$name/rui01.sav" "$rank_at" "$6"
    view=$7
    begin "$name"; echo "400 quit" >>"$script"
    minigame_run "$name" "$seed" 300
    shown=$(first_tick "$dir/$name.trace" "view $view")
    [ -n "$shown" ] || fail "$name: the game's view $view did not come: $(grep ' view ' "$dir/$name.trace")"
    started=$((shown + 12))
    begin "$name"; echo "$started lclick 320 240" >>"$script"; echo "$((started + 3000)) quit" >>"$script"
    minigame_run "$name" "$seed" $((shown - 2))
    ended=$(grep -E '^T[0-9]+ [a-z]+ result ' "$dir/$name.trace" | head -n 1 | sed -E 's/^T([0-9]+) .*/\1/')
    [ -n "$ended" ] || fail "$name: the round did not end by itself: $(tail -n 5 "$dir/$name.trace")"
    begin "$name"
    now=$((shown + 2)); stop "${name}_prompt"; help_stop "${name}_help"
    echo "$started lclick 320 240" >>"$script"
    for at in 10 60; do now=$((started + at)); stop "${name}_round_$at"; done
    # The result shows for some seconds; the tile game's waits for a click.
    for at in 3 15; do now=$((ended + at)); stop "${name}_result_$at"; done
    now=$((ended + 30)); ev "lclick 320 240"
    now=$((ended + 80)); stop "${name}_after"; now=$((now + 2)); ev "quit"
    minigame_run "$name" "$seed" $((shown - 2))
}
minigame tiles 1 7 12 16 0 10007
minigame boat 1 7 4 16 0 10008
minigame zither 1 7 8 1 0 10009
minigame bells 2 13 6 16 1 10010
minigame dance 1 13 6 16 1 10011

# ---- The window closed while a planned half month runs: the question before its next step, then
# 取消 (the go-on spot), and the run goes on. The first run finds the tick the question comes.
close_run() {
    local e
    mkdir -p "$dir/saves-close"
    cp "$base_save" "$dir/saves-close/rui01.sav"
    for e in "3 lclick 300 200" "5 move 60 300" "6 lclick 60 300" "8 move 240 155" "9 lclick 240 155"; do
        echo "$e" >>"$script"
    done
    now=9; go_on_until 41
    click "$labour"; click "$farming"; click "$farming"; click "$ret"
    click "$run"; now=$((now + 6)); ev "close"
    sort -n -s -k1,1 -o "$script" "$script"
    "$game" --headless --seed 1 --lang "$walk_lang" --data-dir "$play" --save-dir "$dir/saves-close" --script "$script" \
        --trace >"$dir/close.trace" 2>"$dir/close.err" || fail "close: exited $?: $(tail -n 5 "$dir/close.err")"
}
begin close; echo "600 quit" >>"$script"; close_run
asked=$(first_tick "$dir/close.trace" "leave asked during run")
[ -n "$asked" ] || fail "close: no question while the half month ran: $(tail -n 8 "$dir/close.trace")"
begin close
now=$((asked + 2)); stop main_run_close_question; now=$((asked + 4)); ev "lclick $go_on"
now=$((asked + 60)); ev "quit"
close_run
grep -q ' leave cancelled$' "$dir/close.trace" || fail "close: 取消 did not keep the run: $(tail -n 8 "$dir/close.trace")"

# ---- A visit and an ending: gallery.sh's save of the last half month (the turtle's daughter,
# 23/12/16), a visit to the first sage planned and run; its scenes, then the ending's pages.
{
    for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done
    le32 1
    head -c $((444 - 44)) /dev/zero
    le32 23; le32 12; le32 16
    head -c $((591 - 456)) /dev/zero
} >"$dir/last.sav"
mkdir -p "$dir/saves-ending"
cp "$dir/last.sav" "$dir/saves-ending/rui01.sav"
begin ending
for e in "3 lclick 300 200" "5 move 60 300" "6 lclick 60 300" "8 move 240 155" "9 lclick 240 155"; do echo "$e" >>"$script"; done
now=9; go_on_until 41
click "$special"; click "587 330"; click "514 292"; stop_after 2 ending_visit_planned
click "$run"; ran=$now
# Clicks at the start menu's joke item end her lines and wait out the pages (which no click cuts
# short); the staff clip and the start menu that follow take them too, doing nothing.
for ((at = 5; at < 700; at += 10)); do now=$((ran + at)); ev "lclick 360 460"; done
for at in 10 30 60 100 160 230 300 380 460 540 620; do now=$((ran + at)); stop "ending_$at"; done
now=$((ran + 700)); ev "quit"
sort -n -s -k1,1 -o "$script" "$script"
"$game" --headless --seed 3 --lang "$walk_lang" --data-dir "$play" --save-dir "$dir/saves-ending" --script "$script" --trace \
    >"$dir/ending.trace" 2>"$dir/ending.err" || fail "ending: exited $?: $(tail -n 5 "$dir/ending.err")"
grep -qE '^T[0-9]+ ending [0-9]+$' "$dir/ending.trace" || fail "no ending was reached: $(tail "$dir/ending.trace")"

# ---- The error box: damaged data names its file in the message the box would show (a headless
# run says it on stderr only); its lines are checked as texts of a screen.
mkdir -p "$dir/damaged"
for f in Music LOGO.AVI STAFF.AVI Locale; do ln -s "$(cd "$data" && pwd)/$f" "$dir/damaged/$f"; done
cp -r "$(cd "$data" && pwd)/Data" "$dir/damaged/Data"
: >"$dir/damaged/Data/MainMenu.QPG"
"$game" --headless --ticks 30 --lang "$walk_lang" --data-dir "$dir/damaged" >/dev/null 2>"$dir/error.err" &&
    fail "the game started on damaged data"
[ -s "$dir/error.err" ] || fail "damaged data gave no message"
python3 -c 'import json, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    print(json.dumps({"text": line.rstrip("\n"), "overflow": False}, ensure_ascii=False))' "$dir/error.err" >"$out/error_box.jsonl"

# ---- The record: wholegame.sh's seeded whole game (its own checks in zh_TW, its script and dump
# kept), then the same script in qps; both dumps must be the same.
WHOLEGAME_SHOTS="$dir/whole" bash "$(dirname "$0")/wholegame.sh" "$build" >"$dir/whole.out" ||
    fail "the whole game in zh_TW: $(tail -n 3 "$dir/whole.out")"
sed -E "s#shot $dir/whole/#shot $dir/whole/${walk_lang}_#" "$dir/whole/wholegame.txt" >"$dir/whole_qps.txt"
mkdir -p "$dir/saves-whole"
"$game" --headless --seed 5 --lang "$walk_lang" --data-dir "$play" --save-dir "$dir/saves-whole" --script "$dir/whole_qps.txt" \
    --dump-state "$dir/whole_qps.json" >/dev/null 2>"$dir/whole_qps.err" || fail "the whole game in qps exited $?"
cmp -s "$dir/whole/state.json" "$dir/whole_qps.json" ||
    fail "the whole game ends in another record in $walk_lang: $(diff "$dir/whole/state.json" "$dir/whole_qps.json" | head -n 8)"
echo "record: the seeded whole game ends in the same record in zh_TW and $walk_lang ($(wc -c <"$dir/whole_qps.json") bytes)"

# ---- Every dump checked against the pending list; the report in full.
python3 "$(dirname "$0")/support/qps_check.py" "$out" "$pending_file" >"$dir/report.txt"
status=$?
cat "$dir/report.txt"
((status == 0)) || fail "the $walk_lang walk found texts from code or overflowing (above)"
