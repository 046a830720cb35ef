#!/usr/bin/env bash
# The real window with SDL's disk audio driver: everything the game hears goes, mixed, into one
# file. The game directory holds only the opening's track, so the start menu is silent but for its
# clicks. The run: the logo skipped; a click on the load item (its effect alone); M; a second click
# on the load item and the new game (an effect and the opening's music, both muted); M again (the
# music back). The capture must be silent before any sound, hold the click and then silence again,
# be silent throughout the mute, and carry the music after it.
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool

rm "$play/Music" && mkdir "$play/Music" && ln -s "$(cd "$data" && pwd)/Music/track15.ogg" "$play/Music/track15.ogg"
mkdir -p "$dir/home"
export HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config"
mix="$dir/mix.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$mix" "$game" --scale 1 --data-dir "$play" --trace >"$dir/trace.txt" 2>"$dir/err" &
pid=$!
stop_game() { kill "$pid" 2>/dev/null; for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || return; sleep 0.1; done; kill -9 "$pid" 2>/dev/null; }
trap 'stop_game; rm -rf "$dir"' EXIT

wid=""
for _ in $(seq 1 100); do
    wid=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && [ -s "$mix" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended early: $(cat "$dir/err")"
    sleep 0.1
done
[ -n "$wid" ] || fail "no game window"
[ -s "$mix" ] || fail "the disk driver wrote nothing to $mix"

# The driver writes the mix in real time: the file's size marks each moment of the run.
declare -A at
act() {
    local name="$1" pause="$2"
    shift 2
    xdotool "$@" || fail "xdotool $*"
    at[$name]=$(stat -c %s "$mix")
    sleep "$pause"
}
# Waits (up to 10 s) until the trace holds at least N lines matching the pattern: on a busy
# machine the start menu or a click's sound may come later than the pauses above allow.
wait_trace() {  # pattern N
    for _ in $(seq 1 100); do
        [ "$(grep -cE "$1" "$dir/trace.txt")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "no '$1' (x$2) in the trace: $(cat "$dir/trace.txt")"
}
sleep 1
act logo 1.5 mousemove --window "$wid" 300 200 click 1
wait_trace ' view 10003$' 1
act load 1.5 mousemove --window "$wid" 60 310 click 1
wait_trace ' sound click$' 1
act back 1.5 mousemove --window "$wid" 300 200 click 3
act mute 1 key --window "$wid" m
act load2 1 mousemove --window "$wid" 60 310 click 1
act back2 1 mousemove --window "$wid" 300 200 click 3
act newgame 2 mousemove --window "$wid" 60 270 click 1
act unmute 2.5 key --window "$wid" m
at[end]=$(stat -c %s "$mix")
stop_game

# 44.1 kHz, 16-bit, stereo: 4 bytes a frame. Windows of the capture, in frames.
frame() { echo $(($1 / 4)); }
second=44100
figures=$(od -An -v -td2 -w4 "$mix" | awk \
    -v first_click="$(frame "${at[logo]}")" \
    -v effect_from="$(( $(frame "${at[load]}") - second * 6 / 10 ))" -v effect_to="$(frame "${at[back]}")" \
    -v quiet_to="$(( $(frame "${at[mute]}") - second / 10 ))" \
    -v muted_from="$(( $(frame "${at[mute]}") + second * 6 / 10 ))" -v muted_to="$(( $(frame "${at[unmute]}") - second / 10 ))" \
    -v music_from="$(( $(frame "${at[unmute]}") + second * 6 / 10 ))" -v music_to="$(frame "${at[end]}")" '
    function abs(v) { return v < 0 ? -v : v }
    {
        n = NR - 1; a = abs($1) > abs($2) ? abs($1) : abs($2)
        if (n < first_click && a > before) before = a
        if (n >= effect_from && n < effect_to && a > effect) effect = a
        if (n >= effect_to && n < quiet_to && a > quiet) quiet = a
        if (n >= muted_from && n < muted_to && a > muted) muted = a
        if (n >= music_from && n < music_to) {
            w = int((n - music_from) / 4410); sum[w] += $1 * $1 + $2 * $2
            if (w + 1 > windows) windows = w + 1
            if (a > music) music = a
        }
    }
    END {
        for (w = 0; w < windows; ++w) if (sqrt(sum[w] / 8820) > 300) loud++
        printf "frames %d before_peak %d effect_peak %d after_effect_peak %d muted_peak %d music_peak %d music_windows %d loud_windows %d\n",
               NR, before + 0, effect + 0, quiet + 0, muted + 0, music + 0, windows + 0, loud + 0
    }')
echo "capture: $figures (marks: $(for k in logo load back mute load2 back2 newgame unmute end; do printf '%s=%s ' "$k" "${at[$k]}"; done))"
value() { echo "$figures" | tr ' ' '\n' | grep -A1 -x "$1" | tail -n 1; }

[ "$(value before_peak)" -eq 0 ] || fail "sound before anything played: $figures"
[ "$(value effect_peak)" -ge 2000 ] || fail "the load item's click is not in the mix: $figures"
[ "$(value after_effect_peak)" -eq 0 ] || fail "sound after the click ended, with no music: $figures"
[ "$(value muted_peak)" -eq 0 ] || fail "sound while muted: $figures"
[ "$(value music_peak)" -ge 2000 ] || fail "no music after the mute ended: $figures"
windows=$(value music_windows) loud=$(value loud_windows)
[ "$windows" -gt 0 ] && [ $((loud * 10)) -ge $((windows * 8)) ] || fail "the music is not heard throughout: $figures"

# The trace names what the player asked for, muted or not.
trace=$(grep -E ' sound | view 1000[23]$' "$dir/trace.txt" | sed 's/^T[0-9]* //' | tr '\n' ',')
expected="view 10003,sound click,sound muted,sound click,sound click,view 10002,sound unmuted,"
[ "$trace" = "$expected" ] || fail "trace '$trace', expected '$expected'"
echo ok
