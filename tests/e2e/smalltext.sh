#!/usr/bin/env bash
# The small texts keep to their boxes, headless and seeded: a new game (its autosave written as the
# first half month's planning begins) saved into slot 1, then the main screen's load list and, after
# a restart, the start menu's. Every caption row of the small face (12 pixels) lies inside a slot's,
# or the autosave's, row (neither line of two hangs out), and none reaches the 存取進度 title under
# the rows or the return button. The shots of both lists are kept in $SMALLTEXT_SHOTS when set.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
out="${SMALLTEXT_SHOTS:-$dir}"
mkdir -p "$out"

# A new game: the opening skipped with Escape, the turtle's arrow chosen, the first lines clicked away.
script="$dir/ingame.txt"
: >"$script"
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270" "20 key 27" "60 lclick 379 46"; do echo "$e" >>"$script"; done
now=120; go_on_until 220
click "$system"; click "$save"; click "$slot1"; go_on_until $((now + 12)); click "$ret"
click "$load"; now=$((now + 4)); ev "texts $dir/ingame.jsonl"; ev "shot $out/main_load_list.png"
now=$((now + 2)); ev "quit"
"$game" --headless --seed 3 --lang zh_TW --data-dir "$play" --save-dir "$play" --script "$script" --trace \
    >"$dir/ingame.trace" 2>"$dir/ingame.err" || fail "the in-game run exited $?: $(tail -n 5 "$dir/ingame.err")"
grep -q 'save 1 ok' "$dir/ingame.trace" || fail "slot 1 was not saved: $(tail -n 20 "$dir/ingame.trace")"
grep -q 'autosave ok' "$dir/ingame.trace" || fail "no autosave was written: $(tail -n 20 "$dir/ingame.trace")"

printf '%s\n' "3 lclick 300 200" "5 move 60 300" "6 lclick 60 300" "10 texts $dir/menu.jsonl" \
    "10 shot $out/start_menu_load_list.png" "12 quit" >"$dir/menu.txt"
"$game" --headless --seed 3 --lang zh_TW --data-dir "$play" --save-dir "$play" --script "$dir/menu.txt" \
    >"$dir/menu.trace" 2>"$dir/menu.err" || fail "the start menu's run exited $?: $(tail -n 5 "$dir/menu.err")"

python3 - "$dir/ingame.jsonl" "$dir/menu.jsonl" <<'CHECK' || fail "a small text leaves its box (above)"
import json, sys

# Boxes as (left, top, right, bottom), right and bottom exclusive.
def rows(x, ys, width, height):
    return [(x, y, x + width, y + height) for y in ys]

# The main screen's list: six slot rows of 125 x 24 from (475, 213) in steps of 26, the autosave's
# row under them; under that the title plaque and the return button, which no caption may reach.
IN_GAME = {
    "rows": rows(475, [213, 239, 265, 291, 317, 343, 371], 125, 24),
    "keep_off": [(495, 397, 597, 420), (530, 424, 610, 454)],
    "least": 8,  # the saved slot's two rows, five empty slots, the autosave's two rows
}
# The start menu's list: twelve slots of 156 x 35 in two columns, the autosave's row under them.
START_MENU = {
    "rows": [(x, y, x + 156, y + 35) for x in (162, 318) for y in (138, 173, 208, 243, 278, 313)]
            + [(162, 353, 477, 384)],
    "keep_off": [(21, 218, 128, 439)],  # the menu's plaques
    "least": 13,
}

def inside(t, box):
    return box[0] <= t["x"] and t["x"] + t["width"] <= box[2] and box[1] <= t["y"] and t["y"] + t["height"] <= box[3]

def overlaps(t, box):
    return t["x"] < box[2] and box[0] < t["x"] + t["width"] and t["y"] < box[3] and box[1] < t["y"] + t["height"]

failed = False
for path, layout in zip(sys.argv[1:], (IN_GAME, START_MENU)):
    small = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
    small = [t for t in small if t["height"] == 12 and t["text"].strip()]
    if len(small) < layout["least"]:
        print(f"{path}: {len(small)} small texts, fewer than {layout['least']}: {small}")
        failed = True
    for t in small:
        where = f"{path}: {t['text']!r} at ({t['x']}, {t['y']}) {t['width']} x {t['height']}"
        if not any(inside(t, box) for box in layout["rows"]):
            print(f"{where} lies in no row")
            failed = True
        if t["overflow"]:
            print(f"{where} is wider than its box")
            failed = True
        for box in layout["keep_off"]:
            if overlaps(t, box):
                print(f"{where} reaches {box}")
                failed = True
sys.exit(1 if failed else 0)
CHECK
echo "small texts: every caption row inside its slot in both load lists"
