#!/usr/bin/env bash
# The start menu and the command line in the pseudo-language, headless: the menu, its joke line,
# its language control and the load list with a saved, a damaged and an empty slot and a saved
# autosave show no Chinese character and fit their boxes; --help prints none either, nor the
# message the error box is given without data or with damaged data (the same as stderr's).
. "$(dirname "$0")/support/gamedir.bash" "$1"

le32() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
{
    for i in 0 1 2 3 4 5 6 7 8 9; do le32 "$i"; done
    for v in 1 111 222 333 444 555 666 777 98765; do le32 "$v"; done
    head -c $((591 - 76)) /dev/zero
} >"$play/rui01.sav"
touch -d '2026-12-31 23:59' "$play/rui01.sav"
head -c 300 "$play/rui01.sav" >"$play/rui02.sav"
cp -p "$play/rui01.sav" "$play/autosave.sav"
cat >"$dir/script.txt" <<SCRIPT
3 lclick 300 200
4 texts $dir/menu.jsonl
5 move 308 450
6 lclick 308 450
7 texts $dir/joke.jsonl
8 move 60 300
9 lclick 60 300
10 texts $dir/list.jsonl
11 shot $dir/list.png
12 quit
SCRIPT
out=$("$game" --headless --seed 1 --lang qps --data-dir "$play" --save-dir "$play" --script "$dir/script.txt") ||
    fail "headless run exited $?: $out"
cjk='[\x{3000}-\x{303f}\x{3400}-\x{9fff}\x{ff00}-\x{ffef}]'
for f in menu joke list; do
    [ -s "$dir/$f.jsonl" ] || fail "no texts dumped for the $f"
    if grep -P "$cjk" "$dir/$f.jsonl"; then fail "the $f shows Chinese in qps"; fi
done
# Known: a saved game's caption and a damaged slot's, bracketed piece by piece, need three rows of
# a slot's two (136 pixels each), where an English of ordinary length takes two; they show as
# overflows. The empty slots and the autosave row (306) take the rows they need. Any other text
# that overflows fails.
if grep '"overflow":true' "$dir/menu.jsonl" "$dir/joke.jsonl"; then fail "a text of the menu overflows its box in qps"; fi
if grep '"overflow":true' "$dir/list.jsonl" | grep -Ev '"boxWidth":136,'; then
    fail "a text of the load list other than the slots' captions overflows in qps"
fi
overflowing=$(grep -c '"overflow":true' "$dir/list.jsonl")
[ "$overflowing" -le 2 ] || fail "more captions than the saved and the damaged slot's overflow: $(grep '"overflow":true' "$dir/list.jsonl")"
echo "qps captions overflowing their slots: $overflowing"
# The captions' Latin letters are the text face's size, in the 13-pixel cell (the 12-pixel one
# draws them too small to read).
if grep -E '"boxWidth":(136|306),' "$dir/list.jsonl" | grep -v '"height":13,'; then
    fail "a caption is not in the 13-pixel cell"
fi
grep -q '"text":"\[Ƥšéüðö\]"' "$dir/menu.jsonl" || fail "the language control does not name qps: $(cat "$dir/menu.jsonl")"
[ "$(grep -c '"boxWidth":136' "$dir/list.jsonl")" -ge 12 ] || fail "the slots' captions have no box: $(cat "$dir/list.jsonl")"
grep -q '2026/12/31 23:59' "$dir/list.jsonl" || fail "the saved slot's time is not shown: $(cat "$dir/list.jsonl")"
[ -n "${STARTMENU_SHOTS:-}" ] && cp "$dir/list.png" "$STARTMENU_SHOTS/list_qps.png"

help=$("$game" --help --lang qps --data-dir "$play") || fail "--help exited $?"
[ "$(echo "$help" | wc -l)" -gt 40 ] || fail "--help printed too little: $help"
if echo "$help" | grep -P "$cjk"; then fail "--help in qps shows Chinese"; fi
echo "$help" | grep -q -- '--data-dir DIR' || fail "--help lost the options' spellings: $help"

mkdir -p "$dir/nodata" "$dir/damaged"
ln -s "$(cd "$data" && pwd)/Locale" "$dir/nodata/Locale"
for f in Music LOGO.AVI STAFF.AVI Locale; do ln -s "$(cd "$data" && pwd)/$f" "$dir/damaged/$f"; done
cp -r "$data/Data" "$dir/damaged/Data"
head -c 1000 "$data/Data/MainMenu.QPG" >"$dir/damaged/Data/MainMenu.QPG"
while IFS='|' read -r name gamedir says; do
    "$game" --headless --lang qps --data-dir "$gamedir" --ticks 1 >/dev/null 2>"$dir/err" && fail "$name: the game started"
    grep -q "$says" "$dir/err" || fail "$name: the message lacks '$says': $(cat "$dir/err")"
    if grep -P "$cjk" "$dir/err"; then fail "$name: the message shows Chinese in qps"; fi
    grep -q '^game: \[' "$dir/err" || fail "$name: the message is not in qps: $(cat "$dir/err")"
done <<CASES
no data|$dir/nodata|gamedata $dir/nodata
damaged|$dir/damaged|Data/MainMenu.QPG: 
CASES
echo ok
