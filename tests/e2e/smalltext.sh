#!/usr/bin/env bash
# The small texts keep to their boxes, headless and seeded, in Chinese and in English: a new game
# (its autosave written as the first half month's planning begins) saved into slot 1, then the main
# screen's load list and, after a restart, the start menu's. Every caption row of the small face (12
# pixels, 13 in English) lies inside a slot's, or the autosave's, row (neither line of two hangs
# out), no ink sits on a main-screen row's bottom border, and none reaches the 存取進度 title under
# the rows or the return button; under the save's notice slot 1 already shows the saved game. The
# shots of both lists are kept in $SMALLTEXT_SHOTS when set.
. "$(dirname "$0")/support/gamedir.bash" "$1"
. "$(dirname "$0")/support/raising.bash"
out="${SMALLTEXT_SHOTS:-$dir}"
mkdir -p "$out"

# In each language: a new game (the opening skipped with Escape, the turtle's arrow chosen, the
# first lines clicked away) saved into slot 1 and its load list shown; then the start menu's.
for lang in zh_TW en; do
rm -f "$play"/*.sav
script="$dir/ingame.txt"
: >"$script"
for e in "3 lclick 300 200" "5 move 60 270" "6 lclick 60 270" "20 key 27" "60 lclick 379 46"; do echo "$e" >>"$script"; done
now=120; go_on_until 220
click "$system"; click "$save"; click "$slot1"; now=$((now + 6)); ev "texts $dir/saved_$lang.jsonl"
go_on_until $((now + 12)); click "$ret"
click "$load"; now=$((now + 4)); ev "texts $dir/ingame_$lang.jsonl"; ev "shot $out/main_load_list_$lang.png"
now=$((now + 2)); ev "quit"
"$game" --headless --seed 3 --lang "$lang" --data-dir "$play" --save-dir "$play" --script "$script" --trace \
    >"$dir/ingame.trace" 2>"$dir/ingame.err" || fail "the in-game run exited $?: $(tail -n 5 "$dir/ingame.err")"
grep -q 'save 1 ok' "$dir/ingame.trace" || fail "slot 1 was not saved: $(tail -n 20 "$dir/ingame.trace")"
grep -q 'autosave ok' "$dir/ingame.trace" || fail "no autosave was written: $(tail -n 20 "$dir/ingame.trace")"

printf '%s\n' "3 lclick 300 200" "5 move 60 300" "6 lclick 60 300" "10 texts $dir/menu_$lang.jsonl" \
    "10 shot $out/start_menu_load_list_$lang.png" "12 quit" >"$dir/menu.txt"
"$game" --headless --seed 3 --lang "$lang" --data-dir "$play" --save-dir "$play" --script "$dir/menu.txt" \
    >"$dir/menu.trace" 2>"$dir/menu.err" || fail "the start menu's run exited $?: $(tail -n 5 "$dir/menu.err")"

notice=存檔成功
[ "$lang" = en ] && notice="Game saved."
python3 - "$dir/ingame_$lang.jsonl" "$dir/menu_$lang.jsonl" "$out/main_load_list_$lang.png" "$(dirname "$0")/support" \
    "$dir/saved_$lang.jsonl" "$notice" \
    <<'CHECK' || fail "$lang: a small text leaves its box (above)"
import json, re, sys
sys.path.insert(0, sys.argv[4])
from shot_pixels import Shot

# Boxes as (left, top, right, bottom), right and bottom exclusive.
def rows(x, ys, width, height):
    return [(x, y, x + width, y + height) for y in ys]

# The main screen's list (its shot is checked too): six slot rows of 125 x 24 from (475, 213) in steps of 26, the autosave's
# row under them; under that the title plaque and the return button, which no caption may reach.
IN_GAME = {
    "rows": rows(475, [213, 239, 265, 291, 317, 343, 371], 125, 24),
    "keep_off": [(495, 397, 597, 420), (530, 424, 610, 454)],
    "least": 8,  # the saved slot's two rows, five empty slots, the autosave's two rows
    "area": (460, 200, 640, 480),  # the list's panel (English writes the status lines small too)
}
# The start menu's list: twelve slots of 156 x 35 in two columns, the autosave's row under them.
START_MENU = {
    "rows": [(x, y, x + 156, y + 35) for x in (162, 318) for y in (138, 173, 208, 243, 278, 313)]
            + [(162, 353, 477, 384)],
    "keep_off": [(21, 218, 128, 439)],  # the menu's plaques
    "least": 13,
    "area": (0, 0, 640, 480),
}

def inside(t, box):
    return box[0] <= t["x"] and t["x"] + t["width"] <= box[2] and box[1] <= t["y"] and t["y"] + t["height"] <= box[3]

def overlaps(t, box):
    return t["x"] < box[2] and box[0] < t["x"] + t["width"] and t["y"] < box[3] and box[1] < t["y"] + t["height"]

failed = False
for path, layout in zip(sys.argv[1:3], (IN_GAME, START_MENU)):
    small = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
    small = [t for t in small if t["height"] in (12, 13) and t["text"].strip() and overlaps(t, layout["area"])]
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

# The main screen's rows are 24 pixels with a one-pixel border: no ink-coloured pixel (the captions'
# ink, 72/40/24) may lie on a row's bottom border under a caption (the top one may take the tip of
# the Chinese face's "/", which fills its whole cell).
shot = Shot(sys.argv[3])
def ink(x, y):
    r, g, b = shot.rgb(x, y)
    return abs(r - 72) + abs(g - 40) + abs(b - 24) < 24
for left, top, right, bottom in IN_GAME["rows"]:
    for y in (bottom - 1,):
        on = [x for x in range(left + 12, right) if ink(x, y)]
        if on:
            print(f"{sys.argv[3]}: caption ink on the border of the row at y {top}: row {y}, x {on[0]}..{on[-1]}")
            failed = True

# While the notice of the save waits for its click, slot 1's row already shows the saved game (its
# time row), not the empty caption it had before.
saved = [json.loads(line) for line in open(sys.argv[5], encoding="utf-8") if line.strip()]
slot1 = IN_GAME["rows"][0]
if not any(t["text"] == sys.argv[6] for t in saved):
    print(f"{sys.argv[5]}: no notice {sys.argv[6]!r} shows after the save: {[t['text'] for t in saved]}")
    failed = True
in_slot1 = [t["text"] for t in saved if overlaps(t, slot1)]
if not any(re.fullmatch(r"\d\d[/-]\d\d \d\d:\d\d", text) for text in in_slot1):
    print(f"{sys.argv[5]}: under the save's notice slot 1 shows {in_slot1}, not the saved game's time")
    failed = True
sys.exit(1 if failed else 0)
CHECK
done
echo "small texts: every caption row inside its slot in both load lists, clear of the rows' borders, in zh_TW and en"
