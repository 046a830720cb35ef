#!/usr/bin/env bash
# gamedata's language sets follow the catalogues: the build's catalogues draw every worded picture
# of qps into Data/qps/ and its clips into qps/, and English's into Data/en/ and en/; an up-to-date
# folder is left alone; a changed catalogue redraws, holding only the pictures whose words it
# translates and removing the rest; a word too wide for its picture fails the run and names the
# picture; a language whose catalogue is gone loses its folders. The reference set never changes.
set -u
build="$1"
tool="$build/gamedata"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$tool" ] || fail "no gamedata at $tool"
command -v msgfmt >/dev/null || fail "msgfmt is missing"

data="$dir/data"
locale="$dir/locale"
mkdir -p "$locale"
cp "$build"/locale/*.mo "$locale/"
reference_sum() { (cd "$data" && sha256sum Data/*.Q?? LOGO.AVI STAFF.AVI); }
entries() { "$build/qeltool" "$1" list "$2" | cut -f3 | sort | tr '\n' ' '; }

"$tool" "$data" --locale "$locale" >"$dir/out1" 2>&1 || fail "first run: $(cat "$dir/out1")"
grep -q 'qps: [1-9][0-9]* worded pictures' "$dir/out1" || fail "no qps pictures drawn: $(cat "$dir/out1")"
for f in Data/qps/MainMenu.QPG Data/qps/ItemButton.QPG Data/qps/StartAnim.QAS qps/LOGO.AVI qps/STAFF.AVI; do
    [ -s "$data/$f" ] || fail "no $f"
    grep -qx "file $f" "$data/Data/gamedata.stamp" || fail "the stamp does not name $f"
done
# English, translated, draws its own set and clips as well.
grep -q 'en: [1-9][0-9]* worded pictures' "$dir/out1" || fail "no English pictures drawn: $(cat "$dir/out1")"
for f in Data/en/MainMenu.QPG Data/en/ItemButton.QPG Data/en/StartAnim.QAS en/LOGO.AVI en/STAFF.AVI; do
    [ -s "$data/$f" ] || fail "no $f"
    grep -qx "file $f" "$data/Data/gamedata.stamp" || fail "the stamp does not name $f"
done
"$tool" --check "$data" >"$dir/check" 2>&1 || fail "--check: $(cat "$dir/check")"
before=$(reference_sum)

"$tool" "$data" --locale "$locale" >"$dir/out2" 2>&1 || fail "second run: $(cat "$dir/out2")"
grep -q 'is up to date' "$dir/out2" || fail "an up-to-date folder was redrawn: $(cat "$dir/out2")"

# A catalogue that translates one command button: only its two pictures are the language's own.
catalogue() {  # WORD: the qps catalogue with 談話 as WORD
    cat >"$dir/qps.po" <<EOF
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgctxt "command button"
msgid "談話"
msgstr "$1"
EOF
    msgfmt --check-format -o "$locale/qps.mo" "$dir/qps.po" || fail "msgfmt"
}
catalogue "Talk"
"$tool" "$data" --locale "$locale" >"$dir/out3" 2>&1 || fail "run with one word: $(cat "$dir/out3")"
grep -q 'is up to date' "$dir/out3" && fail "a changed catalogue did not redraw"
[ "$(entries pkg "$data/Data/qps/MainMenu.QPG")" = "談話_DOWN 談話_UP " ] ||
    fail "Data/qps/MainMenu.QPG holds $(entries pkg "$data/Data/qps/MainMenu.QPG")"
for f in Data/qps/ItemButton.QPG Data/qps/StartAnim.QAS qps/LOGO.AVI qps/STAFF.AVI; do
    [ -e "$data/$f" ] && fail "$f stayed though no word of it is translated"
done
[ "$(reference_sum)" = "$before" ] || fail "the reference set changed"

catalogue "Conversation with the daughter at length"
"$tool" "$data" --locale "$locale" >"$dir/out4" 2>&1 && fail "a word too wide for its button passed"
grep -q 'does not fit: qps/MainMenu.QPG 談話_UP' "$dir/out4" || fail "the misfit is not named: $(cat "$dir/out4")"
"$tool" "$data" --locale "$locale" >"$dir/out5" 2>&1
grep -q 'is up to date' "$dir/out5" && fail "a run that failed left a stamp"

# The language's catalogue gone: its folders go too.
rm "$locale/qps.mo" "$data/Locale/qps.mo"
"$tool" "$data" --locale "$locale" >"$dir/out6" 2>&1 || fail "run without qps: $(cat "$dir/out6")"
[ -e "$data/Data/qps" ] && fail "Data/qps stayed without its catalogue"
[ -e "$data/qps" ] && fail "qps/ stayed without its catalogue"
[ -s "$data/Data/en/MainMenu.QPG" ] || fail "English lost its pictures with the qps catalogue"
[ "$(reference_sum)" = "$before" ] || fail "the reference set changed"
echo "ok: qps and English drawn, left alone, redrawn for a changed catalogue, a misfit refused, removed with its catalogue"
