#!/usr/bin/env bash
# The modder's tools on the game's own files. Sounds: the default Sound.QSG extracted to WAVE files
# builds back byte for byte; a click replaced by a WAVE file of another rate and sample size is read
# back by the game, which plays it (the trace) and calls nothing damaged, while a package that lacks
# the click is named at start-up. Saves: every save of a seeded run shown as JSON builds back to the
# same 591 bytes, an edited field reaches the save, and a field outside its range, a misspelt name,
# a wrong type or a list of the wrong length is refused with one line naming the field.
. "$(dirname "$0")/support/gamedir.bash" "$1"
tool="$build/qeltool"
cd "$dir" || fail "cannot enter $dir"

# --- sounds
"$tool" snd list "$data/Data/Sound.QSG" >list.txt || fail "snd list exited $?"
[ "$(wc -l <list.txt)" -eq 22 ] || fail "snd list does not list the 22 effects: $(cat list.txt)"
grep -qP '^0\t\d+\t1 ch\t44100 Hz\t16 bit\t\d+ bytes\t音效_按鈕$' list.txt || fail "snd list: $(head -n 1 list.txt)"
"$tool" snd extract "$data/Data/Sound.QSG" sounds || fail "snd extract exited $?"
[ "$(ls sounds/*.wav | wc -l)" -eq 22 ] || fail "snd extract did not write 22 WAVE files"
python3 -c "
import struct, sys; h = open('sounds/0000.wav', 'rb').read(44)
sys.exit(h[:4] != b'RIFF' or h[8:16] != b'WAVEfmt ' or struct.unpack('<HHIIHH', h[20:36]) != (1, 1, 44100, 88200, 2, 16))" ||
    fail "the click is not a 16-bit mono 44.1 kHz WAVE file"
"$tool" snd build sounds rebuilt.QSG || fail "snd build exited $?"
cmp -s rebuilt.QSG "$data/Data/Sound.QSG" || fail "Sound.QSG rebuilt from its WAVE files differs"

# The click replaced by a 22.05 kHz 8-bit stereo square wave of a tenth of a second.
python3 - sounds/0000.wav <<'PY' || fail "cannot write the replacement"
import struct, sys
frames = 2205
data = bytes((200 if (i // 25) % 2 else 56) for i in range(frames) for _ in range(2))
fmt = struct.pack('<HHIIHH', 1, 2, 22050, 22050 * 2, 2, 8)
with open(sys.argv[1], 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', 4 + 8 + len(fmt) + 8 + len(data)) + b'WAVE')
    f.write(b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data)
PY
"$tool" snd build sounds mod.QSG || fail "snd build of the replaced click exited $?"
"$tool" snd list mod.QSG | grep -qP '^0\t\d+\t2 ch\t22050 Hz\t8 bit\t4410 bytes\t音效_按鈕$' ||
    fail "the replaced click is not in the package: $("$tool" snd list mod.QSG | head -n 1)"
"$tool" snd list mod.QSG | tail -n +2 >modrest.txt
tail -n +2 list.txt | cut -f3- >origrest.txt
[ "$(cut -f3- modrest.txt)" = "$(cat origrest.txt)" ] || fail "replacing the click changed another sound"

# A game directory whose Data holds the built package: the logo clicked away, then a new game.
mod_game() {
    rm -rf "$dir/mod" && mkdir -p "$dir/mod/Data" || fail "cannot make the game directory"
    for f in "$data"/Data/*; do ln -s "$f" "$dir/mod/Data/"; done
    rm "$dir/mod/Data/Sound.QSG" && cp "$1" "$dir/mod/Data/Sound.QSG"
    for f in Music LOGO.AVI STAFF.AVI Locale; do ln -s "$(cd "$data" && pwd)/$f" "$dir/mod/$f"; done
    printf '3 lclick 300 200\n5 move 60 270\n6 lclick 60 270\n30 quit\n' >"$dir/click.txt"
    "$game" --headless --seed 7 --data-dir "$dir/mod" --save-dir "$dir/modsaves" --script "$dir/click.txt" \
        --trace >"$dir/mod.trace" 2>"$dir/mod.err"
}
mod_game mod.QSG || fail "the game with the replaced click exited $?: $(cat mod.err)"
grep -qx 'T6 sound click' mod.trace || fail "the new game's click was not played: $(cat mod.trace)"
grep -q 'damaged sounds\|音效' mod.err && fail "the game refused the replaced click: $(cat mod.err)"
# The same package without the click: the game says so, so it reads the package built here.
python3 -c "
import json; m = json.load(open('sounds/manifest.json')); m['sounds'] = m['sounds'][1:]
json.dump(m, open('sounds/manifest.json', 'w'), ensure_ascii=False, indent=2)"
"$tool" snd build sounds noclick.QSG || fail "snd build without the click exited $?"
mod_game noclick.QSG
grep -q '音效_按鈕' mod.err || fail "a package without the click was not named: $(cat mod.err)"

# Refusals: one "qeltool: ..." line naming the file, status 1, the old package left as it was.
cp -r sounds notwave && printf 'not a WAVE file' >notwave/0001.wav
cp -r sounds escape && sed -i 's/"0001.wav"/"..\/rebuilt.QSG"/' escape/manifest.json
cp -r sounds missing && rm missing/0001.wav
head -c 2000 "$data/Data/Sound.QSG" >short.QSG
# The first sound's format tag (its payload starts at byte 798) made 2, not PCM.
cp "$data/Data/Sound.QSG" notpcm.QSG && printf '\x02' | dd of=notpcm.QSG bs=1 seek=798 conv=notrunc status=none
cp rebuilt.QSG keep.QSG
cases=(
    "snd list $data/Data/MainMenu.QPG|not a sound package"
    "snd list short.QSG|short.QSG: not a sound package, or its directory is damaged"
    "snd list notpcm.QSG|sound 0 (音效_按鈕) is damaged: not a PCM sound"
    "snd extract notpcm.QSG out|sound 0 (音效_按鈕) is damaged: not a PCM sound"
    "snd build notwave keep.QSG|notwave/0001.wav: not a WAVE file the game can play: no \"RIFF\" identifier"
    "snd build escape keep.QSG|\"file\" must be a plain file name"
    "snd build missing keep.QSG|missing/0001.wav: cannot be read"
    "pkg list $data/Data/Sound.QSG|a sound package, not a picture package"
)
for c in "${cases[@]}"; do
    read -r -a argv <<<"${c%%|*}"
    "$tool" "${argv[@]}" >out.txt 2>err.txt
    status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF -- "${c#*|}" err.txt ||
        fail "qeltool ${c%%|*}: status $status: $(cat err.txt)"
done
[ ! -e out ] || fail "a refused extraction left a directory"
cmp -s keep.QSG rebuilt.QSG || fail "a refused build changed the package"

# --- saves of a seeded run
"$game" --headless --monkey 100000 --seed 5 --data-dir "$play" --save-dir saves >/dev/null 2>monkey.err ||
    fail "the seeded run exited $?: $(cat monkey.err)"
count=0
for save in saves/*.sav; do
    "$tool" save show "$save" >"$save.json" || fail "save show $save exited $?"
    "$tool" save build "$save.json" "$save.back" || fail "save build from $save exited $?"
    cmp -s "$save" "$save.back" || fail "$save -> JSON -> save differs"
    count=$((count + 1))
done
[ "$count" -ge 3 ] || fail "the seeded run left only $count saves"
one=saves/rui01.sav
[ -f "$one" ] || fail "the seeded run left no slot 1"

# An edited field reaches the save; a fraction and an exponent are read as the double they write.
sed -e '0,/"money": [-0-9]*/s//"money": 12345/' -e 's/"priceFactor": [0-9.e-]*/"priceFactor": 0.6/' "$one.json" >edited.json
"$tool" save build edited.json edited.sav || fail "save build of the edited record exited $?"
[ "$(stat -c %s edited.sav)" -eq 591 ] || fail "the edited save is not 591 bytes"
"$tool" save show edited.sav >edited.back.json || fail "the edited save cannot be read"
grep -q '"money": 12345,' edited.back.json || fail "the edited money did not reach the save"
grep -q '"priceFactor": 0.6$' edited.back.json || fail "the edited price factor did not reach the save"
sed 's/"priceFactor": 0.6/"priceFactor": 6e-1/' edited.json >exponent.json
"$tool" save build exponent.json exponent.sav && cmp -s exponent.sav edited.sav || fail "6e-1 is not 0.6"

# Refusals: one line naming the field, status 1, and no save written.
cases=(
    's/"luck": [0-9]*/"luck": 21/|Disposition.luck is 21, outside 1 to 20'
    's/"guardian": [0-9]*/"guardian": 3/|AttributeSheet.guardian is 3, outside 0 to 2'
    's/"day": [0-9]*/"day": 7/|GameCalendar.day is 7, outside 1 or 16'
    's/"year": [0-9]*/"year": 24/|GameCalendar.year is 24, outside 7 to 23'
    's/"rank": [0-9]*/"rank": -1/|CourtRank.rank is -1, outside 0 to 5'
    's/"cold": [0-9]*/"cold": 256/|DaughterRecord.cold is 256, outside 0 to 255'
    's/"money": [-0-9]*/"money": 2147483648/|AttributeSheet.money is 2147483648, outside'
    's/"money": [-0-9]*/"money": 1.5/|AttributeSheet.money is not a whole number'
    's/"mood": [0-9]*/"mood": "8"/|Disposition.mood is not a number'
    's/"month"/"mnth"/|GameCalendar.mnth is not a saved field'
    's/"talkUsed": \[[0-9]*, /"talkUsed": [/|TalkState.talkUsed is not a list of 3 numbers'
    's/"soups": \[[0-9]*/"soups": [10/|Belongings.soups\[0\] is 10, outside 0 to 9'
    's/"MagicUse"/"Magic"/|Magic is not a part of the record'
)
for c in "${cases[@]}"; do
    sed "${c%%|*}" "$one.json" >bad.json
    cmp -s bad.json "$one.json" && fail "the edit ${c%%|*} changed nothing"
    rm -f bad.sav
    "$tool" save build bad.json bad.sav >out.txt 2>err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "save build with ${c%%|*}: status $status, expected 1"
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^qeltool: bad.json: ${c#*|}" err.txt ||
        fail "save build with ${c%%|*}: $(cat err.txt)"
    [ ! -e bad.sav ] || fail "save build with ${c%%|*} wrote a save"
done
# A missing field is named too.
python3 -c "
import json; r = json.load(open('$one.json')); del r['TalkState']['wishKind']; json.dump(r, open('bad.json', 'w'))"
"$tool" save build bad.json bad.sav 2>err.txt && fail "a record without a field was written"
grep -q 'TalkState.wishKind is missing' err.txt || fail "a missing field: $(cat err.txt)"
echo "ok"
