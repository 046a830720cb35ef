#!/usr/bin/env bash
# The settings page in the real window: opened from the start menu at scale 1, a step right on the
# window size row makes the window twice the frame at once, the display row makes it fullscreen
# (the desktop's size, where a window manager runs) and a window again at the new size;
# settings.ini holds each choice.
# Without a display it is skipped, unless QEL_REQUIRE_DISPLAY is set. SETTINGS_WINDOW_SHOTS=DIR
# keeps the shots (the root window, as the desktop shows it).
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool xwininfo xprop
shots="${SETTINGS_WINDOW_SHOTS:-}"
title="Raising the Heavenly Ward"
printf 'scale = 1\n' >"$dir/settings.ini"

SDL_AUDIODRIVER=dummy "$build/game" --data-dir "$play" --save-dir "$dir/saves" --settings "$dir/settings.ini" \
    --trace >"$dir/trace" 2>"$dir/err" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; rm -rf "$dir"' EXIT
wait_for() {  # trace line (regex), tries of 0.1 s
    for _ in $(seq "${2:-100}"); do grep -qE "$1" "$dir/trace" && return 0; sleep 0.1; done
    fail "no '$1' in the window run's trace: $(cat "$dir/trace" "$dir/err")"
}
find_window() { xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1; }
size() { xwininfo -id "$(find_window)" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
wait_size() {  # WxH, tries of 0.1 s
    for _ in $(seq 50); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
    fail "the window is $(size), not $1"
}
key() { xdotool key --window "$(find_window)" "$1"; sleep 0.3; }
shot() { [ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/$1.png"; true; }
click_until() {  # x y trace-regex
    for _ in $(seq 30); do
        grep -qE "$3" "$dir/trace" && return 0
        xdotool mousemove --window "$(find_window)" "$1" "$2" click 1 2>/dev/null
        sleep 0.3
    done
    wait_for "$3" 10
}
for _ in $(seq 100); do [ -n "$(find_window)" ] && break; sleep 0.1; done
[ -n "$(find_window)" ] || fail "no window titled '$title': $(cat "$dir/err")"
wait_for ' view 10001$'
click_until 300 200 ' view 10003$'
wait_size 640x480
click_until 70 457 ' settings open from 10003$'
shot window_scale1
key Down
key Right
wait_for ' settings scale = 2$'
wait_size 1280x960
shot window_scale2
screen=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
key Up
key Right
wait_for ' settings fullscreen = on$'
# Fullscreen is the window manager's to give: a bare X server (test.sh's Xvfb) has none to ask.
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    wait_size "$screen"
else
    echo "no window manager: the fullscreen size is not checked"
fi
shot window_fullscreen
key Left
wait_for ' settings fullscreen = off$'
wait_size 1280x960
key Escape
wait_for ' settings close$'
grep -q '^scale = 2$' "$dir/settings.ini" || fail "the scale was not kept: $(cat "$dir/settings.ini")"
grep -q '^fullscreen = off$' "$dir/settings.ini" || fail "the window mode was not kept: $(cat "$dir/settings.ini")"
shot window_back
echo ok
