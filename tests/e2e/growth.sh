#!/usr/bin/env bash
# The growth history, headless and seeded. Two years of raising by clicks, saved into slots 1..6
# at every eighth half month: the history written beside the last save holds the start and every
# half month's end, and at each save's date it agrees with what that save holds; each earlier
# side file is the start of the last one; the chart opens from the system panel. Then a save that
# has no side file is loaded (its chart starts at its own date, as its next save shows), and a
# save whose side file is damaged is loaded: the damaged file is set aside with a message.
# GROWTH_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
shots="${GROWTH_SHOTS:-$dir}"
mkdir -p "$shots"
script="$dir/growth.txt"
chart="514 368"  # the system panel's growth-chart button
slot_y=(0 225 251 277 303 329 355)

save_to() {  # slot 1..6; from the top panel back to it
    click "$system"; click "$save"; click "500 ${slot_y[$1]}"; now=$((now + 30))
    ev "rclick $menu_area"
}
# The same onto a slot that holds a game: its overwrite question answered with 確定.
save_over() {
    click "$system"; click "$save"; click "500 ${slot_y[$1]}"; click "94 336"; now=$((now + 30))
    ev "rclick $menu_area"
}

: >"$script"
start_new_game
cycle=$now
for ((k = 0; k < 48; ++k)); do
    now=$cycle; ev "rclick $menu_area"
    ((k > 0 && k % 8 == 0)) && save_to $((k / 8))
    plan_half_month
    click "$run"
    go_on_until "$((cycle + 460 - 6))"
    cycle=$((cycle + 460))
done
now=$cycle; ev "rclick $menu_area"
save_to 6
click "$system"; now=$((now + 4)); ev "shot $shots/growth_system.png"
click "$chart"; now=$((now + 4)); ev "shot $shots/growth_chart.png"
now=$((now + 2)); ev "quit"
sort -n -s -k1,1 -o "$script" "$script"

"$game" --headless --seed 3 --data-dir "$play" --script "$script" --trace --dump-state "$dir/state.json" \
    >"$dir/trace.txt" 2>"$dir/err.txt" || fail "headless run exited $?: $(cat "$dir/err.txt")"
grep -q ' missing ' "$dir/trace.txt" && fail "missing pictures: $(grep ' missing ' "$dir/trace.txt")"
for k in 1 2 3 4 5 6; do
    grep -qx "T[0-9]* save $k ok" "$dir/trace.txt" || fail "no 'save $k ok' in the trace"
    [ -f "$play/rui0$k.hist" ] || fail "slot $k was saved without its growth history"
done
[ -s "$dir/err.txt" ] && fail "the run complained: $(cat "$dir/err.txt")"

csv() { "$build/qeltool" history csv "$1" >"$2" || fail "qeltool cannot export $1"; }
csv "$play/rui06.hist" "$dir/all.csv"
[ "$(head -n 1 "$dir/all.csv")" = "year,month,day,age,virtue,intellect,physique,grace,artistry,charm,stamina,money,affection" ] ||
    fail "the CSV header is $(head -n 1 "$dir/all.csv")"
# The start and the end of each of the 48 half months, in calendar order.
[ "$(tail -n +2 "$dir/all.csv" | cut -d, -f1-3 | tr , /)" = "$(half_months 49)" ] ||
    fail "the history's dates are not 7/1/1 .. 9/1/1: $(tail -n +2 "$dir/all.csv" | cut -d, -f1-3 | tr '\n' ' ')"

# The values the history gives a date, and those of a dumped record (a save shown, or the run's
# end): effective attributes, stamina, money, affection.
row_at() { awk -F, -v d="$2,$3,$4" 'NR > 1 && $1","$2","$3 == d { print $5, $6, $7, $8, $9, $10, $11, $12, $13 }' "$1"; }
dumped_values() {  # json
    local -a base bonus
    read -r -a base <<<"$(field "$1" AttributeSheet base)"
    read -r -a bonus <<<"$(field "$1" AttributeSheet bonus)"
    local i v out=""
    for i in 0 1 2 3 4 5; do
        v=$((base[i] + bonus[i])); ((v > 999)) && v=999
        out+="$v "
    done
    echo "$out$(field "$1" AttributeSheet stamina) $(field "$1" AttributeSheet money) $(field "$1" Disposition affection)"
}
date_of() { echo "$(field "$1" GameCalendar year) $(field "$1" GameCalendar month) $(field "$1" GameCalendar day)"; }
for k in 1 2 3 4 5 6; do
    "$build/qeltool" save show "$play/rui0$k.sav" >"$dir/save$k.json" || fail "qeltool cannot show slot $k"
    saved=$(dumped_values "$dir/save$k.json")
    charted=$(row_at "$dir/all.csv" $(date_of "$dir/save$k.json"))
    [ "$saved" = "$charted" ] || fail "slot $k ($(date_of "$dir/save$k.json")) holds '$saved', the history '$charted'"
    csv "$play/rui0$k.hist" "$dir/slot$k.csv"
    [ "$(head -n "$(wc -l <"$dir/slot$k.csv")" "$dir/all.csv")" = "$(cat "$dir/slot$k.csv")" ] ||
        fail "the history of slot $k is not the start of the last one"
done
[ "$(wc -l <"$dir/slot1.csv")" -eq 10 ] || fail "slot 1, saved after 8 half months, holds $(($(wc -l <"$dir/slot1.csv") - 1)) samples"
# The run ended on the date of the last sample, with nothing changed since.
[ "$(dumped_values "$dir/state.json")" = "$(tail -n 1 "$dir/all.csv" | cut -d, -f5- | tr , ' ')" ] ||
    fail "the last sample $(tail -n 1 "$dir/all.csv") is not the record at the end: $(dumped_values "$dir/state.json")"
cmp -s "$shots/growth_system.png" "$shots/growth_chart.png" && fail "the chart button showed nothing"

# A save without a side file (slot 7, a copy of slot 3) and one with a damaged side file (slot 2).
cp "$play/rui03.sav" "$play/rui07.sav"
printf 'qel-growth-history 1\nsave 00\nsample 7 1 1\n' >"$play/rui02.hist"
cp "$play/rui02.hist" "$dir/damaged.hist"
cat >"$dir/load.txt" <<SCRIPT
3 lclick 300 200
5 move 60 300
6 lclick 60 300
8 move 400 155
9 lclick 400 155
SCRIPT
now=9; script="$dir/load.txt"
go_on_until 60
# A load leaves the top panel on show.
now=60
save_over 4
click "$system"; click "$load"; click "500 ${slot_y[2]}"; now=$((now + 30))
go_on_until $((now + 30))
click "$system"; click "$chart"; now=$((now + 4)); ev "shot $shots/growth_chart_loaded.png"
now=$((now + 2)); ev "quit"
sort -n -s -k1,1 -o "$script" "$script"
"$game" --headless --seed 4 --data-dir "$play" --script "$script" --trace >"$dir/trace2.txt" 2>"$dir/err2.txt" ||
    fail "second run exited $?: $(cat "$dir/err2.txt")"
grep -qx 'T9 load 7 ok' "$dir/trace2.txt" || fail "slot 7 did not load: $(head -n 20 "$dir/trace2.txt")"
grep -qx 'T[0-9]* save 4 ok' "$dir/trace2.txt" || fail "no 'save 4 ok'"
grep -qx 'T[0-9]* load 2 ok' "$dir/trace2.txt" || fail "slot 2 did not load"
csv "$play/rui04.hist" "$dir/slot4.csv"
[ "$(tail -n +2 "$dir/slot4.csv" | cut -d, -f1-3 | tr , ' ')" = "$(date_of "$dir/save3.json" | tr -s ' ')" ] ||
    fail "the history of a save without one does not start at its date: $(cat "$dir/slot4.csv")"
[ "$(tail -n +2 "$dir/slot4.csv" | cut -d, -f5- | tr , ' ')" = "$(dumped_values "$dir/save3.json")" ] ||
    fail "the first sample of a save without a history is not its record: $(cat "$dir/slot4.csv")"
grep -q 'growth history .*rui02.hist is damaged' "$dir/err2.txt" || fail "no message on the damaged history: $(cat "$dir/err2.txt")"
cmp -s "$play/rui02.hist.damaged" "$dir/damaged.hist" || fail "the damaged history was not set aside as it was"
[ -e "$play/rui02.hist" ] && fail "the damaged history is still in place"
echo ok
