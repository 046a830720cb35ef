# Sourced by the end-to-end scripts, with the build directory as $1: sets build, game, a scratch
# dir removed on exit, fail(), the game data ($QEL_TEST_GAME_DIR, or built here) and a game
# directory "play" of the test's own whose data is linked in, so saves never touch shared data.
set -u
build="$1"
game="$build/game"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

data="${QEL_TEST_GAME_DIR:-}"
if [ -z "$data" ]; then
    data="$dir/data"
    "$build/gamedata" "$data" >/dev/null || fail "gamedata could not build the game data"
fi
play="$dir/play"
mkdir -p "$play"
for f in Data Music LOGO.AVI STAFF.AVI; do
    [ -e "$data/$f" ] || fail "game data lacks $f"
    ln -s "$(cd "$data" && pwd)/$f" "$play/$f"
done
[ -d "$data/Locale" ] || fail "game data lacks Locale"
ln -s "$(cd "$data" && pwd)/Locale" "$play/Locale"
# Each language's own clips (qps/LOGO.AVI, ...) go beside the reference's; its pictures are in Data/.
for d in "$data"/Data/*/; do
    code=$(basename "$d")
    [ -d "$data/$code" ] && ln -s "$(cd "$data" && pwd)/$code" "$play/$code"
done
# The runs play in the reference language whatever the desktop's; a test of another says so.
export LANGUAGE=zh_TW

# For the real-window tests: without a display the test is skipped (exit 0), unless
# QEL_REQUIRE_DISPLAY is set; each tool named must be there.
need_display() {
    if [ -z "${DISPLAY:-}" ]; then
        [ -n "${QEL_REQUIRE_DISPLAY:-}" ] && fail "no DISPLAY for $(basename "$0")"
        echo "skipped: no display"
        exit 0
    fi
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || fail "$tool is needed for $(basename "$0")"; done
}

# For the window tests that run again under a window manager: starts a private Xvfb (1280x1024)
# and openbox on it, exports DISPLAY, and sets $managed_xvfb and $managed_wm (the caller's trap
# ends them). False, starting nothing, when openbox or Xvfb is missing.
start_managed_display() {
    command -v openbox >/dev/null && command -v Xvfb >/dev/null || return 1
    local n=$((60 + RANDOM % 200))
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    managed_xvfb=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    managed_wm=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}
