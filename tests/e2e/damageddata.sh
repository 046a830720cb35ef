#!/usr/bin/env bash
# Damaged or missing game data is named on stderr and in the trace, and the game stops at start-up
# with status 1 instead of showing screens without their pictures.
. "$(dirname "$0")/support/gamedir.bash"

# The play directory's data is linked; each case gets its own Data/ with one file damaged.
mkdir -p "$dir/case"
for f in Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$dir/case/$f"; done
main="$(cd "$data" && pwd)/Data/MainMenu.QPG"
size=$(stat -c %s "$main")
while IFS='|' read -r name damage says; do
    rm -rf "$dir/case/Data"
    cp -r "$(cd "$data" && pwd)/Data" "$dir/case/Data"
    target="$dir/case/Data/MainMenu.QPG"
    case "$damage" in
        truncate) head -c $((size / 2)) "$main" >"$target" ;;
        count) printf '\xff\xff\xff\x7f' | dd of="$target" bs=1 seek=24 conv=notrunc 2>/dev/null ;;
        remove) rm "$target" ;;
        empty) : >"$target" ;;
    esac
    out=$("$game" --headless --ticks 30 --trace --data-dir "$dir/case" 2>"$dir/err"); status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
    grep -q "Data/MainMenu.QPG: $says" "$dir/err" || fail "$name: stderr does not say '$says': $(cat "$dir/err")"
    echo "$out" | grep -q "^T0 data Data/MainMenu.QPG: $says" || fail "$name: no trace line: $out"
    echo "$out" | grep -q "view 10003" && fail "$name: the start menu was shown"
done <<CASES
cut in half|truncate|damaged
absurd block count|count|damaged
missing|remove|missing
empty|empty|damaged
CASES

# Files that open but are cut short: the start-up check reads every unit and every picture's
# header, so the game stops and names the file and the entry; the full check names the same.
while IFS='|' read -r name file keep says; do
    rm -rf "$dir/case/Data"
    cp -r "$(cd "$data" && pwd)/Data" "$dir/case/Data"
    whole="$(cd "$data" && pwd)/Data/$file"
    size=$(stat -c %s "$whole")
    head -c $((keep < 0 ? size + keep : size * keep / 100)) "$whole" >"$dir/case/Data/$file"
    out=$("$game" --headless --ticks 30 --trace --data-dir "$dir/case" 2>"$dir/err"); status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
    grep -qF "game: Data/$file: $says" "$dir/err" || fail "$name: stderr does not say '$says': $(cat "$dir/err")"
    echo "$out" | grep -qF "data Data/$file: $says" || fail "$name: no trace line: $out"
    echo "$out" | grep -q "view 10003" && fail "$name: the start menu was shown"
    "$build/gamedata" --check "$dir/case" >"$dir/out" 2>&1; status=$?
    [ "$status" -eq 1 ] || fail "$name: gamedata --check gave status $status"
    grep -qxF "Data/$file: $says" "$dir/out" || fail "$name: gamedata --check does not say '$says': $(cat "$dir/out")"
done <<CASES
opening set cut to 11 %|StartAnim.QAS|11|frame 2 of animation 開頭_蟠桃掉落 is damaged
package's last picture cut|GamePic.QPG|-100|picture 小遊戲_古箏_底圖 is damaged
package's last picture without its mask colour|GamePic.QPG|-1|picture 小遊戲_古箏_底圖 is damaged
CASES

# The full check of a directory lists every fault and exits non-zero: a key renamed in a package
# that still opens, and a missing track, which the game itself plays on without.
"$build/gamedata" --check "$data" >"$dir/out" || fail "gamedata --check refused whole data: $(cat "$dir/out")"
rm -rf "$dir/case/Data" "$dir/case/Music"
cp -r "$(cd "$data" && pwd)/Data" "$dir/case/Data"
cp -r "$(cd "$data" && pwd)/Music" "$dir/case/Music"
rm "$dir/case/Music/track07.ogg"
count=$(od -An -tu4 -j24 -N4 "$dir/case/Data/MainMenu.QPG" | tr -d ' ')
printf 'X' | dd of="$dir/case/Data/MainMenu.QPG" bs=1 seek=$((28 + 4 * count)) conv=notrunc 2>/dev/null
"$build/gamedata" --check "$dir/case" >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "gamedata --check gave status $status on damaged data"
grep -qx "Data/MainMenu.QPG: no picture 主畫面" "$dir/out" || fail "the renamed key is not listed: $(cat "$dir/out")"
grep -qx "Music/track07.ogg: missing" "$dir/out" || fail "the missing track is not listed: $(cat "$dir/out")"
out=$("$game" --headless --ticks 30 --trace --data-dir "$dir/case" 2>"$dir/err") || fail "a missing track stopped the game"
echo "$out" | grep -q "^T0 data Music/track07.ogg: missing" || fail "the missing track is not traced: $out"

# Without its sound package the game plays on, its effects silent; the check names it.
rm -rf "$dir/case/Data" "$dir/case/Music"
cp -r "$(cd "$data" && pwd)/Data" "$dir/case/Data"
ln -s "$(cd "$data" && pwd)/Music" "$dir/case/Music"
rm "$dir/case/Data/Sound.QSG"
out=$("$game" --headless --ticks 30 --trace --data-dir "$dir/case" 2>"$dir/err") || fail "a missing sound package stopped the game"
echo "$out" | grep -q "^T0 data Data/Sound.QSG: missing" || fail "the missing sound package is not traced: $out"

# Whole data: no data line and a normal start.
out=$("$game" --headless --ticks 30 --trace --data-dir "$play" 2>"$dir/err") || fail "whole data exited $?"
echo "$out" | grep -q " data " && fail "whole data reported a problem: $out"
echo ok
