#!/usr/bin/env bash
# The start menu, headless: the logo gives way to the menu with its music, the load list opens,
# a damaged save is refused with the menu left as it was, and a good save is loaded into the
# record and leads to the main screen. No picture or animation is missing on the way.
. "$(dirname "$0")/support/gamedir.bash" "$1"

# A save file: ten header values 0..9, then guardian, six attributes, stamina and money; the
# remaining saved fields are zero (out-of-range calendar values are clamped on load).
le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
{
    for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done
    for v in 1 111 222 333 444 555 666 777 98765; do le32 "$v"; done
    head -c $((591 - 76)) /dev/zero
} >"$play/rui01.sav"
[ "$(stat -c %s "$play/rui01.sav")" -eq 591 ] || fail "the prepared save is not 591 bytes"
touch -d '2026-03-04 05:06' "$play/rui01.sav"
# Slot 2: the same save cut short.
head -c 300 "$play/rui01.sav" >"$play/rui02.sav"

cat >"$dir/script.txt" <<SCRIPT
3 lclick 300 200
4 shot $dir/menu.png
5 move 60 300
6 lclick 60 300
7 move 240 190
8 shot $dir/list.png
9 lclick 240 190
10 shot $dir/refused.png
11 move 240 155
12 lclick 240 155
14 quit
SCRIPT
out=$("$game" --headless --seed 1 --data-dir "$play" --script "$dir/script.txt" --trace \
      --dump-state "$dir/state.json") || fail "headless run exited $?: $out"

has() { echo "$out" | grep -qx "$1" || fail "no '$1' in the trace: $out"; }
has 'T3 view 10003'
has 'T3 cd play 14'
has 'T9 load 2 failed'
has 'T12 load 1 ok'
has 'T12 view 10006'
echo "$out" | grep -q '^T9 view' && fail "a refused load switched the view: $out"
echo "$out" | grep -q ' missing ' && fail "missing pictures or animations: $(echo "$out" | grep ' missing ')"

for shot in menu list refused; do
    [ "$(head -c 8 "$dir/$shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$shot.png is no PNG"
done
cmp -s "$dir/menu.png" "$dir/list.png" && fail "opening the load list changed nothing on screen"
cmp -s "$dir/list.png" "$dir/refused.png" || fail "the refused load changed the screen"

state=$(cat "$dir/state.json")
for field in '"guardian": 1,' '"base": \[111, 222, 333, 444, 555, 666\]' '"stamina": 777,' '"money": 98765,'; do
    echo "$state" | grep -q "$field" || fail "the loaded record lacks $field: $state"
done
[ -n "${STARTMENU_SHOTS:-}" ] && cp "$dir"/*.png "$STARTMENU_SHOTS"/
echo ok
