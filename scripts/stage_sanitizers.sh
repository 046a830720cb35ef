#!/usr/bin/env bash
# CI stage: the unit tests, the two-year run and a random-input soak of the game, built with
# AddressSanitizer and UndefinedBehaviorSanitizer at -O1 in build-asan/. Any report fails the stage.
# Needs the default game data built by test.sh ($QEL_TEST_GAME_DIR) and the same test environment.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
start=$(date +%s)
# Line tables only (-g1): every report still names its functions, files and lines, and the build
# is much quicker than with full debug information.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=OFF -DQEL_BUILD_FUZZ=OFF >/dev/null
# Only what the stage runs: the test programs, the game and qeltool (the two-year run reads a
# save with it), not gamedata or the benchmarks.
targets=$(cmake --build build-asan --target help | sed -n 's/^\.\.\. \(test_[a-z_]*\).*/\1/p')
cmake --build build-asan -j"$(nproc)" --target game qeltool $targets
# The real-window tests open the GL driver, which SDL unloads when the window closes: its
# allocations would then be reported without a library name, past .ci/lsan.supp. The unit tests
# run with a dlclose that keeps every library loaded (.ci/keep_libraries_loaded.c), preloaded
# behind the ASan runtime that the test programs link, which must come first.
"${CC:-cc}" -shared -fPIC -O2 -o build-asan/keep_libraries_loaded.so .ci/keep_libraries_loaded.c
asan_runtime=$(ldd build-asan/test_qel_platform | awk '$1 ~ /^libasan\.so/ { print $3 }')
[ -f "$asan_runtime" ] || { echo "sanitizer stage: no ASan runtime linked into the tests" >&2; exit 1; }
built=$(date +%s)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd build-asan
# The unit tests and the two-year run; the other end-to-end runs are the Release build's, and so
# are the catalogue checks, which run gettext's tools and no code of ours, and the install, examples
# and API reference checks, shell scripts that drive cmake, the compiler and doxygen. Of the eight seeded
# lives, one: the others play the same screens with other choices, and each takes minutes under
# the sanitizers.
LD_PRELOAD="$asan_runtime $root/build-asan/keep_libraries_loaded.so" \
    ctest --output-on-failure -j"$(nproc)" --timeout 900 \
    -E '^e2e_|^catalogue_|^install_library$|^examples_shots$|^api_reference$|^EveryEnding/EndingLifeTest\.ASeededLifeEndsOnItsEnding/Ending[1-7]_'
ctest --output-on-failure --timeout 900 -R '^e2e_raising$'
tested=$(date +%s)
# The random-input soak, in a scratch save directory so that no player's file is touched.
ticks="${QEL_MONKEY_TICKS:-200000}"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
./game --headless --data-dir "$QEL_TEST_GAME_DIR" --save-dir "$saves" --seed 16 --monkey "$ticks"
end=$(date +%s)
echo "sanitizer stage: build $((built - start)) s, tests $((tested - built)) s, soak $((end - tested)) s"
