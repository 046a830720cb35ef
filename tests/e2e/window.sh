#!/usr/bin/env bash
# The real window under the X display: its title is the game's name and it carries the icon
# (read back with xprop); the game resumed from the start menu in one click, a change made, and
# the window's close button (WM_DELETE_WINDOW, as a window manager sends it) brings up the
# question instead of ending the game; 儲存 then keeps the change in the autosave and ends with 0.
# Without a display it is skipped, unless QEL_REQUIRE_DISPLAY is set. WINDOW_SHOTS=DIR keeps the shot.
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool xprop python3
shots="${WINDOW_SHOTS:-$dir}"
title="Raising the Heavenly Ward"

# A game to resume: a headless new game leaves its autosave.
{
    printf '3 lclick 300 200\n5 move 60 270\n6 lclick 60 270\n20 lclick 300 200\n30 lclick 379 46\n'
    for t in $(seq 92 2 110); do echo "$t lclick 200 100"; done
    echo "120 quit"
} >"$dir/new.txt"
"$build/game" --headless --seed 3 --data-dir "$play" --script "$dir/new.txt" >/dev/null || fail "the headless new game failed"
[ -f "$play/autosave.sav" ] || fail "no autosave to resume"

SDL_AUDIODRIVER=dummy "$build/game" --data-dir "$play" --scale 1 --trace >"$dir/trace" 2>"$dir/err" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; rm -rf "$dir"' EXIT
wait_for() {  # trace line (regex), tries of 0.1 s
    for _ in $(seq "${2:-100}"); do grep -qE "$1" "$dir/trace" && return 0; sleep 0.1; done
    fail "no '$1' in the window run's trace: $(cat "$dir/trace" "$dir/err")"
}
find_window() { xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1; }
# A window found while it was being made may be replaced by the one the renderer asks for: find
# it again when the click finds it gone.
click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1 2>/dev/null ||
        { wid=$(find_window); xdotool mousemove --window "$wid" "$1" "$2" click 1; }
    sleep "${3:-0.4}"
}

wid=""
# A loaded machine may take many seconds to open the window: up to a minute.
for _ in $(seq 600); do
    wid=$(find_window)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || fail "no window titled '$title': $(cat "$dir/err")"
# The icon is set once the packages are open, before the logo clip.
wait_for ' view 10001$'
props=$(xprop -id "$wid" WM_NAME _NET_WM_NAME _NET_WM_ICON)
echo "$props" | grep -q "^WM_NAME(.*) = \"$title\"" || fail "the window's name is not '$title': $props"
echo "$props" | grep -q "^_NET_WM_NAME(.*) = \"$title\"" || fail "the window's name is not '$title': $props"
# xprop prints the icon as its numbers (width, height, pixels) or, in a UTF-8 locale, as a picture.
echo "$props" | grep -qE '_NET_WM_ICON\(CARDINAL\) = (64, 64, |[[:space:]]*Icon \(64 x 64\))' ||
    fail "the window has no 64 x 64 icon: $(echo "$props" | head -c 300)"
# Clicks until the trace shows what they lead to: the window may take a moment to take input.
click_until() {  # x y trace-regex
    for _ in $(seq 30); do
        grep -qE "$3" "$dir/trace" && return 0
        click "$1" "$2" 0.3
    done
    wait_for "$3" 10
}
click_until 300 200 ' view 10003$'
click_until 60 235 ' load auto ok$'  # 繼續遊戲
wait_for ' view 10006$'
# The daughter's lines, each until a click; planning begins with the autosave after them.
for _ in $(seq 40); do
    grep -q ' autosave ok$' "$dir/trace" && break
    click 200 100
done
wait_for ' autosave ok$' 10
sleep 0.3
click 587 292 0.6                  # 魔法
click 514 330 7                    # 治療, its animation and its line
click 570 439 0.6                  # back

# The close button as a window manager delivers it.
python3 - "$wid" <<'PY' || fail "could not send WM_DELETE_WINDOW"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
window = int(sys.argv[1])
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = window
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(ev))
x.XFlush(d)
PY
wait_for ' close asked$'
sleep 0.5
kill -0 $pid 2>/dev/null || fail "the game ended at the close button with progress unsaved"
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --window "$wid" F12
# The game names the screenshot on stderr once it is written.
for _ in $(seq 30); do grep -q '^game: screenshot ' "$dir/err" && break; sleep 0.1; done
shot=$(sed -n 's/^game: screenshot //p' "$dir/err" | head -n 1)
case "$shot" in /*) ;; ?*) shot="$play/$shot" ;; esac
[ -f "$shot" ] && cp "$shot" "$shots/window_close_question.png"

click 74 336 0                     # 儲存
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
wait $pid
status=$?
[ "$status" -eq 0 ] || fail "saving and leaving ended with $status: $(cat "$dir/err")"
grep -q ' leave saved$' "$dir/trace" || fail "no 'leave saved': $(cat "$dir/trace")"
"$build/qeltool" save show "$play/autosave.sav" | grep -q '"usedThisHalf": 1' || fail "the autosave lacks the change made"
[ -f "$shot" ] || fail "F12 wrote no screenshot of the question: $(cat "$dir/err")"
echo ok
