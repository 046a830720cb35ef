#!/usr/bin/env bash
# CI stage: every fuzz target (libFuzzer with ASan and UBSan, clang) runs for QEL_FUZZ_SECONDS
# (default 30) on its checked-in seed corpus in fuzz/corpus/<target>/. New inputs go to a scratch
# corpus, never into the checked-in one. Any crash, leak, sanitizer report or timeout fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${QEL_FUZZ_SECONDS:-30}"
targets="fuzz_picture fuzz_bmp fuzz_package anim_set_fuzz fuzz_save_file fuzz_script fuzz_control_script fuzz_wave fuzz_parser fuzz_catalogue"
start=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $targets
built=$(date +%s)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
for t in $targets; do
    mkdir -p "$scratch/$t" "fuzz/corpus/$t"
    (cd "$scratch" && "$OLDPWD/build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$scratch/$t" "$OLDPWD/fuzz/corpus/$t" >"$scratch/$t.log" 2>&1) || {
        tail -n 40 "$scratch/$t.log"
        echo "fuzz stage: $t failed" >&2
        exit 1
    }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log")
    echo "fuzz stage: $t: $runs runs in ${seconds} s ($((runs / seconds)) runs/s)"
done
end=$(date +%s)
echo "fuzz stage: build $((built - start)) s, runs $((end - built)) s"
