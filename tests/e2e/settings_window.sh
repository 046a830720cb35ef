#!/usr/bin/env bash
# The settings page in the real window: opened from the start menu at scale 1, a step right on the
# window size row makes the window twice the frame at once, the display row makes it fullscreen
# (the display's size) and a window again at the new size; settings.ini holds each choice.
# Played on the display as it is (the tests' Xvfb has no window manager), then, when openbox is
# installed, on a private Xvfb that openbox manages: the window covers the display in both.
# Without a display it is skipped, unless QEL_REQUIRE_DISPLAY is set. SETTINGS_WINDOW_SHOTS=DIR
# keeps the shots (the root window, as the desktop shows it), each name led by the setup's.
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool xwininfo
shots="${SETTINGS_WINDOW_SHOTS:-}"
title="Raising the Heavenly Ward"
pid="" wm="" xvfb=""
trap 'kill -KILL $pid 2>/dev/null; rm -rf "$dir"' EXIT

wait_for() {  # trace line (regex), tries of 0.1 s
    for _ in $(seq "${2:-100}"); do grep -qE "$1" "$dir/trace" && return 0; sleep 0.1; done
    fail "$setup: no '$1' in the window run's trace: $(cat "$dir/trace" "$dir/err")"
}
find_window() { xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1; }
size() { xwininfo -id "$(find_window)" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
wait_size() {  # WxH, tries of 0.1 s
    for _ in $(seq 50); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
    fail "$setup: the window is $(size), not $1"
}
# The pointer rests in the window's corner, off the page's rows: resting on one it would take the focus.
park() { xdotool mousemove --window "$(find_window)" 2 2 2>/dev/null; sleep 0.3; }
key() { xdotool key --window "$(find_window)" "$1"; sleep 0.3; }
shot() { [ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/${setup// /_}_$1.png"; true; }
click_until() {  # x y trace-regex
    for _ in $(seq 30); do
        grep -qE "$3" "$dir/trace" && return 0
        xdotool mousemove --window "$(find_window)" "$1" "$2" click 1 2>/dev/null
        sleep 0.3
    done
    wait_for "$3" 10
}

play_page() {  # setup
    setup=$1
    rm -f "$dir/trace"
    printf 'scale = 1\n' >"$dir/settings.ini"

    SDL_AUDIODRIVER=dummy "$build/game" --data-dir "$play" --save-dir "$dir/saves" --settings "$dir/settings.ini" \
        --trace >"$dir/trace" 2>"$dir/err" &
    pid=$!
    # A loaded machine may take many seconds to open the window: up to a minute.
    for _ in $(seq 600); do [ -n "$(find_window)" ] && break; sleep 0.1; done
    [ -n "$(find_window)" ] || fail "$setup: no window titled '$title': $(cat "$dir/err")"
    wait_for ' view 10001$'
    click_until 300 200 ' view 10003$'
    wait_size 640x480
    click_until 70 457 ' settings open from 10003$'
    park
    shot window_scale1
    key Down
    key Right
    wait_for ' settings scale = 2$'
    wait_size 1280x960
    park
    shot window_scale2
    screen=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    key Up
    key Right
    wait_for ' settings fullscreen = on$'
    wait_size "$screen"
    shot window_fullscreen
    key Left
    wait_for ' settings fullscreen = off$'
    wait_size 1280x960
    key Escape
    wait_for ' settings close$'
    grep -q '^scale = 2$' "$dir/settings.ini" || fail "$setup: the scale was not kept: $(cat "$dir/settings.ini")"
    grep -q '^fullscreen = off$' "$dir/settings.ini" || fail "$setup: the window mode was not kept: $(cat "$dir/settings.ini")"
    shot window_back
    kill $pid
    wait $pid 2>/dev/null
    echo "$setup: ok"
}

play_page "no window manager"

if start_managed_display; then
    trap 'kill -KILL $pid 2>/dev/null; kill $managed_wm $managed_xvfb 2>/dev/null; rm -rf "$dir"' EXIT
    play_page "openbox"
fi
echo ok
