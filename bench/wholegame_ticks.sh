#!/usr/bin/env bash
# Headless whole-game speed: the seeded whole game of tests/e2e/wholegame.sh (165,216 ticks: the
# opening, every half month from age 10 to 27, the ending and its pages) run by the game binary of
# each build given, reporting CPU seconds and ticks per CPU second. Given two builds, they run in
# turn, so a busy machine slows both alike; the last line is their ratio.
#   bench/wholegame_ticks.sh BUILD [OTHER_BUILD]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD [OTHER_BUILD]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The e2e run writes the script it played; it is played again here without the checks around it.
WHOLEGAME_SHOTS="$work/kept" bash "$root/tests/e2e/wholegame.sh" "$1" >/dev/null
script="$work/kept/wholegame.txt"
data="${QEL_TEST_GAME_DIR:-$work/data}"
[ -d "$data/Data" ] || "$1/gamedata" "$data" >/dev/null
mkdir -p "$work/play"
for f in Data Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$work/play/$f"; done
sed -i "s# shot [^ ]*/# shot $work/#" "$script"
ticks=165216
cpu() {  # BUILD: CPU seconds of one run
    local t
    XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/home" /usr/bin/time -o "$work/time" -f "%U %S" "$1/game" \
        --headless --seed 5 --data-dir "$work/play" --script "$script" >/dev/null 2>"$work/err" ||
        { echo "$1/game failed: $(cat "$work/err")" >&2; exit 1; }
    t=$(tail -n 1 "$work/time")
    awk -v u="${t% *}" -v s="${t#* }" 'BEGIN { printf "%.2f", u + s }'
}
declare -A total
for round in 1 2 3; do
    for b in "$@"; do
        c=$(cpu "$b")
        echo "$b: $c s CPU, $(awk -v t=$ticks -v c="$c" 'BEGIN { printf "%.0f", t / c }') ticks per CPU second"
        total[$b]=$(awk -v a="${total[$b]:-0}" -v c="$c" 'BEGIN { print a + c }')
    done
done
if [ $# -ge 2 ]; then
    awk -v a="${total[$1]}" -v b="${total[$2]}" 'BEGIN { printf "ratio of CPU time, first to second: %.2f\n", a / b }'
fi
