#!/usr/bin/env bash
# Installs what is missing, builds, builds the default data, and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qel_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
export QEL_TEST_GAME_DIR="$PWD/build/testgame"
mkdir -p "$QEL_TEST_GAME_DIR"
if [ -x build/gamedata ]; then
    build/gamedata "$QEL_TEST_GAME_DIR"
fi
# The real-window tests need a display: start a private Xvfb when there is none.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        break
    done
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export QEL_REQUIRE_DISPLAY=1
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
# The installed game, from this build: a DESTDIR install, the validators, a fresh HOME; the
# Debian package too when CI asks for it (it installs and removes a package on this machine).
tests/install/check.sh build ${QEL_CHECK_DEB:+--deb}
# The slow stages: sanitizers over the unit tests, the two-year run and a soak, then every fuzz
# target. They run when asked with QEL_RUN_SLOW_STAGES=1.
if [ "${QEL_RUN_SLOW_STAGES:-0}" = 1 ]; then
    scripts/stage_sanitizers.sh
    scripts/stage_fuzz.sh
    scripts/stage_web.sh
fi
