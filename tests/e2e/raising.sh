#!/usr/bin/env bash
# Two years of raising, headless and seeded, all by clicks on the main screen: a new game from the
# start menu with the opening skipped; a first half month planned with jobs, lessons, a tonic try
# and a holiday; then 48 more, each planned and run, every festival request declined; at the end a
# save to slot 1 and its load. The trace must show every half month in calendar order with no
# mini-game, the dumped record must agree with the activities the trace reports, and every value
# must lie inside its range. RAISING_SHOTS=DIR keeps the shots, the script, the trace and the dump.
. "$(dirname "$0")/support/gamedir.bash" "$1"
shots="${RAISING_SHOTS:-$dir}"
mkdir -p "$shots"
script="$dir/raising.txt"

# Screen points (centres of the pictures the main screen places there).
go_on="234 335"      # the decline button of a question; on the main screen a spot that takes no click
menu_area="540 300"  # right click: from any panel back to the top panel
ret="570 439"        # the panel's return button
run="70 446"         # the plan's run button
magic="587 292" heal="514 330" labour="587 330" learning="514 330" special="514 368" system="587 368"
farming="514 292" sewing="587 330" service="514 330"
needlework="514 254" letters="514 292"
tonic="514 330" holiday="514 368" first_list_slot="495 225"
save="514 292" load="587 292" slot1="500 225"

now=0  # the tick of the next scripted event
ev() { echo "$now $*" >>"$script"; }
# A left click 4 ticks on: a pressed button holds the input for 3 ticks.
click() { now=$((now + 4)); ev "lclick $*"; }
# Left clicks at the go-on spot every other tick up to tick $1: they end every line shown until a
# click and decline every question, and do nothing on the main screen.
go_on_until() { while ((now + 2 <= $1)); do now=$((now + 2)); ev "lclick $go_on"; done; }

# The plan of every half month: the healing magic first (a cold or heat faintness stays until it
# is healed and costs affection on every activity), then three jobs, two lessons and a holiday.
readonly plan_kinds="0 3 2 8 10 36"
plan_half_month() {
    click "$magic"; click "$heal"; now=$((now + 50)); click "$ret"
    click "$labour"; click "$farming"; click "$sewing"; click "$service"; click "$ret"
    click "$learning"; click "$needlework"; click "$letters"; click "$ret"
    click "$special"; click "$holiday"
}

: >"$script"
# Start menu, new game, the opening skipped and the turtle chosen (as mainscreen.sh does).
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270" "20 lclick 300 200" "30 lclick 379 46"; do
    echo "$e" >>"$script"
done
now=88
go_on_until 134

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
expected=$(for y in 7 8 9; do for m in $(seq 1 12); do echo "$y/$m/1"; echo "$y/$m/16"; done; done | head -n 49)
actual=$(sed -nE 's/^T[0-9]+ halfmonth (.*)$/\1/p' "$trace")
[ "$actual" = "$expected" ] ||
    fail "half months run: $(echo "$actual" | tr '\n' ' ')instead of $(echo "$expected" | tr '\n' ' ')"

# Every half month ran its whole plan: the kinds between one halfmonth line and the next.
awk -v kinds="$plan_kinds" '
    / halfmonth / { if (n) check(); date = $3; got = ""; n++ ; next }
    / activity / { got = got (got == "" ? "" : " ") $3 }
    function check() { if (got != kinds) { print date ": " got; bad = 1 } }
    END { if (n) check(); exit bad }' "$trace" >"$dir/plans.txt" ||
    fail "half months whose plan did not run as planned ($plan_kinds): $(cat "$dir/plans.txt")"
grep -qE ' activity 2[4-9] ' "$trace" && fail "a tonic ran though a new game holds no soup"
# Every scene played to its end: a success shows its place for 1000 ms and its line for 1000 ms, a
# failure 2000 ms more, before the next activity of the half month runs.
awk '
    / activity / { tick = substr($1, 2) + 0
                   if (prev != "" && tick - prevTick < (prevResult == "success" ? 20 : 40))
                       { print prev " then " $0; bad = 1 }
                   prev = $0; prevTick = tick; prevResult = $4 }
    / halfmonth / { prev = "" }
    END { exit bad }' "$trace" >"$dir/scenes.txt" || fail "scenes cut short: $(cat "$dir/scenes.txt")"

# A field of a record dumped as JSON (one "name": value line per field inside its part), its
# values separated by spaces.
field() {  # file part name
    awk -v part="\"$2\":" -v name="\"$3\":" '
        $1 == part { inside = 1; next }
        /^  }/ { inside = 0 }
        inside && $1 == name { sub(/^[^:]*: /, ""); sub(/,$/, ""); gsub(/[][,]/, ""); print; exit }' "$1"
}
dumped() { field "$state" "$@"; }

# The record's date is the half month after the last one run; she is two years older than at 10.
IFS=/ read -r y m d <<<"$(echo "$actual" | tail -n 1)"
if [ "$d" = 1 ]; then d=16; else d=1; m=$((m % 12 + 1)); [ "$m" = 1 ] && y=$((y + 1)); fi
[ "$(dumped GameCalendar year)/$(dumped GameCalendar month)/$(dumped GameCalendar day)" = "$y/$m/$d" ] ||
    fail "the record's date is not $y/$m/$d, the one after the last half month: $(cat "$state")"
[ "$(dumped GameCalendar age)/$(dumped GameCalendar ageBand)" = 12/0 ] ||
    fail "age and age band are not 12 and 0: $(dumped GameCalendar age), $(dumped GameCalendar ageBand)"
[ "$(dumped AttributeSheet guardian)" = 1 ] || fail "the guardian chosen in the opening was not kept"

# Lifetime counts of the jobs and lessons against the activities of the trace.
read -r -a lifetime <<<"$(dumped ActivityTally lifetime)"
[ "${#lifetime[@]}" -eq 18 ] || fail "the lifetime counts are not 18 values: ${lifetime[*]}"
for kind in $(seq 0 17); do
    ran=$(grep -cE "^T[0-9]+ activity $kind (success|failure)$" "$trace")
    [ "$ran" -eq "${lifetime[$kind]}" ] ||
        fail "activity $kind ran $ran times in the trace, the record counts ${lifetime[$kind]}"
done

# Long study pays: the first success past the mark hands out the reward its line announces.
while read -r kind mark part name index what; do
    first_due=$(grep -nE "^T[0-9]+ activity $kind (success|failure)$" "$trace" | sed -n "$((mark + 1)),\$p" | grep -m1 ' success$')
    read -r -a have <<<"$(dumped "$part" "$name")"
    want=0
    [ -n "$first_due" ] && want=1
    [ "${have[$index]}" = "$want" ] ||
        fail "$what: $part.$name[$index] is ${have[$index]} though activity $kind ran ${lifetime[$kind]} times (first success past $mark: ${first_due:-none})"
done <<'REWARDS'
8 30 Belongings clothesEver 1 needlework's summer clothes
10 40 Belongings keepsakeEver 3 letters' translated sutra
REWARDS

# Every half month ended with a holiday that was taken: no half month without one is counted, and
# the holiday cleared every since-rest count.
grep -qE ' activity 36 failure$' "$trace" && fail "a holiday failed: $(grep ' activity 36 failure' "$trace")"
[ "$(dumped DaughterRecord periodsWithoutHoliday)" = 0 ] ||
    fail "half months without a holiday counted: $(dumped DaughterRecord periodsWithoutHoliday)"
[ -z "$(dumped ActivityTally sinceRest | tr -d ' 0')" ] ||
    fail "since-rest counts left after the last holiday: $(dumped ActivityTally sinceRest)"

# Every value inside its range.
while read -r part name low high; do
    values=$(dumped "$part" "$name")
    [ -n "$values" ] || fail "the dump has no $part.$name"
    for v in $values; do
        [[ "$v" =~ ^-?[0-9]+$ ]] && [ "$v" -ge "$low" ] && [ "$v" -le "$high" ] ||
            fail "$part.$name = $values, outside $low..$high"
    done
done <<'RANGES'
AttributeSheet base 0 999
AttributeSheet stamina 0 999
AttributeSheet money 0 999999
AttributeSheet bonus 0 999
ActivityTally jobOpen 0 1
ActivityTally lifetime 0 99999
ActivityTally sinceRest 0 99999
Belongings soups 0 9
Belongings jewels 0 99999
Belongings clothesWorn 0 9
Belongings clothesOwned 0 1
Disposition luck 1 20
Disposition mood 1 20
Disposition affection 1 20
MagicUse usedThisHalf 0 1
CourtRank rank 0 5
RANGES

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

ticks=$(tail -n 1 "$trace" | sed -nE 's/^T([0-9]+) .*/\1/p')
echo "ok: $ticks ticks in $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s"
