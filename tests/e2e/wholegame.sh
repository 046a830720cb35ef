#!/usr/bin/env bash
# A whole game, headless and seeded, all by clicks: the start menu's new game, the opening played
# to its choice and the turtle chosen; then every half month from 7/1/1 (age 10) to 23/12/16 (the
# one that brings age 27), each planned and run, every question declined (festivals, promotions,
# pocket money); then the farewell and ending pages, the click after the last, the staff clip and
# the start menu again. The trace must show every half month in calendar order, the ending the
# rules give for the dumped record, and the views of the close in order; the record must agree
# with the activities the trace reports and hold every value in range.
# WHOLEGAME_SHOTS=DIR keeps the shots, the script, the trace and the dump.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
shots="${WHOLEGAME_SHOTS:-$dir}"
mkdir -p "$shots"
script="$dir/wholegame.txt"

readonly half_month_count=$((17 * 24))
readonly palace_half_month=$((4 * 24))  # 11/1/1, the first half month at age 14
readonly period=400                     # ticks given to each half month

# The plan of every half month: the healing magic, then farming, sewing and service, needlework
# and letters, and a holiday. From age 14 farming and service are closed: the same clicks plan
# nothing, and a second sewing follows them.
readonly child_kinds="0 3 2 8 10 36"
readonly grown_kinds="3 3 8 10 36"
plan_half_month() {  # K: the half month's index from 7/1/1
    heal_first
    click "$labour"; click "$farming"; click "$sewing"; click "$service"
    (($1 >= palace_half_month)) && click "$sewing"
    (($1 == palace_half_month)) && { now=$((now + 2)); ev "shot $shots/whole_labour_at_14.png"; }
    click "$ret"
    click "$learning"; click "$needlework"; click "$letters"; click "$ret"
    click "$special"; click "$holiday"
}

: >"$script"
# The logo ended by a click, the new-game item, and the whole opening: its arrows come some 1041
# ticks after it began; the turtle's arrow is clicked then, and the main screen follows 60 ticks on.
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270" "400 shot $shots/whole_opening.png" \
    "1070 lclick 379 46"; do
    echo "$e" >>"$script"
done
now=1128
go_on_until 1174

cycle=$now
for ((k = 0; k < half_month_count; ++k)); do
    now=$cycle
    ((k > 0)) && ev "rclick $menu_area"
    plan_half_month "$k"
    click "$run"
    go_on_until "$((cycle + period - 6))"
    ((k == 0)) && { now=$((cycle + period - 2)); ev "shot $shots/whole_first_growth.png"; }
    cycle=$((cycle + period))
done
# The farewell and ending pages begin inside the last period and take some 570 ticks (10 ticks a
# second); clicks every 20 ticks meanwhile must not cut them short, the first after the last page
# starts the staff clip and the next one ends it. They are made on the start menu's joke item: a
# left click there acts on the item under the pointer (elsewhere it would act on the highlighted
# new-game item), and the joke starts nothing.
final=$cycle
now=$final
joke_item="360 460"
while ((now < final + 800)); do now=$((now + 20)); ev "lclick $joke_item"; done
for at in 100 300; do now=$((final + at + 1)); ev "shot $shots/whole_ending_$at.png"; done
now=$((final + 840)); ev "shot $shots/whole_start_menu.png"
now=$((now + 2)); ev "quit"
sort -n -s -k1,1 -o "$script" "$script"

start=$(date +%s.%N)
"$game" --headless --seed 5 --data-dir "$play" --script "$script" --trace \
    --dump-state "$dir/state.json" >"$dir/trace.txt" 2>"$dir/err.txt" || fail "headless run exited $?: $(cat "$dir/err.txt")"
end=$(date +%s.%N)
[ -n "${WHOLEGAME_SHOTS:-}" ] && cp "$script" "$dir/trace.txt" "$dir/state.json" "$shots/"
trace="$dir/trace.txt"
state="$dir/state.json"
dumped() { field "$state" "$@"; }

grep -q ' missing ' "$trace" && fail "missing pictures or animations: $(grep ' missing ' "$trace")"
grep -qE '^T[0-9]+ view 10(00[789]|01[01])$' "$trace" &&
    fail "a festival or promotion game was entered: $(grep -E 'view 10(00[789]|01[01])$' "$trace")"

# The opening played whole, the turtle chosen, the main screen after it.
for k in $(seq 1 11); do
    grep -qE "^T[0-9]+ opening scene $k$" "$trace" || fail "opening scene $k was not played: $(head -n 30 "$trace")"
done
grep -qx 'T1070 opening guardian 1' "$trace" || fail "the turtle was not chosen at tick 1070: $(head -n 30 "$trace")"
[ "$(grep -m1 -E '^T[0-9]+ view ' "$trace" | cut -d' ' -f3)" = 10001 ] || fail "the game did not start with the logo"
[ "$(grep -E '^T[0-9]+ view ' "$trace" | sed -n 2,4p | cut -d' ' -f3 | tr '\n' ' ')" = "10003 10002 10006 " ] ||
    fail "not the start menu, the opening and the main screen in order: $(grep -m 6 ' view ' "$trace")"

# Every half month from 7/1/1 to 23/12/16, in calendar order, none skipped.
expected=$(half_months "$half_month_count")
actual=$(traced_half_months "$trace")
[ "$(echo "$expected" | tail -n 1)" = 23/12/16 ] || fail "the expected half months do not end at 23/12/16"
[ "$actual" = "$expected" ] ||
    fail "half months run differ from 7/1/1 .. 23/12/16: $(diff <(echo "$expected") <(echo "$actual") | head -n 6 | tr '\n' ' ')"

# Each ran its plan; farming and service never ran from age 14 on.
plans() {
    local k=0 date
    for date in $expected; do
        if ((k++ < palace_half_month)); then echo "$date $child_kinds"; else echo "$date $grown_kinds"; fi
    done
}
check_plans "$trace" < <(plans)
check_scenes "$trace"

# The endings in the order the rules try them: the ending, the lowest rank, the gifts that must be
# owned (- for none), the value each effective attribute (virtue, intellect, physique, grace,
# artistry, charm) must exceed, and the fewest meetings with the prince.
readonly ending_tests='
0 5 5,1 900 900 900 900 900 900 3
1 5 2   800 800 800 800 800 800 1
2 4 0   600 600 600 600 600 600 1
3 0 3   800 500 500 500 500 500 0
4 0 4   500 500 500 500 500 800 0
5 1 -   400 400 400 400 400 400 0'
readonly cold_palace_below=400
ending_for() {  # RANK "SIX GIFT FLAGS" "SIX EFFECTIVE VALUES" MEETINGS
    local rank=$1 meetings=$4 ending min_rank gifts min_meetings held g i
    local -a owned e bound
    read -r -a owned <<<"$2"
    read -r -a e <<<"$3"
    while read -r ending min_rank gifts b0 b1 b2 b3 b4 b5 min_meetings; do
        [ -n "$ending" ] || continue
        bound=("$b0" "$b1" "$b2" "$b3" "$b4" "$b5")
        held=1
        ((rank >= min_rank && meetings >= min_meetings)) || held=0
        if [ "$gifts" != - ]; then
            for g in ${gifts//,/ }; do ((owned[g] == 1)) || held=0; done
        fi
        for i in 0 1 2 3 4 5; do ((e[i] > bound[i])) || held=0; done
        ((held)) && { echo "$ending"; return; }
    done <<<"$ending_tests"
    held=1
    for i in 0 1 2 3 4 5; do ((e[i] < cold_palace_below)) || held=0; done
    if ((rank >= 1 && held && e[5] < e[0])); then echo 6; else echo 7; fi
}
# The rules on cases at their edges, before they judge the run.
while read -r rank gifts values meetings want what; do
    got=$(ending_for "$rank" "$(echo "$gifts" | sed 's/./& /g')" "${values//,/ }" "$meetings")
    [ "$got" = "$want" ] || fail "the ending rules give $got, not $want, for $what"
done <<'CASES'
5 010001 999,999,999,999,999,999 3 0 an empress-to-be_with_both_gifts_and_three_meetings
5 010001 999,999,999,999,999,999 2 5 two_meetings_only:_the_nun
5 011001 999,999,999,999,999,999 2 1 two_meetings_and_the_jade
5 010001 900,999,999,999,999,999 3 5 a_virtue_of_exactly_900
4 100000 601,601,601,601,601,601 1 2 rank_4_with_the_zither
0 000100 801,501,501,501,501,501 0 3 a_commoner_with_the_monk's_beads
0 000010 501,501,501,501,501,801 0 4 a_commoner_with_the_fox's_rouge
1 000000 500,500,500,500,500,400 0 7 a_charm_of_exactly_400
1 000000 300,300,300,300,300,299 0 6 everything_low,_charm_below_virtue
1 000000 300,300,300,300,300,300 0 7 everything_low,_charm_equal_to_virtue
0 000000 300,300,300,300,300,299 0 7 a_commoner_with_everything_low
CASES

# One ending, after the last half month's last activity; it is the one the rules give for the
# dumped record (the ending does not change the record).
[ "$(grep -cE '^T[0-9]+ ending [0-9]+$' "$trace")" = 1 ] || fail "not one ending line: $(grep -E ' ending [0-9]+$' "$trace")"
ending_line=$(grep -nE '^T[0-9]+ ending [0-9]+$' "$trace")
last_activity=$(grep -nE '^T[0-9]+ activity ' "$trace" | tail -n 1)
((${ending_line%%:*} > ${last_activity%%:*})) || fail "the ending ($ending_line) came before the last activity ($last_activity)"
ending=${ending_line##* }
read -r -a base <<<"$(dumped AttributeSheet base)"
read -r -a bonus <<<"$(dumped AttributeSheet bonus)"
effective=""
for i in 0 1 2 3 4 5; do effective+="$((base[i] + bonus[i] > 999 ? 999 : base[i] + bonus[i])) "; done
rank=$(dumped CourtRank rank)
gifts=$(dumped Belongings giftOwned)
meetings=$(dumped DaughterRecord princeMeetings)
want=$(ending_for "$rank" "$gifts" "$effective" "$meetings")
[ "$ending" = "$want" ] ||
    fail "ending $ending, but the rules give $want for rank $rank, gifts $gifts, effective values $effective, $meetings meetings"

# The close: the ending view, the staff clip after a click, the start menu; nothing else.
views_after=$(sed -n "${ending_line%%:*},\$p" "$trace" | sed -nE 's/^T[0-9]+ view ([0-9]+)$/\1/p' | tr '\n' ' ')
[ "$views_after" = "10012 10014 10003 " ] || fail "views after the ending: $views_after, not 10012 10014 10003"
grep -qE "^T[0-9]+ ending view $ending$" "$trace" || fail "the ending view does not show ending $ending"
tracks=(14 15 15 15 16 16 16 16)
played=$(sed -n "${ending_line%%:*},\$p" "$trace" | sed -nE '/ view 10012$/,/ view 10014$/s/^T[0-9]+ cd play ([0-9]+)$/\1/p')
[ "$played" = "${tracks[$ending]}" ] || fail "ending $ending played track(s) '$played', not ${tracks[$ending]}"

# The eight pages, each for its fade, its rows and a last second (10 ticks a second), though clicks
# came all along; only a click after the last page starts the staff clip.
page_ticks=(90 80 120 40 70 40 70 40)
mapfile -t marks < <(sed -nE 's/^T([0-9]+) (ending page [0-7]|view 10014)$/\1 \2/p' "$trace")
[ "${#marks[@]}" = 9 ] || fail "not eight pages and the staff clip: ${marks[*]}"
for k in 0 1 2 3 4 5 6 7; do
    [ "${marks[k]#* }" = "ending page $k" ] || fail "page $k is not the $((k + 1))th mark: ${marks[*]}"
    lasted=$((${marks[k + 1]%% *} - ${marks[k]%% *}))
    if ((k < 7)); then
        ((lasted == page_ticks[k])) || fail "page $k lasted $lasted ticks, not ${page_ticks[k]}: ${marks[*]}"
    else
        ((lasted >= page_ticks[k])) || fail "the staff clip came $lasted ticks after the last page began: ${marks[*]}"
    fi
done
[ -n "$(awk -v from="${marks[0]%% *}" -v to="${marks[7]%% *}" '$1 > from && $1 < to && $2 == "lclick"' "$script")" ] ||
    fail "no click was made during the pages"

# The record after a whole life: age 27, the date after 23/12/16, the palace entered at 14 (rank 1,
# court clothes for the commoner's), farming and service closed, and every promotion declined.
[ "$(dumped GameCalendar age)" = 27 ] || fail "the record's age is $(dumped GameCalendar age), not 27"
[ "$(dumped GameCalendar year)/$(dumped GameCalendar month)/$(dumped GameCalendar day)" = 24/1/1 ] ||
    fail "the record's date is not 24/1/1, the one after 23/12/16"
[ "$(dumped AttributeSheet guardian)" = 1 ] || fail "the guardian chosen in the opening was not kept"
[ "$rank" = 1 ] || fail "rank $rank though the palace was entered and every promotion declined"
read -r -a owned <<<"$(dumped Belongings clothesOwned)"
[ "${owned[8]}/${owned[9]}" = 0/1 ] || fail "clothes 8 and 9 owned: ${owned[8]}, ${owned[9]}, not 0 and 1"
read -r -a open <<<"$(dumped ActivityTally jobOpen)"
[ "${open[0]}/${open[2]}" = 0/0 ] || fail "farming or service still open at 27: ${open[*]}"

check_lifetime "$trace" "$state"
check_rewards "$trace" "$state" <<'REWARDS'
8 30 Belongings clothesEver 1 needlework's summer clothes
8 40 Belongings clothesEver 3 needlework's winter clothes
10 40 Belongings keepsakeEver 3 letters' translated sutra
REWARDS
check_holidays "$trace" "$state"
check_ranges "$state"

for f in whole_opening whole_first_growth whole_labour_at_14 whole_ending_100 whole_ending_300 whole_start_menu; do
    [ -s "$shots/$f.png" ] || fail "no shot $f.png"
done
cmp -s "$shots/whole_ending_100.png" "$shots/whole_ending_300.png" && fail "two ending pages look the same"
cmp -s "$shots/whole_ending_300.png" "$shots/whole_start_menu.png" && fail "the start menu looks like an ending page"

# The same clicks in the pseudo-language, with its own pictures and clips, play the same game to
# the same record: no language adds or removes a wait, a click or a random draw.
[ -d "$data/Data/qps" ] || fail "the game data has no qps pictures"
sed "s#shot $shots/#shot $dir/qps_#" "$script" >"$dir/wholegame_qps.txt"
"$game" --headless --seed 5 --lang qps --data-dir "$play" --script "$dir/wholegame_qps.txt" --trace \
    --dump-state "$dir/state_qps.json" >"$dir/trace_qps.txt" 2>"$dir/err_qps.txt" || fail "qps run exited $?: $(cat "$dir/err_qps.txt")"
grep -q ' missing ' "$dir/trace_qps.txt" && fail "missing pictures or animations in qps: $(grep ' missing ' "$dir/trace_qps.txt")"
cmp -s "$state" "$dir/state_qps.json" || fail "the qps game ended in another record: $(diff "$state" "$dir/state_qps.json" | head -5)"
cmp -s "$shots/whole_start_menu.png" "$dir/qps_whole_start_menu.png" && fail "the qps start menu shows the reference pictures"

ticks=$(last_tick "$trace")
seconds=$(seconds_between "$start" "$end")
echo "ok: ending $ending; $ticks ticks in $seconds s, $(awk -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.0f", t / s }') ticks per second"
