#!/usr/bin/env bash
# The modder's map against the game: the copy in the game data is what this build's gamedata
# writes; every picture, animation and sound it names is in the file it names (read with
# qeltool); the tracks a seeded run plays on the start menu, in the opening and on the main
# screen at age 10 are the map's for those scenes.
. "$(dirname "$0")/support/gamedir.bash" "$1"
map="$dir/map.md"
"$build/gamedata" --map "$map" || fail "gamedata --map exited $?"
"$build/gamedata" --map - | cmp -s - "$map" || fail "gamedata --map - differs from --map FILE"
cmp -s "$map" "$data/modding-map.md" || fail "the game data's modding-map.md is not this build's map"

# Every row of a picture or an animation: its key in the package or set of its row.
rows=0
while IFS='|' read -r _ file kind key _; do
    file=$(echo "$file" | xargs) key=$(echo "$key" | sed 's/^ *`//; s/` *$//')
    # pkg list: index, offset, name; anim list: index, name, ...
    if [[ "$kind" == *picture* ]]; then list=(pkg list) column=3; else list=(anim list) column=2; fi
    [ -f "$dir/$file.keys" ] || "$build/qeltool" "${list[@]}" "$data/Data/$file" | cut -f"$column" >"$dir/$file.keys" ||
        fail "qeltool ${list[*]} $file exited $?"
    grep -qxF "$key" "$dir/$file.keys" || fail "the map puts $key in $file, which lacks it"
    rows=$((rows + 1))
done < <(grep -E '^\| [A-Za-z0-9]+\.Q(PG|AS) \|' "$map")
[ "$rows" -gt 600 ] || fail "the map names only $rows pictures and animations"
"$build/qeltool" snd list "$data/Data/Sound.QSG" | cut -f7 >"$dir/sounds.keys" || fail "qeltool snd list exited $?"
sounds=$(sed -n '/^## Sounds/,/^## /p' "$map" | grep -oP '^\| `\K[^`]+')
[ "$(echo "$sounds" | wc -l)" -eq 22 ] || fail "the map names $(echo "$sounds" | wc -l) sounds, not 22"
[ "$(echo "$sounds")" = "$(cat "$dir/sounds.keys")" ] || fail "the map's sounds are not Sound.QSG's"

# The run: the logo clicked away, a new game, the opening's choice, the first lines, the main screen.
{
    printf '3 lclick 300 200\n5 move 60 270\n6 lclick 60 270\n20 lclick 300 200\n30 lclick 379 46\n'
    for t in $(seq 92 2 130); do echo "$t lclick 234 335"; done
    echo "140 quit"
} >"$dir/script.txt"
"$game" --headless --seed 7 --data-dir "$play" --save-dir "$dir/saves" --script "$dir/script.txt" --trace \
    >"$dir/trace.txt" 2>"$dir/err.txt" || fail "the run exited $?: $(cat "$dir/err.txt")"
# The track played as a view begins: "view V" then "cd play N" on the same tick.
track_of_view() { awk -v v="$1" '$2 == "view" && $3 == v { t = $1 } $1 == t && $2 == "cd" && $3 == "play" { print $4; exit }' "$dir/trace.txt"; }
scene_of_track() { grep -E "^\| 0?$1 \|" "$map"; }
for pair in "10003|start menu" "10002|opening" "10006|main screen at age 10 "; do
    view="${pair%%|*}" scene="${pair#*|}"
    track=$(track_of_view "$view")
    [ -n "$track" ] || fail "view $view played no track: $(cat "$dir/trace.txt")"
    scene_of_track "$track" | grep -qF "$scene" || fail "view $view plays track $track, which the map gives to: $(scene_of_track "$track")"
done
echo "ok"
