#!/usr/bin/env bash
# Two years of raising, headless and seeded, all by clicks on the main screen: a new game from the
# start menu with the opening skipped; a first half month planned with jobs, lessons, a tonic try
# and a holiday; then 48 more, each planned and run, every festival request declined; at the end a
# save to slot 1 and its load. The trace must show every half month in calendar order with no
# mini-game, the dumped record must agree with the activities the trace reports, and every value
# must lie inside its range. RAISING_SHOTS=DIR keeps the shots, the script, the trace and the dump.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
shots="${RAISING_SHOTS:-$dir}"
mkdir -p "$shots"
script="$dir/raising.txt"

: >"$script"
start_new_game

# The first half month, from the top panel: the plan with a try at a tonic (a new game holds no
# soup, so the tonic list is all greyed and the click plans nothing), and shots inside the first
# three scenes (farming and sewing fail with this seed, service succeeds).
cycle=$now
plan_half_month
click "$tonic"; click "$first_list_slot"; now=$((now + 2)); ev "shot $shots/raising_tonic_list.png"
click "$ret"; now=$((now + 4)); ev "shot $shots/raising_planned.png"
click "$run"; ran=$now
now=$((ran + 15)); ev "shot $shots/raising_scene_farming.png"
now=$((ran + 55)); ev "shot $shots/raising_scene_sewing.png"
now=$((ran + 90)); ev "shot $shots/raising_scene_service.png"
now=$ran
# A period holds the planning, five failed scenes of 41 ticks, the holiday, the end of the half
# month with a festival question and the lines that follow.
period=400
go_on_until "$((cycle + period - 6))"
now=$((cycle + period - 2)); ev "shot $shots/raising_growth.png"

# 48 more half months, each from the growth table the last one left on the menu.
for ((k = 1; k <= 48; ++k)); do
    cycle=$((cycle + period))
    now=$cycle; ev "rclick $menu_area"
    [ "$k" -eq 1 ] && { now=$((now + 2)); ev "shot $shots/raising_next_half_month.png"; }
    plan_half_month
    click "$run"
    go_on_until "$((cycle + period - 6))"
done

# Save to slot 1 and load it back; the lines that follow a load are clicked away.
now=$((cycle + period)); ev "rclick $menu_area"
# Each leaves a message on show for 2500 ms, which takes any click made meanwhile.
click "$system"; click "$save"; click "$slot1"; now=$((now + 30))
click "$ret"; click "$load"; click "$slot1"; now=$((now + 30))
go_on_until "$((now + 40))"
now=$((now + 4)); ev "shot $shots/raising_loaded.png"
now=$((now + 2)); ev "quit"
sort -n -s -k1,1 -o "$script" "$script"

start=$(date +%s.%N)
"$game" --headless --seed 3 --data-dir "$play" --script "$script" --trace \
    --dump-state "$dir/state.json" >"$dir/trace.txt" 2>"$dir/err.txt" || fail "headless run exited $?: $(cat "$dir/err.txt")"
end=$(date +%s.%N)
[ -n "${RAISING_SHOTS:-}" ] && cp "$script" "$dir/trace.txt" "$dir/state.json" "$shots/"
trace="$dir/trace.txt"
state="$dir/state.json"

grep -q ' missing ' "$trace" && fail "missing pictures or animations: $(grep ' missing ' "$trace")"
grep -qE '^T[0-9]+ view 1000[789]$' "$trace" && fail "a festival game was entered: $(grep -E 'view 1000[789]$' "$trace")"
grep -qx 'T[0-9]* save 1 ok' "$trace" || fail "no 'save 1 ok' in the trace"
grep -qx 'T[0-9]* load 1 ok' "$trace" || fail "no 'load 1 ok' in the trace"

# The half months, in calendar order: 7/1/1 to 9/1/1.
expected=$(half_months 49)
actual=$(traced_half_months "$trace")
[ "$actual" = "$expected" ] ||
    fail "half months run: $(echo "$actual" | tr '\n' ' ')instead of $(echo "$expected" | tr '\n' ' ')"

# Every half month ran its whole plan.
check_plans "$trace" < <(for date in $expected; do echo "$date $plan_kinds"; done)
grep -qE ' activity 2[4-9] ' "$trace" && fail "a tonic ran though a new game holds no soup"
check_scenes "$trace"

dumped() { field "$state" "$@"; }

# The record's date is the half month after the last one run; she is two years older than at 10.
IFS=/ read -r y m d <<<"$(echo "$actual" | tail -n 1)"
if [ "$d" = 1 ]; then d=16; else d=1; m=$((m % 12 + 1)); [ "$m" = 1 ] && y=$((y + 1)); fi
[ "$(dumped GameCalendar year)/$(dumped GameCalendar month)/$(dumped GameCalendar day)" = "$y/$m/$d" ] ||
    fail "the record's date is not $y/$m/$d, the one after the last half month: $(cat "$state")"
[ "$(dumped GameCalendar age)/$(dumped GameCalendar ageBand)" = 12/0 ] ||
    fail "age and age band are not 12 and 0: $(dumped GameCalendar age), $(dumped GameCalendar ageBand)"
[ "$(dumped AttributeSheet guardian)" = 1 ] || fail "the guardian chosen in the opening was not kept"

check_lifetime "$trace" "$state"
check_rewards "$trace" "$state" <<'REWARDS'
8 30 Belongings clothesEver 1 needlework's summer clothes
10 40 Belongings keepsakeEver 3 letters' translated sutra
REWARDS
check_holidays "$trace" "$state"
check_ranges "$state"

# Slot 1 holds what was loaded from it: the values the start of a half month after the load does
# not redraw agree between the file and the dumped record.
saved="$dir/saved.json"
"$build/qeltool" save show "$play/rui01.sav" >"$saved" || fail "qeltool cannot show slot 1"
while read -r part name; do
    [ "$(field "$saved" "$part" "$name")" = "$(dumped "$part" "$name")" ] ||
        fail "$part.$name: slot 1 holds '$(field "$saved" "$part" "$name")', the loaded record '$(dumped "$part" "$name")'"
done <<'KEPT'
AttributeSheet base
AttributeSheet stamina
AttributeSheet money
ActivityTally lifetime
GameCalendar year
GameCalendar month
GameCalendar day
Belongings clothesOwned
Disposition affection
CourtRank rank
KEPT

for f in raising_planned raising_scene_farming raising_scene_sewing raising_scene_service raising_growth raising_next_half_month; do
    [ -s "$shots/$f.png" ] || fail "no shot $f.png"
done
cmp -s "$shots/raising_planned.png" "$shots/raising_scene_farming.png" && fail "the farming scene shows nothing"
cmp -s "$shots/raising_scene_farming.png" "$shots/raising_scene_sewing.png" && fail "two scenes look the same"
cmp -s "$shots/raising_scene_sewing.png" "$shots/raising_scene_service.png" && fail "two scenes look the same"
cmp -s "$shots/raising_growth.png" "$shots/raising_next_half_month.png" && fail "the right click left the growth table"

echo "ok: $(last_tick "$trace") ticks in $(seconds_between "$start" "$end") s"
