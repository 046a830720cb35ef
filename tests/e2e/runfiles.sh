#!/usr/bin/env bash
# The files a headless run reads and writes: relative paths are taken from the caller's directory,
# a script that is not a regular file, too large or without an end is refused with status 2, and
# a --dump-state or shot that cannot be written fails the run with status 1 and leaves no file.
. "$(dirname "$0")/support/gamedir.bash"

# Relative script, shot and dump paths, from a caller's directory other than the game directory.
mkdir -p "$dir/caller/out"
printf '5 shot out/first.png\n8 quit\n' >"$dir/caller/script.txt"
(cd "$dir/caller" && "$game" --headless --data-dir "$play" --script script.txt --dump-state out/state.json) \
    || fail "relative run exited $?"
[ -s "$dir/caller/out/first.png" ] || fail "the relative shot is not in the caller's directory"
[ -s "$dir/caller/out/state.json" ] || fail "the relative dump is not in the caller's directory"
[ ! -e "$play/out" ] || fail "something was written inside the game directory"

# Scripts refused unread, each with status 2 and a message naming the file.
mkfifo "$dir/fifo"
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$dir/huge.txt"
printf '5 lclick 10 10\n' >"$dir/endless.txt"
while IFS='|' read -r script why; do
    timeout 20 "$game" --headless --data-dir "$play" --script "$script" >/dev/null 2>"$dir/err"; status=$?
    [ "$status" -eq 2 ] || fail "$script gave status $status, not 2"
    grep -q -- "$why" "$dir/err" || fail "$script: the message does not say '$why': $(cat "$dir/err")"
done <<EOF
$dir|not a regular file
/dev/null|not a regular file
/dev/zero|not a regular file
$dir/fifo|not a regular file
$dir/huge.txt|larger than 16 MiB
$dir/endless.txt|no quit line
$dir/missing.txt|No such file
EOF
# The same script without an end runs when the tick limit is given.
"$game" --headless --data-dir "$play" --script "$dir/endless.txt" --ticks 10 || fail "--ticks run exited $?"

# Outputs that cannot be written: a directory with contents in the way, and a full disk.
mkdir -p "$dir/blocked.json/keep" "$dir/blocked.png/keep"
printf '5 shot %s\n8 quit\n' "$dir/blocked.png" >"$dir/shot.txt"
"$game" --headless --data-dir "$play" --script "$dir/shot.txt" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "a failed shot gave status $status"
grep -q "shot $dir/blocked.png" "$dir/err" || fail "the failed shot is not named: $(cat "$dir/err")"
"$game" --headless --data-dir "$play" --ticks 5 --dump-state "$dir/blocked.json" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "a failed dump gave status $status"
grep -q -- "--dump-state" "$dir/err" || fail "the failed dump is not named: $(cat "$dir/err")"
[ "$(ls "$dir" | grep -c 'blocked\.\(png\|json\)\.')" -eq 0 ] || fail "a temp file was left: $(ls "$dir")"

# A real full disk, where this machine lets the test mount a small one.
full="$dir/full"
mkdir -p "$full"
if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
    trap 'umount "$full" 2>/dev/null; rm -rf "$dir"' EXIT
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
    printf '5 shot %s\n8 quit\n' "$full/shot.png" >"$dir/fullshot.txt"
    "$game" --headless --data-dir "$play" --script "$dir/fullshot.txt" --dump-state "$full/state.json" \
        >/dev/null 2>"$dir/err"; status=$?
    [ "$status" -eq 1 ] || fail "writes to a full disk gave status $status"
    [ "$(ls "$full")" = "filler" ] || fail "a full disk kept a partial file: $(ls "$full")"
    grep -q "shot $full/shot.png" "$dir/err" && grep -q -- "--dump-state" "$dir/err" \
        || fail "the full-disk failures are not both named: $(cat "$dir/err")"
    umount "$full"
else
    echo "note: cannot mount a small file system here; the full-disk case is left out"
fi
echo ok
