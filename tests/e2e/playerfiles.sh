#!/usr/bin/env bash
# The player's files read with limits, headless: the settings, the ending gallery and a save's
# growth history each replaced by a link to /dev/zero, a FIFO, a 3 GB sparse file or a directory.
# Each run starts at once, says on stderr what it refused, goes on with the defaults and leaves
# the thing as it was (the gallery and the history set aside). Without HOME the account's home
# folder is used. SIGTERM during the start ends the game at once and leaves no temp file.
. "$(dirname "$0")/support/gamedir.bash" "$1"

make_hostile() {  # KIND PATH
    case "$1" in
        zero) ln -s /dev/zero "$2" ;;
        fifo) mkfifo "$2" ;;
        sparse) truncate -s 3G "$2" ;;
        directory) mkdir -p "$2/inside" ;;
    esac
}
still_there() {  # KIND PATH
    case "$1" in
        zero) [ "$(readlink "$2")" = /dev/zero ] ;;
        fifo) [ -p "$2" ] ;;
        sparse) [ "$(stat -c %s "$2")" -eq $((3 << 30)) ] ;;
        directory) [ -d "$2/inside" ] ;;
    esac
}
kinds="zero|a character device
fifo|a FIFO
sparse|larger than 1 MiB
directory|a directory"

# A save of the turtle's daughter in her first half month, every other saved value zero.
le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
save() { for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done; le32 1; head -c 400 /dev/zero; le32 7; le32 1; le32 1; head -c 135 /dev/zero; }
printf '3 lclick 300 200\n5 move 60 383\n6 lclick 60 383\n9 quit\n' >"$dir/gallery.txt"
printf '3 lclick 300 200\n5 move 60 300\n6 lclick 60 300\n8 move 240 155\n9 lclick 240 155\n12 quit\n' >"$dir/load.txt"

while IFS='|' read -r kind says; do
    saves="$dir/saves-$kind"
    mkdir -p "$saves"
    make_hostile "$kind" "$saves/settings.ini"
    timeout 20 "$game" --headless --data-dir "$play" --save-dir "$saves" --settings "$saves/settings.ini" --ticks 20 \
        >/dev/null 2>"$dir/err"; status=$?
    [ "$status" -eq 0 ] || fail "settings as $kind: status $status: $(cat "$dir/err")"
    grep -q "settings.ini: not read ($says.*); the defaults are used" "$dir/err" ||
        fail "settings as $kind: no message saying '$says': $(cat "$dir/err")"
    still_there "$kind" "$saves/settings.ini" || fail "settings as $kind: it was changed"

    make_hostile "$kind" "$saves/gallery.txt"
    timeout 20 "$game" --headless --data-dir "$play" --save-dir "$saves" --script "$dir/gallery.txt" --trace \
        >"$dir/trace" 2>"$dir/err"; status=$?
    [ "$status" -eq 0 ] || fail "gallery as $kind: status $status: $(cat "$dir/err")"
    grep -q "the ending gallery .*gallery.txt is not read ($says.*); it is kept as .*gallery.txt.damaged" "$dir/err" ||
        fail "gallery as $kind: no message saying '$says': $(cat "$dir/err")"
    grep -qx 'T6 gallery 0 of 8' "$dir/trace" || fail "gallery as $kind: the gallery shown is not the empty one"
    still_there "$kind" "$saves/gallery.txt.damaged" || fail "gallery as $kind: what was there is lost"

    save >"$saves/rui01.sav"
    make_hostile "$kind" "$saves/rui01.hist"
    timeout 20 "$game" --headless --data-dir "$play" --save-dir "$saves" --script "$dir/load.txt" --trace \
        >"$dir/trace" 2>"$dir/err"; status=$?
    [ "$status" -eq 0 ] || fail "history as $kind: status $status: $(cat "$dir/err")"
    grep -qx 'T9 load 1 ok' "$dir/trace" || fail "history as $kind: the save did not load: $(cat "$dir/err")"
    grep -q "the growth history .*rui01.hist is not read ($says.*); it is kept as .*rui01.hist.damaged" "$dir/err" ||
        fail "history as $kind: no message saying '$says': $(cat "$dir/err")"
    still_there "$kind" "$saves/rui01.hist.damaged" || fail "history as $kind: what was there is lost"
    rm -rf "$saves"
done <<<"$kinds"

# A value with terminal controls in the settings reaches stderr escaped.
printf 'scale = \033[2J\033]0;title\007\n' >"$dir/odd.ini"
"$game" --headless --data-dir "$play" --save-dir "$dir/odd" --settings "$dir/odd.ini" --ticks 5 >/dev/null 2>"$dir/err" ||
    fail "the odd settings run exited $?"
grep -qF "not '\\x1B[2J\\x1B]0;title\\x07'" "$dir/err" || fail "the odd value is not shown escaped: $(cat -v "$dir/err")"
LC_ALL=C grep -q $'\033' "$dir/err" && fail "a control character reached stderr"

# Without HOME the player's folders are under the account's home folder, not the current one.
account=$(getent passwd "$(id -u)" | cut -d: -f6)
if [ -n "$account" ]; then
    (cd "$dir" && env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u QEL_GAME_DIR "$game" --help) >"$dir/help" ||
        fail "--help without HOME exited $?"
    grep -qF "saves        $account/.local/share/heavenly-ward/saves" "$dir/help" ||
        fail "without HOME the saves are not under $account: $(grep saves "$dir/help")"
fi

# SIGTERM at moments of the start: the game ends at once, by its handler (status 0) or, before it
# is in place, by the signal's own action (143), and leaves no temp file among the player's files.
for delay in 0 0.02 0.05 0.1 0.2 0.4; do
    saves="$dir/kill-$delay"
    mkdir -p "$saves"
    printf 'music = off\n' >"$saves/settings.ini"
    "$game" --headless --data-dir "$play" --save-dir "$saves" --settings "$saves/settings.ini" --ticks 100000000 \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -TERM $pid
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && { kill -KILL $pid; fail "SIGTERM after ${delay}s left the game running"; }
    wait $pid; status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "SIGTERM after ${delay}s: status $status"
    [ -z "$(find "$saves" -name '*.??????')" ] || fail "SIGTERM after ${delay}s left a temp file: $(ls -a "$saves")"
done
echo ok
