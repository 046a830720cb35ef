#!/usr/bin/env bash
# The ending gallery, headless: a save in the last half month is loaded from the start menu and run
# to its ending; the gallery file then holds that ending (first time, guardian, in-game date) and
# the gallery, opened from the start menu, shows it with its picture while the others stay locked;
# a click replays its pages and leads back to the gallery. A damaged gallery file is set aside with
# a message and a new one begun. GALLERY_SHOTS=DIR keeps the shots.
. "$(dirname "$0")/support/gamedir.bash" "$1"
shots="${GALLERY_SHOTS:-$dir}"
mkdir -p "$shots"

# A save of the turtle's daughter in year 23, month 12, lower half (her last half month); every
# other saved value zero. The calendar's three values follow 404 bytes of other fields.
le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
{
    for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done
    le32 1
    head -c $((444 - 44)) /dev/zero
    le32 23; le32 12; le32 16
    head -c $((591 - 456)) /dev/zero
} >"$play/rui01.sav"
[ "$(stat -c %s "$play/rui01.sav")" -eq 591 ] || fail "the prepared save is not 591 bytes"

# Start menu, load slot 1, the lines clicked away, the half month run: her ending, its pages, the
# staff clip. Then the gallery from the start menu, a replay of the ending by clicks, and back.
gallery_item="60 383"
{
    echo "3 lclick 300 200"; echo "5 move 60 300"; echo "6 lclick 60 300"; echo "8 move 240 155"; echo "9 lclick 240 155"
    for t in $(seq 11 2 41); do echo "$t lclick 234 335"; done
    echo "44 lclick 70 446"
    # The pages take 552 ticks from 50 (the clicks meanwhile go to the waits); the click at 602
    # ends the last page, the one at 606 the staff clip. On the start menu every click acts.
    for t in $(seq 50 4 606); do echo "$t lclick 234 335"; done
    echo "620 move $gallery_item"; echo "622 lclick $gallery_item"; echo "626 shot $shots/gallery_reached.png"
    echo "630 lclick 550 340"
    # Clicks between the tiles: in the replay they cut the pauses short, in the gallery they do nothing.
    for t in $(seq 634 3 930); do echo "$t lclick 320 240"; done
    echo "950 shot $shots/gallery_after_replay.png"
    echo "952 rclick 320 240"; echo "956 shot $shots/gallery_left.png"
    echo "960 quit"
} >"$dir/reach.txt"
"$game" --headless --seed 2 --data-dir "$play" --save-dir "$play" --script "$dir/reach.txt" --trace \
    >"$dir/reach.trace" 2>"$dir/reach.err" || fail "headless run exited $?: $(cat "$dir/reach.err")"
trace="$dir/reach.trace"
grep -q ' missing ' "$trace" && fail "missing pictures: $(grep ' missing ' "$trace")"
grep -qx 'T9 load 1 ok' "$trace" || fail "the save did not load: $(head -n 20 "$trace")"
ending=$(sed -nE 's/^T[0-9]+ ending ([0-7])$/\1/p' "$trace")
[ -n "$ending" ] || fail "no ending was reached: $(tail -n 20 "$trace")"
grep -qE "^T[0-9]+ gallery ending $ending kept$" "$trace" || fail "the ending was not kept in the gallery"

# The gallery file: its header, the ending with a first time from this run, the turtle, the date
# the ending was reached (the half month after her last), and the end line.
[ "$(head -n 1 "$play/gallery.txt")" = "qel-ending-gallery 1" ] || fail "no gallery file: $(ls "$play")"
[ "$(tail -n 1 "$play/gallery.txt")" = end ] || fail "the gallery file does not end: $(cat "$play/gallery.txt")"
read -r word index first_word first guardian_word guardian date_word y m d rest <<<"$(sed -n 2p "$play/gallery.txt")"
[ "$word $index $first_word $guardian_word $guardian $date_word $y $m $d" = "ending $ending first guardian 1 date 24 1 1" ] ||
    fail "the gallery holds '$(sed -n 2p "$play/gallery.txt")' for ending $ending"
now=$(date +%s)
((first > now - 600 && first <= now)) || fail "the first time $first is not the time of this run ($now)"
[ "$(wc -l <"$play/gallery.txt")" -eq 3 ] || fail "the gallery holds more than the one ending: $(cat "$play/gallery.txt")"

# The gallery shows it: eight tiles, one with its picture, and a replay that comes back.
grep -qE '^T622 view 10015$' "$trace" || fail "the gallery did not open from the start menu"
grep -qx 'T622 gallery 1 of 8' "$trace" || fail "the gallery did not count the one ending"
grep -qx "T630 gallery replay $ending" "$trace" || fail "a click on ending $ending did not replay it"
[ "$(sed -nE 's/^T([0-9]+) view (10012|10014|10015|10003)$/\2/p' "$trace" | tail -n 4 | tr '\n' ' ')" = "10015 10012 10015 10003 " ] ||
    fail "gallery, replay, gallery, start menu were not the last views: $(grep ' view ' "$trace" | tail -n 6)"
grep -qx 'T952 view 10003' "$trace" || fail "a right click did not leave the gallery for the start menu"
cmp -s "$shots/gallery_reached.png" "$shots/gallery_after_replay.png" || fail "the gallery after the replay looks otherwise"

# Reaching the same ending again keeps its first time.
cp "$play/gallery.txt" "$dir/gallery_first.txt"
"$game" --headless --seed 2 --data-dir "$play" --save-dir "$play" --script "$dir/reach.txt" --trace >"$dir/again.trace" 2>&1 ||
    fail "second run exited $?"
grep -qE "^T[0-9]+ gallery ending $ending seen before$" "$dir/again.trace" || fail "the second time was not seen as such"
cmp -s "$play/gallery.txt" "$dir/gallery_first.txt" || fail "the second time changed the gallery"

# A damaged gallery file: set aside as it was, a message, and a new gallery with no ending.
printf 'qel-ending-gallery 1\nending 9 first x\n' >"$play/gallery.txt"
cp "$play/gallery.txt" "$dir/damaged.txt"
printf '3 lclick 300 200\n5 move 60 383\n6 lclick 60 383\n8 shot %s\n9 quit\n' "$shots/gallery_damaged.png" >"$dir/damaged.script"
"$game" --headless --seed 2 --data-dir "$play" --save-dir "$play" --script "$dir/damaged.script" --trace \
    >"$dir/damaged.trace" 2>"$dir/damaged.err" || fail "damaged run exited $?"
grep -q 'ending gallery .*gallery.txt is damaged (line 2: not an ending line); it is kept as .*gallery.txt.damaged' "$dir/damaged.err" ||
    fail "no message on the damaged gallery: $(cat "$dir/damaged.err")"
cmp -s "$play/gallery.txt.damaged" "$dir/damaged.txt" || fail "the damaged gallery was not kept as it was"
[ "$(cat "$play/gallery.txt")" = "$(printf 'qel-ending-gallery 1\nend')" ] || fail "no new gallery: $(cat "$play/gallery.txt")"
grep -qx 'T6 gallery 0 of 8' "$dir/damaged.trace" || fail "the new gallery is not empty"
echo ok
