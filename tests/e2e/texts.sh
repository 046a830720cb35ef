#!/usr/bin/env bash
# The text audit, headless: a `texts` line of the script writes one JSON object for each text the
# frame shows. The load list shows its twelve empty slots as text sprites; the menu before it is
# dumped too, to a file named relative to the directory the game was started in.
. "$(dirname "$0")/support/gamedir.bash" "$1"

cat >"$dir/script.txt" <<SCRIPT
3 lclick 300 200
4 texts menu.jsonl
5 move 60 300
6 lclick 60 300
7 move 240 190
8 texts $dir/list.jsonl
9 quit
SCRIPT
out=$(cd "$dir" && "$game" --headless --seed 1 --data-dir "$play" --save-dir "$play" --script "$dir/script.txt") ||
    fail "headless run exited $?: $out"

[ -f "$dir/menu.jsonl" ] || fail "no text dump of the menu in the start directory"
[ -s "$dir/list.jsonl" ] || fail "the load list's dump is empty"
line='^\{"text":"([^"\\]|\\.)*","x":-?[0-9]+,"y":-?[0-9]+,"width":[0-9]+,"height":[0-9]+,'
line+='"boxWidth":(null|[0-9]+),"boxHeight":(null|[0-9]+),"overflow":(true|false)\}$'
bad=$(grep -Evc "$line" "$dir/list.jsonl" || true)
[ "$bad" -eq 0 ] || fail "$bad lines of the dump are not text objects: $(cat "$dir/list.jsonl")"
empty=$(grep -c '^{"text":"--------無存檔--------",' "$dir/list.jsonl" || true)
[ "$empty" -eq 12 ] || fail "the dump shows $empty empty slots, not 12: $(cat "$dir/list.jsonl")"
# The slots stand in two columns of six, 35 pixels apart.
for at in '"x":182,"y":154' '"x":182,"y":329' '"x":338,"y":154' '"x":338,"y":329'; do
    grep -q "$at," "$dir/list.jsonl" || fail "no slot at $at: $(cat "$dir/list.jsonl")"
done
if grep -q '"overflow":true' "$dir/list.jsonl"; then fail "a slot overflows its box"; fi
echo "ok: $(wc -l <"$dir/list.jsonl") texts on the load list"
