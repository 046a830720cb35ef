#!/usr/bin/env bash
# The language of the shown texts, headless, through the gallery's title: the reference without a
# word on stderr; an English catalogue put into the game data's Locale/ shows at the next start,
# chosen by --lang or by the environment; a damaged one is named once on stderr and the game runs
# on with the reference texts.
. "$(dirname "$0")/support/gamedir.bash" "$1"

# The game directory of the cases: the test data's pictures with a Locale/ of its own.
case_dir="$dir/case"
mkdir -p "$case_dir/Locale"
for f in Data Music LOGO.AVI STAFF.AVI; do ln -s "$(cd "$data" && pwd)/$f" "$case_dir/$f"; done
cp "$data/Locale/zh_TW.mo" "$case_dir/Locale/"
printf '3 lclick 300 200\n5 move 60 383\n6 lclick 60 383\n12 shot %s\n14 quit\n' "$dir/shot.png" >"$dir/gallery.txt"

# run NAME [VAR=VALUE ...] [-- GAME OPTIONS]: the game on the case directory in that environment;
# its trace, stderr and shot go to $dir/NAME.{trace,err,png}.
run() {
    local name=$1 envs=() options=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+=("$1"); shift; done
    [ $# -gt 0 ] && shift && options=("$@")
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${envs[@]}" "$game" --headless --seed 3 --data-dir "$case_dir" \
        --save-dir "$dir/saves-$name" --script "$dir/gallery.txt" --trace "${options[@]}" \
        >"$dir/$name.trace" 2>"$dir/$name.err" || fail "$name: exited $?: $(cat "$dir/$name.err")"
    grep -q '^T[0-9]* gallery 0 of 8$' "$dir/$name.trace" || fail "$name: the gallery was not shown: $(tail "$dir/$name.trace")"
    mv "$dir/shot.png" "$dir/$name.png"
}
same() { cmp -s "$dir/$1.png" "$dir/$2.png"; }
quiet() { [ -s "$dir/$1.err" ] && fail "$1: stderr says: $(cat "$dir/$1.err")"; return 0; }

run reference
quiet reference
# Without English installed, a desktop in English still gets the reference, silently.
run no-english LANG=en_US.UTF-8
quiet no-english
same reference no-english || fail "the reference texts changed without an English catalogue"

# The English catalogue with every translation taken out, as it was before its translation:
# installed, but no language to choose for a desktop in English.
msgfilter --keep-header -i "$(dirname "$0")/../../po/en.po" -o "$dir/en-untranslated.po" sed -e d ||
    fail "msgfilter could not empty $dir/en-untranslated.po"
msgfmt --check -o "$case_dir/Locale/en.mo" "$dir/en-untranslated.po" || fail "msgfmt refused $dir/en-untranslated.po"
run untranslated-english LANG=en_US.UTF-8
quiet untranslated-english
same reference untranslated-english || fail "a catalogue without translations was chosen for an English desktop"

# The English catalogue the build installs translates texts: a desktop in English gets it.
cp "$data/Locale/en.mo" "$case_dir/Locale/en.mo"
run installed-english LANG=en_US.UTF-8
same reference installed-english && fail "the installed English catalogue was not chosen for an English desktop"

# An English catalogue with only the gallery's title translated, compiled here and only copied
# into the data: nothing is rebuilt.
sed '/^msgctxt "gallery"$/{N;N;s/msgid "回憶畫廊"\nmsgstr ""/msgid "回憶畫廊"\nmsgstr "Gallery"/}' \
    "$dir/en-untranslated.po" >"$dir/en.po"
grep -q 'msgstr "Gallery"' "$dir/en.po" || fail "the test could not translate the title in $dir/en.po"
msgfmt --check -o "$case_dir/Locale/en.mo" "$dir/en.po" || fail "msgfmt refused $dir/en.po"
run english -- --lang en
same reference english && fail "the English catalogue did not change the gallery"
[ "$(wc -l <"$dir/english.err")" -eq 1 ] || fail "not one line about the untranslated texts: $(cat "$dir/english.err")"
grep -q 'Locale/en.mo: [0-9]* of [0-9]* texts have no translation' "$dir/english.err" ||
    fail "the untranslated texts were not counted: $(cat "$dir/english.err")"
echo "english: $(sed 's/^game: //' "$dir/english.err")"

# auto: the environment's first set variable decides.
while IFS='|' read -r name envs expect; do
    # shellcheck disable=SC2086
    run "$name" $envs
    same "$expect" "$name" || fail "$name ($envs) did not show the $expect texts"
done <<CASES
desktop-english|LANG=en_US.UTF-8|english
language-first|LANGUAGE=zh_TW LANG=en_US.UTF-8|reference
lc-all-c|LC_ALL=C LANG=en_US.UTF-8|reference
settings-win|LANG=en_US.UTF-8 -- --lang zh_TW|reference
CASES

# A damaged English catalogue: one line naming it, the reference texts, and the game plays on.
while IFS='|' read -r name damage says; do
    msgfmt -o "$case_dir/Locale/en.mo" "$dir/en.po"
    case "$damage" in
        truncate) truncate -s 40 "$case_dir/Locale/en.mo" ;;
        magic) printf 'QEL!' | dd of="$case_dir/Locale/en.mo" bs=1 conv=notrunc 2>/dev/null ;;
        remove) rm "$case_dir/Locale/en.mo" ;;
    esac
    run "$name" -- --lang en
    [ "$(wc -l <"$dir/$name.err")" -eq 1 ] || fail "$name: not one line on stderr: $(cat "$dir/$name.err")"
    grep -q "Locale/en.mo: $says" "$dir/$name.err" || fail "$name: stderr does not say '$says': $(cat "$dir/$name.err")"
    same reference "$name" || fail "$name: the reference texts were not shown"
    echo "$name: $(sed 's/^game: //' "$dir/$name.err")"
done <<CASES
cut short|truncate|a string table .* runs past the end
not a catalogue|magic|not a message catalogue
missing|remove|missing
CASES
echo "language: reference, English by --lang and by the environment, damaged and missing catalogues all as expected"
