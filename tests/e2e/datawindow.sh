#!/usr/bin/env bash
# A player who starts the game from a desktop and has no game data, or damaged data, reads why in
# a window: the game's own window goes, an error box with the message stands until the player
# closes it, and the game then ends with status 1; stderr says the same. Without a display the
# game ends at once with the message on stderr only. SIGTERM or SIGHUP while the box is up ends
# the game at once: it has nothing to save. Without a display to test on it is skipped,
# unless QEL_REQUIRE_DISPLAY is set.
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool xprop xwininfo
title="Raising the Heavenly Ward"

# No data at all, and a start menu package cut in half.
mkdir -p "$dir/empty" "$dir/damaged"
for f in Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$dir/damaged/$f"; done
cp -r "$(cd "$data" && pwd)/Data" "$dir/damaged/Data"
main="$data/Data/MainMenu.QPG"
head -c $(($(stat -c %s "$main") / 2)) "$main" >"$dir/damaged/Data/MainMenu.QPG"
# The opening's set cut to a tenth: it opens, but its frames' pictures are not there.
mkdir -p "$dir/cutset"
for f in Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$dir/cutset/$f"; done
cp -r "$(cd "$data" && pwd)/Data" "$dir/cutset/Data"
set="$data/Data/StartAnim.QAS"
head -c $(($(stat -c %s "$set") / 10)) "$set" >"$dir/cutset/Data/StartAnim.QAS"

pid=""
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$dir"' EXIT
windows() { xwininfo -root -tree | awk -v t="\"$title\":" 'index($0, t) { print $1 }'; }
# The message box among them: a dialog (the game's window, if it came up first, is a normal one).
dialog() {
    local w
    for w in $(windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$w"
    done
}
while IFS='|' read -r name gamedir says; do
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$gamedir" --scale 1 >/dev/null 2>"$dir/err" &
    pid=$!
    box=""
    for _ in $(seq 100); do
        box=$(dialog | head -n 1)
        [ -n "$box" ] && break
        kill -0 $pid 2>/dev/null || fail "$name: the game ended without a window: $(cat "$dir/err")"
        sleep 0.1
    done
    [ -n "$box" ] || fail "$name: no message box came up: $(cat "$dir/err")"
    [ "$(windows | wc -l)" -eq 1 ] || fail "$name: the game's window stands beside the message"
    grep -q "$says" "$dir/err" || fail "$name: stderr does not say '$says': $(cat "$dir/err")"
    # The box waits for the player.
    sleep 1
    kill -0 $pid 2>/dev/null || fail "$name: the game ended before the message was closed"
    xdotool windowfocus "$box" key Return || fail "$name: could not close the message"
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && fail "$name: the game still runs after the message was closed"
    wait $pid; status=$?
    pid=""
    [ "$status" -eq 1 ] || fail "$name: status $status after the message, not 1"

    # The end of the session while the box waits ends the game at once, by the signal's own action.
    for sig in TERM HUP; do
        SDL_AUDIODRIVER=dummy "$game" --data-dir "$gamedir" --scale 1 >/dev/null 2>"$dir/err" &
        pid=$!
        box=""
        for _ in $(seq 100); do box=$(dialog | head -n 1); [ -n "$box" ] && break; sleep 0.1; done
        [ -n "$box" ] || fail "$name: no message box came up for SIG$sig: $(cat "$dir/err")"
        kill -$sig $pid
        for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
        kill -0 $pid 2>/dev/null && fail "$name: SIG$sig left the game waiting behind its message box"
        wait $pid; status=$?
        pid=""
        [ "$status" -eq $((128 + $(kill -l $sig))) ] || fail "$name: SIG$sig ended the game with status $status"
        # The display drops the box of a client gone, which takes it a moment.
        for _ in $(seq 50); do [ -z "$(windows)" ] && break; sleep 0.1; done
    done

    # No display: the message on stderr, status 1, at once.
    DISPLAY= WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy timeout 20 "$game" --data-dir "$gamedir" >/dev/null 2>"$dir/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$name without a display: status $status, not 1"
    grep -q "$says" "$dir/err" || fail "$name without a display: stderr does not say '$says': $(cat "$dir/err")"
done <<CASES
no data|$dir/empty|no game data
damaged start menu package|$dir/damaged|Data/MainMenu.QPG: damaged
cut opening set|$dir/cutset|Data/StartAnim.QAS: frame 2 of animation
CASES
[ -z "$(windows)" ] || fail "a message window was left open"
echo ok
