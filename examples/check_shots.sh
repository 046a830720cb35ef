#!/usr/bin/env bash
# Runs each example headless from BIN_DIR and compares its shot with its reference picture in
# examples/reference/, pixel for pixel: the examples draw flat colours and, in text_and_effect,
# DejaVu Serif of fonts-dejavu-core (scripts/deps.sh) through FreeType, which give the same pixels
# on every run on Debian 12; a tolerance is given per example should a face ever change.
# Usage: examples/check_shots.sh BIN_DIR [OUT_DIR]   (OUT_DIR keeps the shots)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-}
if [ -z "$out" ]; then out=$(mktemp -d); trap 'rm -rf "$out"' EXIT; fi
mkdir -p "$out"
# One tolerance per example: the largest difference of a colour channel allowed (0: exact).
declare -A tolerance=([moving_sprite]=0 [animation_set]=0 [buttons_and_wait]=0 [text_and_effect]=0)
failed=0
for example in moving_sprite animation_set buttons_and_wait text_and_effect; do
    if ! (cd "$out" && "$bin/$example" --shot "$out/$example.png"); then
        echo "FAIL: $example did not run to its shot" >&2
        failed=1
        continue
    fi
    "$bin/compare_shot" "$out/$example.png" "$here/reference/$example.png" "${tolerance[$example]}" || failed=1
done
exit $failed
