# Sourced after gamedir.bash by the scripts that raise the daughter by clicks on the main screen:
# the screen points, a script writer (ev, click, go_on_until into "$script"), the expected half
# months, and the checks of a trace against a dumped record that every such run shares.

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
# The healing magic (a cold or heat faintness stays until it is healed and costs affection on
# every activity); its animation and line take some 50 ticks.
heal_first() { click "$magic"; click "$heal"; now=$((now + 50)); click "$ret"; }

# The plan of every half month of the raising runs: the healing magic first, then three jobs
# (farming, sewing, service), two lessons (needlework, letters) and a holiday.
readonly plan_kinds="0 3 2 8 10 36"
plan_half_month() {
    heal_first
    click "$labour"; click "$farming"; click "$sewing"; click "$service"; click "$ret"
    click "$learning"; click "$needlework"; click "$letters"; click "$ret"
    click "$special"; click "$holiday"
}

# Start menu, new game, the opening skipped and the turtle chosen (as mainscreen.sh does), the
# lines that follow clicked away; now is then the first tick of planning on the top panel.
start_new_game() {
    local e
    for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270" "20 lclick 300 200" "30 lclick 379 46"; do
        echo "$e" >>"$script"
    done
    now=88
    go_on_until 134
}

# The dates of N half months from 7/1/1 on, one a line.
half_months() {
    local k
    for ((k = 0; k < $1; ++k)); do
        echo "$((7 + k / 24))/$((k % 24 / 2 + 1))/$((k % 2 == 0 ? 1 : 16))"
    done
}

# The half months a trace ran, in order.
traced_half_months() { sed -nE 's/^T[0-9]+ halfmonth (.*)$/\1/p' "$1"; }

# A field of a record dumped as JSON (one "name": value line per field inside its part), its
# values separated by spaces.
field() {  # file part name
    awk -v part="\"$2\":" -v name="\"$3\":" '
        $1 == part { inside = 1; next }
        /^  }/ { inside = 0 }
        inside && $1 == name { sub(/^[^:]*: /, ""); sub(/,$/, ""); gsub(/[][,]/, ""); print; exit }' "$1"
}

# The activity kinds each half month of a trace ran, against lines "DATE KIND..." on stdin (give
# them by a redirection, not a pipe, so that a failure ends the script).
check_plans() {  # trace
    awk '
        NR == FNR { want[$1] = substr($0, length($1) + 2); next }
        / halfmonth / { if (n) check(); date = $3; got = ""; n++; next }
        / activity / { got = got (got == "" ? "" : " ") $3 }
        function check() { if (got != want[date]) { print date ": " got " instead of " want[date]; bad = 1 } }
        END { if (n) check(); exit bad }' - "$1" >"$dir/plans.txt" ||
        fail "half months whose plan did not run as planned: $(head -n 5 "$dir/plans.txt")"
}

# Every scene played to its end: a success shows its place for 1000 ms and its line for 1000 ms, a
# failure 2000 ms more, before the next activity of the half month runs.
check_scenes() {  # trace
    awk '
        / activity / { tick = substr($1, 2) + 0
                       if (prev != "" && tick - prevTick < (prevResult == "success" ? 20 : 40))
                           { print prev " then " $0; bad = 1 }
                       prev = $0; prevTick = tick; prevResult = $4 }
        / halfmonth / { prev = "" }
        END { exit bad }' "$1" >"$dir/scenes.txt" || fail "scenes cut short: $(head -n 5 "$dir/scenes.txt")"
}

# Lifetime counts of the jobs and lessons in the dump against the activities of the trace.
check_lifetime() {  # trace state
    local kind ran
    local -a lifetime
    read -r -a lifetime <<<"$(field "$2" ActivityTally lifetime)"
    [ "${#lifetime[@]}" -eq 18 ] || fail "the lifetime counts are not 18 values: ${lifetime[*]}"
    for kind in $(seq 0 17); do
        ran=$(grep -cE "^T[0-9]+ activity $kind (success|failure)$" "$1")
        [ "$ran" -eq "${lifetime[$kind]}" ] ||
            fail "activity $kind ran $ran times in the trace, the record counts ${lifetime[$kind]}"
    done
}

# Long study pays: the first success past the mark hands out the reward its line announces. Lines
# "KIND MARK PART NAME INDEX WHAT" on stdin.
check_rewards() {  # trace state
    local kind mark part name index what first_due want ran
    local -a have
    while read -r kind mark part name index what; do
        first_due=$(grep -nE "^T[0-9]+ activity $kind (success|failure)$" "$1" | sed -n "$((mark + 1)),\$p" | grep -m1 ' success$')
        ran=$(grep -cE "^T[0-9]+ activity $kind (success|failure)$" "$1")
        read -r -a have <<<"$(field "$2" "$part" "$name")"
        want=0
        [ -n "$first_due" ] && want=1
        [ "${have[$index]}" = "$want" ] ||
            fail "$what: $part.$name[$index] is ${have[$index]} though activity $kind ran $ran times (first success past $mark: ${first_due:-none})"
    done
}

# Every half month ended with a holiday that was taken: no half month without one is counted, and
# the holiday cleared every since-rest count.
check_holidays() {  # trace state
    grep -qE ' activity 36 failure$' "$1" && fail "a holiday failed: $(grep -m 5 ' activity 36 failure' "$1")"
    [ "$(field "$2" DaughterRecord periodsWithoutHoliday)" = 0 ] ||
        fail "half months without a holiday counted: $(field "$2" DaughterRecord periodsWithoutHoliday)"
    [ -z "$(field "$2" ActivityTally sinceRest | tr -d ' 0')" ] ||
        fail "since-rest counts left after the last holiday: $(field "$2" ActivityTally sinceRest)"
}

# Every value of the dump inside its range.
check_ranges() {  # state
    local part name low high values v
    while read -r part name low high; do
        values=$(field "$1" "$part" "$name")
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
}

# The last tick of a trace and the seconds between two date +%s.%N stamps.
last_tick() { tail -n 1 "$1" | sed -nE 's/^T([0-9]+) .*/\1/p'; }
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
