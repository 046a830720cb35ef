#!/usr/bin/env bash
# Kills a headless game at random moments while it plays half month after half month (each
# planning writes the autosave and its growth history), then checks what the next resume finds:
# the autosave loads, it is no older than the last autosave the killed game reported done, its
# growth history belongs to it and holds every half month from the game's start, and no temp
# file is left. Runs until KILLS runs were killed before their end (a run that ends first counts
# as a round, not a kill). Prints the figures and exits 1 on any save or history lost.
#   scripts/kill_autosaves.sh BUILD_DIR [KILLS]     (300 kills by default)
# QEL_TEST_GAME_DIR names built game data (else it is built into a scratch folder).
set -u
wanted_kills="${2:-300}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/e2e/support/gamedir.bash" "$1"
. "$here/../tests/e2e/support/raising.bash"
qeltool="$build/qeltool"
autosave="$play/autosave.sav"
readonly half_months_a_run=8 epoch_end=40

# The plan and run of half months from tick $now on, then quit.
play_half_months() {
    local k cycle=$now
    for ((k = 0; k < half_months_a_run; ++k)); do
        now=$cycle; ev "rclick $menu_area"
        plan_half_month
        click "$run"
        go_on_until "$((cycle + 460 - 6))"
        cycle=$((cycle + 460))
    done
    now=$cycle; ev quit
}
new_script="$dir/new.txt" resume_script="$dir/resume.txt" check_script="$dir/check.txt"
script=$new_script; : >"$script"; start_new_game; play_half_months; sort -n -s -k1,1 -o "$script" "$script"
script=$resume_script
printf '3 lclick 300 200\n4 move 60 235\n6 lclick 60 235\n' >"$script"
now=6; go_on_until 60; play_half_months; sort -n -s -k1,1 -o "$script" "$script"
printf '3 lclick 300 200\n4 move 60 235\n6 lclick 60 235\n12 quit\n' >"$check_script"

# Half months since 7/1/1 of a date Y M D.
index_of() { echo $((($1 - 7) * 24 + ($2 - 1) * 2 + ($3 == 16 ? 1 : 0))); }

# How long a whole run takes (the shortest of three), so that kills fall anywhere in one.
run_seconds=
for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$game" --headless --seed 1 --data-dir "$play" --script "$new_script" >/dev/null 2>&1 || fail "a whole run failed"
    took=$(seconds_between "$start" "$(date +%s.%N)")
    [ -z "$run_seconds" ] || awk -v a="$took" -v b="$run_seconds" 'BEGIN { exit !(a < b) }' && run_seconds=$took
    rm -f "$play"/autosave.*
done

kills=0 in_save=0 saves_lost=0 histories_lost=0 samples_lost=0 mismatched=0 reset=0 temps_seen=0 temps_left=0 epochs=1
known_missing=0
base=-1  # the half month the autosave held when this run began; -1: a new game
round=0
while ((kills < wanted_kills && round < 4 * wanted_kills)); do
    round=$((round + 1))
    if ((base < 0)); then script=$new_script; else script=$resume_script; fi
    "$game" --headless --seed "$round" --data-dir "$play" --script "$script" --trace >"$dir/run.trace" 2>"$dir/run.err" &
    pid=$!
    sleep "$(awk -v s="$run_seconds" -v r="$RANDOM" 'BEGIN { printf "%.4f", s * r / 32768 }')"
    kill -KILL "$pid" 2>/dev/null && kills=$((kills + 1))
    wait "$pid" 2>/dev/null
    done_count=$(grep -c ' autosave ok$' "$dir/run.trace")
    # The autosaves the killed run said were done: the first holds the date it began at.
    confirmed=-1
    if ((done_count > 0)); then confirmed=$((base < 0 ? done_count - 1 : base + done_count - 1)); fi
    ((confirmed < base)) && confirmed=$base
    temps=$(find "$play" -maxdepth 1 -name '*.tmp.*' -o -maxdepth 1 -name '*.next' | wc -l)
    temps_seen=$((temps_seen + temps))
    ((temps > 0)) && in_save=$((in_save + 1))

    # The next resume.
    if [ ! -e "$autosave" ]; then
        ((confirmed >= 0)) && { saves_lost=$((saves_lost + 1)); echo "round $round: the autosave is gone"; }
        base=-1; continue
    fi
    "$game" --headless --seed 1 --data-dir "$play" --script "$check_script" --trace --dump-state "$dir/check.json" \
        >"$dir/check.trace" 2>"$dir/check.err" || fail "round $round: the resume exited $?: $(cat "$dir/check.err")"
    if ! grep -q ' load auto ok$' "$dir/check.trace"; then
        saves_lost=$((saves_lost + 1)); echo "round $round: the autosave does not load"; base=-1; rm -f "$play"/autosave.*; continue
    fi
    loaded=$(index_of $(field "$dir/check.json" GameCalendar year) $(field "$dir/check.json" GameCalendar month) \
        $(field "$dir/check.json" GameCalendar day))
    ((loaded < confirmed)) && { saves_lost=$((saves_lost + 1)); echo "round $round: resumed at $loaded, $confirmed was saved"; }
    grep -q 'belongs to another save' "$dir/check.err" && mismatched=$((mismatched + 1))
    grep -q 'is damaged' "$dir/check.err" && reset=$((reset + 1))
    samples=$("$qeltool" history csv "$play/autosave.hist" 2>/dev/null | wc -l)
    samples=$((samples - 1))
    # Half months the history lacks; a game that lost some once lacks them in every later round,
    # so only a new shortfall counts.
    ((samples < 0)) && samples=0
    missing=$((loaded + 1 - samples))
    ((base < 0)) && known_missing=0
    if ((missing != known_missing)); then
        histories_lost=$((histories_lost + 1))
        ((missing > known_missing)) && samples_lost=$((samples_lost + missing - known_missing))
        echo "round $round: the history holds $samples samples, the save is half month $loaded"
    fi
    known_missing=$missing
    left=$(find "$play" -maxdepth 1 -name '*.tmp.*' -o -maxdepth 1 -name '*.next' | wc -l)
    temps_left=$((temps_left + left))
    base=$loaded
    if ((base >= epoch_end)); then rm -f "$play"/autosave.*; base=-1; epochs=$((epochs + 1)); fi
done

echo "rounds $round, kills $kills (a whole run lasts ${run_seconds} s), games $epochs"
echo "kills that left a write unfinished (a temp or pending file): $in_save, such files $temps_seen"
echo "saves lost $saves_lost, histories lost $histories_lost (of another save $mismatched, damaged $reset)," \
     "half months of samples lost $samples_lost, temp files left after the resume $temps_left"
((kills >= wanted_kills && saves_lost == 0 && histories_lost == 0 && mismatched == 0 && reset == 0 && temps_left == 0)) || exit 1
