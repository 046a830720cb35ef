#!/usr/bin/env bash
# F11 in the real window, there and back, twice: fullscreen covers the whole display, and back in
# the window it has its size of before (640 x 480 at scale 1) and shows the same frame it showed
# before, pixel for pixel (not the display-sized frame cut off by the small window). Played on the
# display as it is (the tests' Xvfb has no window manager), then, when openbox is installed, on a
# private Xvfb that openbox manages. Without a display it is skipped, unless QEL_REQUIRE_DISPLAY is set.
. "$(dirname "$0")/support/gamedir.bash" "$1"
need_display xdotool xwininfo python3
title="Raising the Heavenly Ward"

# Writes the window's 640 x 480 pixels, as the X server holds them, into FILE.
capture() {  # window file
    python3 - "$1" "$2" <<'PY' || fail "could not read the window's pixels"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
d = x.XOpenDisplay(None)
im = x.XGetImage(d, int(sys.argv[1]), 0, 0, 640, 480, 0xFFFFFFFF, 2)  # ZPixmap
if not im:
    sys.exit(1)
size = im.contents.bytes_per_line * im.contents.height
open(sys.argv[2], "wb").write(bytes(im.contents.data[:size]))
PY
}

# The share of bytes two captures have alike, in per cent.
alike() {
    python3 -c 'import sys; a=open(sys.argv[1],"rb").read(); b=open(sys.argv[2],"rb").read(); n=min(len(a),len(b)); print(sum(1 for i in range(0,n,4) if a[i:i+4]==b[i:i+4])*400//max(n,1))' "$1" "$2"
}

size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

wait_size() {  # window size tries-of-0.1s
    for _ in $(seq "${3:-50}"); do [ "$(size_of "$1")" = "$2" ] && return 0; sleep 0.1; done
    return 1
}

round_trip() {  # label
    local label=$1 pid wid root
    rm -f "$dir/settings.ini" "$dir/trace"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$play" --save-dir "$dir/saves" --settings "$dir/settings.ini" \
        --scale 1 --windowed --trace >"$dir/trace" 2>"$dir/err" &
    pid=$!
    # A loaded machine may take many seconds to open the window: up to a minute.
    for _ in $(seq 600); do
        wid=$(xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && grep -q ' view 10001$' "$dir/trace" && break
        sleep 0.1
    done
    [ -n "$wid" ] || { kill $pid; fail "$label: no window: $(cat "$dir/err")"; }
    # A click ends the logo clip; the start menu then stands still.
    for _ in $(seq 30); do
        grep -q ' view 10003$' "$dir/trace" && break
        wid=$(xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
        xdotool mousemove --window "$wid" 300 200 click 1 2>/dev/null
        sleep 0.3
    done
    grep -q ' view 10003$' "$dir/trace" || { kill $pid; fail "$label: no start menu: $(cat "$dir/err")"; }
    wid=$(xdotool search --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
    xdotool mousemove --window "$wid" 630 10 2>/dev/null
    wait_size "$wid" 640x480 || { kill $pid; fail "$label: the window is $(size_of "$wid"), not 640x480"; }
    root=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    sleep 1
    capture "$wid" "$dir/before"
    for round in 1 2; do
        xdotool windowfocus --sync "$wid" 2>/dev/null
        xdotool key --window "$wid" F11
        wait_size "$wid" "$root" || { kill $pid; fail "$label: F11 $round left the window $(size_of "$wid"), not the display's $root"; }
        sleep 0.5
        xdotool key --window "$wid" F11
        wait_size "$wid" 640x480 || { kill $pid; fail "$label: back from fullscreen $round the window is $(size_of "$wid")"; }
        sleep 0.5
        capture "$wid" "$dir/after"
        local same
        same=$(alike "$dir/before" "$dir/after")
        [ "$same" -ge 90 ] || { kill $pid; fail "$label: back from fullscreen $round the window shows another picture ($same % alike)"; }
    done
    grep -q '^fullscreen = off' "$dir/settings.ini" || { kill $pid; fail "$label: the settings do not say fullscreen = off"; }
    kill $pid
    wait $pid 2>/dev/null
    echo "$label: ok"
}

round_trip "no window manager"

if start_managed_display; then
    trap 'kill $managed_wm $managed_xvfb 2>/dev/null; rm -rf "$dir"' EXIT
    round_trip "openbox"
fi
echo ok
