#!/usr/bin/env bash
# Renders the same fixed set of shots with two builds and compares them byte for byte: the start
# menu, the opening's frames, the main screen's panels, activity scenes, shops, every mini-game,
# the ending's pages and a whole seeded game. Each shot comes from a seeded, scripted run (the
# end-to-end scripts and the view tests that keep their shots), so two builds that draw alike give
# identical files. The first build renders twice, to leave out shots that no build repeats.
#   bench/shot_identity.sh BEFORE_BUILD AFTER_BUILD [WORK_DIR]
# Exits non-zero when a shot differs or exists in one build only. Needs the game data in
# $QEL_TEST_GAME_DIR (or builds it with the first build's gamedata).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_BUILD AFTER_BUILD [WORK_DIR]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
work=${3:-$(mktemp -d)}
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy
if [ -z "${QEL_TEST_GAME_DIR:-}" ]; then
    export QEL_TEST_GAME_DIR="$work/data"
    "$before/gamedata" "$QEL_TEST_GAME_DIR" >/dev/null
fi

# The view tests that write shots, and the end-to-end scripts with their keep-the-shots variable.
readonly view_tests="test_game_menu test_game_story test_game_mainview test_game_minigames test_game_shell"
readonly e2e_runs="startmenu:STARTMENU_SHOTS opening:OPENING_SHOTS mainscreen:MAINSCREEN_SHOTS
raising:RAISING_SHOTS wholegame:WHOLEGAME_SHOTS"

render() {  # BUILD OUT
    local build=$1 out=$2 t run
    rm -rf "$out"
    mkdir -p "$out"
    for t in $view_tests; do
        mkdir -p "$out/$t"
        (cd "$out/$t" && QEL_SHOT_DIR="$out/$t" "$build/$t" --gtest_brief=1 >"$out/$t.log" 2>&1) ||
            echo "note: $t failed with $build (see $out/$t.log)"
    done
    for run in $e2e_runs; do
        mkdir -p "$out/${run%%:*}"
        env "${run##*:}=$out/${run%%:*}" bash "$root/tests/e2e/${run%%:*}.sh" "$build" >"$out/${run%%:*}.log" 2>&1 ||
            echo "note: e2e ${run%%:*} failed with $build (see $out/${run%%:*}.log)"
    done
}

render "$before" "$work/before"
render "$before" "$work/again"
render "$after" "$work/after"

# A shot the first build does not repeat (a test that draws unseeded) says nothing: it is listed
# and left out.
status=0
compared=0
unrepeatable=0
while IFS= read -r shot; do
    if ! cmp -s "$work/before/$shot" "$work/again/$shot"; then
        echo "not repeatable, left out: $shot"
        unrepeatable=$((unrepeatable + 1))
        continue
    fi
    if [ ! -e "$work/after/$shot" ]; then
        echo "only before: $shot"
        status=1
    elif ! cmp -s "$work/before/$shot" "$work/after/$shot"; then
        echo "differs: $shot"
        status=1
    fi
    compared=$((compared + 1))
done < <(cd "$work/before" && find . -name '*.png' | sort)
while IFS= read -r shot; do
    [ -e "$work/before/$shot" ] || { echo "only after: $shot"; status=1; }
done < <(cd "$work/after" && find . -name '*.png' | sort)
echo "$compared shots compared, $unrepeatable left out, in $work: $([ $status = 0 ] && echo identical || echo DIFFERENT)"
exit $status
