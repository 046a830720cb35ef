#!/usr/bin/env bash
# Fast-forward changes the pace, never the game: the same seeded two years of raising (the opening
# played through, then 48 half months planned and run by clicks) once as it is and once with Tab
# held from the start menu to the end. Both end in the same record and the same trace, apart from
# the fast-forward lines, which show it on from the opening's first tick to the key's release.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
script="$dir/plain.txt"

: >"$script"
# Start menu, new game; the opening plays through its scenes and the turtle is chosen.
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270"; do echo "$e" >>"$script"; done
now=6
go_on_until 700
echo "702 lclick 379 46" >>"$script"
now=780
go_on_until 840
cycle=$now
for ((k = 0; k < 48; ++k)); do
    now=$cycle; ev "rclick $menu_area"
    plan_half_month
    click "$run"
    go_on_until "$((cycle + 400 - 6))"
    cycle=$((cycle + 400))
done
end_tick=$((cycle + 10))
echo "$end_tick quit" >>"$script"
sort -n -s -k1,1 -o "$script" "$script"

# Tab held: pressed on the start menu, auto-repeated now and then, let go at the end.
{ echo "4 keydown 9"; for ((t = 500; t < cycle; t += 5000)); do echo "$t keydown 9"; done
  echo "$((cycle + 5)) keyup 9"; cat "$script"; } | sort -n -s -k1,1 >"$dir/tab.txt"

for run in plain tab; do
    "$game" --headless --seed 5 --data-dir "$play" --script "$dir/$run.txt" --trace \
        --dump-state "$dir/$run.json" >"$dir/$run.trace" 2>"$dir/$run.err" ||
        fail "$run run exited $?: $(cat "$dir/$run.err")"
    grep -v ' fastforward ' "$dir/$run.trace" >"$dir/$run.rest"
done

# The runs are long enough to mean something: the whole two years were played.
expected=$(half_months 48)
[ "$(traced_half_months "$dir/plain.trace")" = "$expected" ] ||
    fail "the plain run did not play 48 half months: $(traced_half_months "$dir/plain.trace" | tr '\n' ' ')"
grep -q ' opening guardian 1$' "$dir/plain.trace" || fail "the opening did not end with the turtle"
grep -q ' fastforward ' "$dir/plain.trace" && fail "fast-forward ran without its keys: $(grep ' fastforward ' "$dir/plain.trace")"

cmp -s "$dir/plain.json" "$dir/tab.json" ||
    fail "the run with Tab held ends in another record: $(diff "$dir/plain.json" "$dir/tab.json" | head -n 20)"
cmp -s "$dir/plain.rest" "$dir/tab.rest" ||
    fail "the run with Tab held went otherwise: $(diff "$dir/plain.rest" "$dir/tab.rest" | head -n 20)"

# When it ran: Tab on the start menu does nothing until the opening starts, then it runs through
# the opening and every half month.
ff() { sed -nE 's/^T([0-9]+) fastforward ([0-9]+)$/\1 \2/p' "$dir/$1.trace" | tr '\n' ' '; }
opening=$(sed -nE 's/^T([0-9]+) view 10002$/\1/p' "$dir/plain.trace" | head -n 1)
[ "$(ff tab)" = "$opening 4 $((cycle + 5)) 1 " ] || fail "Tab held: fast-forward at '$(ff tab)', not from $opening to $((cycle + 5))"
echo "ok: $(last_tick "$dir/plain.trace") ticks, both runs alike"
