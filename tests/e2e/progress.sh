#!/usr/bin/env bash
# Progress that is never lost, headless: the autosave as each half month's planning begins; a
# close of the window with unsaved progress asks, and saving and leaving lets the next run resume
# that state in one click; leaving without saving keeps the half month's start; SIGTERM and SIGHUP
# autosave and end with 0; an overwrite asks first and its cancel leaves the slot as it was;
# damaged slots show as damaged and cannot be loaded; Escape goes back from every panel to the
# top; Escape skips the opening. PROGRESS_SHOTS=DIR keeps the shots of both full load lists.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
shots="${PROGRESS_SHOTS:-$dir}"
qeltool="$build/qeltool"
autosave="$play/autosave.sav"

# The start of every run here: the logo clicked away, a new game, the opening skipped, the
# turtle chosen and the daughter's first lines clicked away; the main screen waits from tick 120.
prefix() {
    script="$dir/$1.txt"
    cat >"$script" <<'SCRIPT'
3 lclick 300 200
5 move 60 270
6 lclick 60 270
20 lclick 300 200
30 lclick 379 46
SCRIPT
    now=90
    go_on_until 110
    now=120
}
# Runs the script; sets out (the trace) and status. Extra options follow the name.
run() {
    local name="$1"
    shift
    out=$("$game" --headless --seed 7 --data-dir "$play" --script "$dir/$name.txt" --trace "$@" 2>"$dir/$name.err")
    status=$?
    echo "$out" >"$dir/$name.trace"
}
has() { echo "$out" | grep -qE "^T[0-9]+ $1\$" || fail "no '$1' in the trace: $out"; }
# The run ended on the tick of the trace line $1 (nothing of the script after it was played).
ends_at() {
    local at last
    at=$(echo "$out" | grep -E "^T[0-9]+ $1\$" | head -n 1 | cut -d' ' -f1)
    last=$(echo "$out" | tail -n 1 | cut -d' ' -f1)
    [ -n "$at" ] && [ "$at" = "$last" ] || fail "the run did not end at '$1': $out"
}
lacks() { echo "$out" | grep -qE "^T[0-9]+ $1\$" && fail "'$1' in the trace: $out"; true; }
saved() { "$qeltool" save show "$1" >"$dir/show.json" || fail "qeltool cannot read $1"; field "$dir/show.json" "$2" "$3"; }
# The healing magic: a change to the record that the autosave of the half month's start lacks.
heal() { click "$magic"; click "$heal"; now=$((now + 50)); click "$ret"; }

# --- the autosave of the half month's start, then close, leave: the autosave is still that start
prefix start
ev quit
run start
[ "$status" -eq 0 ] || fail "the first run exited $status"
has 'autosave ok'
[ "$(stat -c %s "$autosave")" -eq 591 ] || fail "the autosave is not 591 bytes"
cp "$autosave" "$dir/start.sav"

prefix leave
heal
now=$((now + 10)); ev close
now=$((now + 4)); ev "shot $shots/close_question.png"
click "164 336"  # 離開
now=$((now + 20)); ev quit
run leave
[ "$status" -eq 0 ] || fail "leaving without saving exited $status"
has 'close asked'
has 'leave unsaved'
ends_at 'leave unsaved'
cmp -s "$autosave" "$dir/start.sav" || fail "leaving without saving changed the autosave of the half month's start"
[ "$(saved "$autosave" MagicUse usedThisHalf)" = 0 ] || fail "the autosave holds the magic of the left game"

# --- close, save and leave; the next run resumes that state from the start menu in one click
prefix keep
heal
now=$((now + 10)); ev close
click "74 336"  # 儲存
now=$((now + 20)); ev quit
run keep --dump-state "$dir/keep.json"
[ "$status" -eq 0 ] || fail "saving and leaving exited $status"
has 'leave saved'
ends_at 'leave saved'
[ "$(saved "$autosave" MagicUse usedThisHalf)" = 1 ] || fail "the autosave lacks the magic used"
[ "$(saved "$autosave" AttributeSheet base)" = "$(field "$dir/keep.json" AttributeSheet base)" ] ||
    fail "the autosave's attributes are not those of the game left"

cat >"$dir/resume.txt" <<SCRIPT
3 lclick 300 200
4 move 60 235
5 shot $dir/menu.png
6 lclick 60 235
12 quit
SCRIPT
run resume --dump-state "$dir/resume.json"
[ "$status" -eq 0 ] || fail "the resumed run exited $status"
has 'resume auto'
has 'load auto ok'
has 'view 10006'
for f in base money stamina; do
    [ "$(field "$dir/resume.json" AttributeSheet $f)" = "$(field "$dir/keep.json" AttributeSheet $f)" ] ||
        fail "the resumed game's $f differs from the game left"
done

# --- the start menu by keys alone, 繼續遊戲 highlighted first since there is a game to go on
# with: Down twice and Enter open the load list, Up reaches the autosave's row, Enter loads it;
# Escape does nothing on the menu, Up from 新的開始 reaches 繼續遊戲
cat >"$dir/keys.txt" <<SCRIPT
3 lclick 300 200
4 key 0x28
5 key 0x28
6 key 0x0D
7 key 0x26
8 key 0x0D
13 quit
SCRIPT
run keys
has 'load auto ok'
has 'view 10006'
cat >"$dir/keys2.txt" <<SCRIPT
3 lclick 300 200
4 key 0x1B
5 key 0x28
6 key 0x26
7 key 0x20
12 quit
SCRIPT
run keys2
lacks 'view 10002'
has 'resume auto'
has 'load auto ok'

# --- nothing unsaved: a close ends the run at once, no question
prefix calm
now=$((now + 4)); ev close
now=$((now + 20)); ev quit
run calm
[ "$status" -eq 0 ] || fail "a calm close exited $status"
has 'close'
lacks 'close asked'

# --- SIGTERM during a half month's run: the autosave holds the record as the run began
prefix term
heal
click "$labour"; click "$farming"; click "$farming"
click "$run"
now=$((now + 6)); ev "signal TERM"
now=$((now + 400)); ev quit
run term
[ "$status" -eq 0 ] || fail "SIGTERM during the run exited $status"
has 'half month run'
has 'end session'
echo "$out" | grep -q 'activity 0 ' || fail "the run had not begun when the signal came: $out"
ends_at 'end session'
has 'autosave ok'
[ "$(echo "$out" | grep -c ' autosave ok$')" -eq 2 ] || fail "the signal did not write the autosave: $out"
[ "$(saved "$autosave" MagicUse usedThisHalf)" = 1 ] || fail "the autosave lacks the magic used before the run"
[ "$(saved "$autosave" ActivityTally lifetime | cut -d' ' -f1)" = 0 ] ||
    fail "the autosave holds a half month in the middle of its run"
[ "$(saved "$autosave" GameCalendar day)" = 1 ] || fail "the autosave is not of the half month that ran"

# --- SIGHUP from the script, and a real SIGTERM from outside while the game waits in planning
prefix hup
heal
now=$((now + 4)); ev "signal HUP"
now=$((now + 20)); ev quit
cp "$dir/start.sav" "$autosave"
run hup
[ "$status" -eq 0 ] || fail "SIGHUP exited $status"
ends_at 'end session'
[ "$(saved "$autosave" MagicUse usedThisHalf)" = 1 ] || fail "SIGHUP did not autosave the magic used"

prefix kill
"$game" --headless --seed 7 --data-dir "$play" --script "$dir/kill.txt" --ticks 100000000 --trace >"$dir/kill.trace" &
pid=$!
for _ in $(seq 100); do grep -q 'autosave ok' "$dir/kill.trace" && break; sleep 0.1; done
grep -q 'autosave ok' "$dir/kill.trace" || { kill -KILL $pid; fail "the killed run never reached the main screen"; }
kill -TERM $pid
wait $pid
status=$?
[ "$status" -eq 0 ] || fail "an outside SIGTERM exited $status"
grep -q ' end session$' "$dir/kill.trace" || fail "no 'end session' after the outside SIGTERM"

# --- a failed autosave: its notice shows once and play goes on (a save into a slot still works)
rm -f "$autosave"
mkdir -p "$autosave/held"  # a directory that is not empty stands where the autosave goes
prefix failing
# With this seed her lines end at the click of tick 104; no click follows until the notice is seen.
sed -i -E '/^(106|108|110) lclick/d' "$script"
now=110; ev "shot $shots/autosave_failed.png"
now=140; ev "shot $dir/notice_gone.png"  # the notice goes by itself, no click needed
click "$system"; click "$save"
click "500 329"  # slot 5
now=$((now + 30)); go_on_until $((now + 6))
now=$((now + 4)); ev quit
run failing
[ "$status" -eq 0 ] || fail "the run with a failing autosave exited $status"
[ "$(echo "$out" | grep -c ' autosave failed: ')" -eq 1 ] || fail "the autosave failure was not traced once: $out"
has 'save 5 ok'
[ -d "$autosave/held" ] || fail "the failed autosave touched what stood in its place"
cmp -s "$shots/autosave_failed.png" "$dir/notice_gone.png" && fail "no notice of the failed autosave, or it stayed"
echo "$out" | grep -qE '^T104 autosave failed: ' || fail "her lines did not end at tick 104: $out"
rm -rf "$autosave" "$play/rui05.sav" "$play"/rui05.*

# --- overwrite: cancel (by click and by Escape) leaves the slot byte for byte; confirm replaces it
le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
{
    for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done
    for v in 2 111 222 333 444 555 666 777 98765; do le32 "$v"; done
    head -c $((591 - 76)) /dev/zero
} >"$dir/other.sav"
for s in 01 02 03; do cp "$dir/other.sav" "$play/rui$s.sav"; done
prefix overwrite
click "$system"; click "$save"
click "500 225"  # slot 1
now=$((now + 4)); ev "shot $shots/overwrite_question.png"
click "$go_on"   # 取消
click "500 251"  # slot 2
now=$((now + 4)); ev "key 0x1B"
click "500 277"  # slot 3
now=$((now + 4)); ev "key 0x0D"
now=$((now + 30)); go_on_until $((now + 10))
now=$((now + 4)); ev quit
run overwrite
[ "$status" -eq 0 ] || fail "the overwrite run exited $status"
has 'save 1 cancelled'
has 'save 2 cancelled'
has 'save 3 ok'
cmp -s "$play/rui01.sav" "$dir/other.sav" || fail "a cancelled overwrite changed slot 1"
cmp -s "$play/rui02.sav" "$dir/other.sav" || fail "an overwrite declined with Escape changed slot 2"
cmp -s "$play/rui03.sav" "$dir/other.sav" && fail "a confirmed overwrite left slot 3 as it was"
[ "$(stat -c %s "$play/rui03.sav")" -eq 591 ] || fail "the replaced slot is not 591 bytes"

# --- both load lists full, with a damaged slot (cut short) and one with a wrong header
for s in 01 02 03 04 06 07 08 09 10 11 12; do cp "$autosave" "$play/rui$s.sav"; done
head -c 300 "$autosave" >"$play/rui05.sav"
{ le32 5; tail -c $((591 - 4)) "$autosave"; } >"$play/rui10.sav"
cat >"$dir/lists.txt" <<SCRIPT
3 lclick 300 200
4 move 60 300
5 lclick 60 300
6 move 240 295
7 shot $shots/start_load_list.png
8 lclick 240 295
9 shot $dir/refused.png
10 move 300 370
11 shot $shots/start_load_list_autosave.png
12 quit
SCRIPT
run lists
[ "$status" -eq 0 ] || fail "the start menu's load-list run exited $status"
has 'slot 5 damaged'
has 'slot 10 damaged'
has 'load 5 failed'
lacks 'view 10006'
cmp -s "$shots/start_load_list.png" "$dir/refused.png" || fail "the refused load changed the screen"
cmp -s "$shots/start_load_list.png" "$shots/start_load_list_autosave.png" && fail "the autosave's row took no highlight"

prefix mainlists
click "$system"; click "$load"
now=$((now + 6)); ev "shot $shots/main_load_list.png"
click "608 370"  # the page bar under its thumb: the second page
now=$((now + 6)); ev "shot $shots/main_load_list_page2.png"
now=$((now + 2)); ev quit
run mainlists
[ "$status" -eq 0 ] || fail "the main screen's load-list run exited $status"
has 'slot 5 damaged'
has 'slot 10 damaged'
cmp -s "$shots/main_load_list.png" "$shots/main_load_list_page2.png" && fail "the load list did not turn its page"

# --- Escape: from every panel back to the top; at the top nothing happens
prefix escape
now=$((now + 4)); ev "shot $dir/top.png"
now=$((now + 2)); ev "key 0x1B"
now=$((now + 2)); ev "shot $dir/top_escape.png"
k=0
while read -r path; do
    for point in $path; do click "${point/,/ }"; done
    now=$((now + 6)); ev "key 0x1B"
    now=$((now + 2)); ev "shot $dir/back$k.png"
    k=$((k + 1))
done <<'PANELS'
514,292
587,292
514,330
514,330 587,254
514,330 587,254 587,292
587,330
514,368
514,368 514,330
514,368 587,330
514,368 587,368
514,368 587,368 514,292
514,368 587,368 587,292
514,368 587,368 587,292 514,292
514,368 587,368 587,292 587,292
514,368 587,368 587,292 514,330
514,368 587,368 514,330
514,368 587,368 587,330
587,368
587,368 514,292
587,368 587,292
587,368 514,330
587,368 587,330
PANELS
# Over the plan Escape takes the last plan entry back, as a right click there; so does Backspace.
click "$labour"; click "$farming"; click "$farming"
now=$((now + 4)); ev "shot $dir/planned.png"
now=$((now + 2)); ev "move 100 400"
now=$((now + 2)); ev "key 0x1B"
now=$((now + 2)); ev "key 0x08"
now=$((now + 2)); ev "move $menu_area"
now=$((now + 2)); ev "key 0x1B"
now=$((now + 2)); ev "shot $dir/back_unplanned.png"
now=$((now + 4)); ev "rclick $menu_area"
now=$((now + 2)); ev "shot $dir/growth.png"
now=$((now + 2)); ev "key 0x1B"
now=$((now + 2)); ev "shot $dir/back_growth.png"
now=$((now + 4)); ev quit
run escape
[ "$status" -eq 0 ] || fail "the Escape run exited $status"
cmp -s "$dir/top.png" "$dir/top_escape.png" || fail "Escape at the top panel changed the screen"
cmp -s "$dir/top.png" "$dir/growth.png" && fail "the growth table did not open"
cmp -s "$dir/top.png" "$dir/planned.png" && fail "the plan entries did not show"
for shot in "$dir"/back*.png; do
    cmp -s "$dir/top.png" "$shot" || fail "Escape did not bring $(basename "$shot") back to the top panel"
done
[ "$k" -eq 22 ] || fail "only $k panels were tried"

# --- Escape skips the opening: at once between scenes, and by cutting a scene's pause short
cat >"$dir/opening.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
8 shot $shots/opening_cue.png
9 key 0x1B
30 quit
SCRIPT
run opening
has 'opening skip key'
echo "$out" | grep -qE '^T(9|10) opening scene 11$' || fail "Escape did not skip to the choice at once: $out"
cat >"$dir/opening2.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
120 key 0x1B
140 quit
SCRIPT
run opening2
echo "$out" | grep -q 'opening scene 1$' || fail "the first scene never began: $out"
echo "$out" | grep -qE '^T12[0-2] opening scene 11$' || fail "Escape did not cut the scene's pause short: $out"
echo "$out" | grep -q ' missing ' && fail "missing pictures: $(echo "$out" | grep ' missing ')"
echo ok
