#!/usr/bin/env bash
# The API reference the build made: its pages are there (the main page, a class, a free
# function's header), and every public class and free function has a description.
# Usage: tests/docs/api_reference.sh BUILD_DIR
set -euo pipefail
api=$1/api
fail() { echo "FAIL: $*" >&2; exit 1; }
for page in index.html classQelOffScreenBuffer.html classqel_1_1platform_1_1HeadlessHost.html; do
    [ -s "$api/html/$page" ] || fail "the reference has no $page"
done
grep -q 'The compositor: pictures, buffers and depth-ordered sprites' "$api/html/classQelOffScreenBuffer.html" \
    || fail "the compositor's page does not carry its description"
python3 "$(dirname "$0")/undocumented.py" "$api/xml"
