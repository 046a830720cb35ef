#!/usr/bin/env bash
# CPU the game takes in its real window on an X display, over SECONDS (default 20), in one of:
#   opening  the opening animation, from a new game started at the start menu
#   idle     the main screen of a resumed game, the pointer still, nothing moving
# It prints the share of one core for each thread that used any, the whole process's share, and
# the presents seen (with the SDL_RenderPresent probe of README's performance section, when set).
#   DISPLAY=:1 bench/window_cpu.sh BUILD opening|idle [SECONDS]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD opening|idle [SECONDS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
what=$2
seconds=${3:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${DISPLAY:-}" ] || { echo "$0: needs an X display (DISPLAY)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "$0: needs xdotool" >&2; exit 2; }
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
data="${QEL_TEST_GAME_DIR:-$work/data}"
[ -d "$data/Data" ] || "$build/gamedata" "$data" >/dev/null
mkdir -p "$work/play" "$work/config/heavenly-ward"
for f in Data Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$work/play/$f"; done
# Music off, so that decoding a track does not count as the screen's own work.
echo "music = off" >"$work/config/heavenly-ward/settings.ini"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/config" SDL_AUDIODRIVER=dummy
if [ "$what" = idle ]; then
    # A game to resume: a headless new game leaves its autosave.
    { printf '3 lclick 300 200\n5 move 60 270\n6 lclick 60 270\n20 lclick 300 200\n30 lclick 379 46\n'
      for t in $(seq 92 2 110); do echo "$t lclick 200 100"; done; echo "120 quit"; } >"$work/new.txt"
    "$build/game" --headless --seed 3 --data-dir "$work/play" --script "$work/new.txt" >/dev/null
fi
"$build/game" --data-dir "$work/play" --scale 1 --trace >"$work/trace" 2>"$work/err" &
pid=$!
wid=""
for _ in $(seq 100); do wid=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || { echo "$0: no window: $(cat "$work/err")" >&2; exit 1; }
click_until() {  # x y trace-regex
    for _ in $(seq 40); do
        grep -qE "$3" "$work/trace" && return 0
        xdotool mousemove --window "$wid" "$1" "$2" click 1 2>/dev/null || true
        sleep 0.3
    done
    echo "$0: no '$3' in the trace" >&2
    exit 1
}
click_until 300 200 ' view 10003$'
if [ "$what" = opening ]; then
    click_until 60 270 ' view 10002$'
else
    click_until 60 235 ' load auto ok$'
    click_until 200 100 ' autosave ok$'
fi
xdotool mousemove --window "$wid" 250 200
sleep 2
ticks() { for t in /proc/"$pid"/task/*; do echo "$(tr ' ' '_' <"$t/comm") $(awk '{print $14 + $15}' "$t/stat")"; done; }
ticks >"$work/t0"
start=$(date +%s.%N)
if [ -d /sys/kernel/tracing/events/probe_libSDL2 ] || [ -d /sys/kernel/debug/tracing/events/probe_libSDL2 ]; then
    perf stat -x, -e probe_libSDL2:SDL_RenderPresent -p "$pid" -- sleep "$seconds" 2>"$work/presents"
    presents=$(cut -d, -f1 "$work/presents" | head -n 1)
else
    sleep "$seconds"
    presents="(no probe)"
fi
end=$(date +%s.%N)
ticks >"$work/t1"
hz=$(getconf CLK_TCK)
join <(sort "$work/t0" | awk '{n[$1]+=$2} END {for (k in n) print k, n[k]}' | sort) \
     <(sort "$work/t1" | awk '{n[$1]+=$2} END {for (k in n) print k, n[k]}' | sort) |
    awk -v hz="$hz" -v s="$start" -v e="$end" -v what="$what" -v presents="$presents" '
        { used = ($3 - $2) / hz; all += used; if (used > 0) printf "%s: thread %s %.2f %% of a core\n", what, $1, used / (e - s) * 100 }
        END { printf "%s: %.2f %% of a core in %.0f s, %s presents\n", what, all / (e - s) * 100, e - s, presents }'
