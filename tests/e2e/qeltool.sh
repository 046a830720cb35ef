#!/usr/bin/env bash
# qeltool round trips: a package and an animation set built from PNGs and manifests, extracted
# and built again give the same files; a repainted PNG reaches the package; directory entries
# that all name one payload list escaped, extract to one image and build back the same file;
# damaged input gets one "qeltool: ..." line and status 1, usage errors status 2; contact
# sheets are PNGs.
set -u
build="$1"
tool="$(cd "$build" && pwd)/qeltool"
craft="$(cd "$(dirname "$0")" && pwd)/aliased_files.py"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$tool" ] || fail "no $tool"
cd "$dir" || fail "cannot enter $dir"

# Three small RGBA images: colours, fully and half transparent pixels.
mkdir src
base64 -d >src/a.png <<<'iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAYAAAC09K7GAAAAKElEQVR42mP4z8DwHwwZ/gMxA4gCM4DE//8NDQ0wQZCa//+5ROT+AwBHxhenLFFb6wAAAABJRU5ErkJggg=='
base64 -d >src/c.png <<<'iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAYAAAC09K7GAAAAGklEQVR42mM4kWL0HxkzgAkokLOJ+g8mkDEAL2sUUf9FAg8AAAAASUVORK5CYII='
base64 -d >src/b.png <<<'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAGElEQVR42mNgZGL+zwACv37++O/rZN4AACq0Bjb6GXcaAAAAAElFTkSuQmCC'

cat >src/manifest.json <<'JSON'
{
  "kind": "pictures",
  "pictures": [
    {"name": "圖_甲", "type": "Color24", "width": 4, "height": 3, "mask": "0xff00ff", "file": "a.png"},
    {"name": "圖_乙", "type": "Color24", "width": 4, "height": 3, "mask": "0xff00ff", "file": "c.png"},
    {"name": "圖_丙", "type": "Color16", "width": 4, "height": 3, "mask": "0x7c1f", "file": "a.png"},
    {"name": "圖_丁", "type": "Color8", "width": 2, "height": 2, "mask": "0x00", "file": "b.png"},
    {"name": "圖_戊", "type": "Color32", "width": 2, "height": 2, "mask": "0x00ff00ff", "file": "b.png"},
    {"name": "空", "type": "Color16", "width": 0, "height": 0, "mask": "0x0000"}
  ]
}
JSON

"$tool" pkg build src p1.QPG || fail "pkg build from the fixture exited $?"
"$tool" pkg list p1.QPG >list.txt || fail "pkg list exited $?"
# Directory: 28 bytes + 6 x (offset + 31-byte name); a 4 x 3 24-bit picture takes 12 + 36 + 3.
expected=$(printf '0\t238\t圖_甲\n1\t289\t圖_乙\n2\t340\t圖_丙\n3\t378\t圖_丁\n4\t395\t圖_戊\n5\t427\t空')
[ "$(cat list.txt)" = "$expected" ] || fail "pkg list gave:
$(cat list.txt)"

"$tool" pkg extract p1.QPG x1 || fail "pkg extract exited $?"
[ ! -e x1/0005.png ] || fail "an empty picture got an image file"
grep -q '"name": "圖_丙"' x1/manifest.json || fail "manifest lacks the UTF-8 name"
"$tool" pkg build x1 p2.QPG || fail "pkg build from the extraction exited $?"
cmp -s p1.QPG p2.QPG || fail "package rebuilt from its extraction differs"
"$tool" pkg extract p2.QPG x2 || fail "second pkg extract exited $?"
for f in x1/*; do
    cmp -s "$f" "x2/${f#x1/}" || fail "extractions differ in ${f#x1/}"
done

# Pixels with the unused bit 15 set (picture 2 is 16-bit, pixels from byte 352) still round-trip.
cp p1.QPG spare.QPG
for i in $(seq 0 11); do
    at=$((352 + 2 * i + 1))
    high=$(od -An -tu1 -j"$at" -N1 spare.QPG)
    printf "\\x$(printf %02x $((high | 128)))" | dd of=spare.QPG bs=1 seek="$at" conv=notrunc status=none
done
"$tool" pkg extract spare.QPG xs 2>/dev/null || fail "pkg extract with unused bits set exited $?"
grep -q '"spare": "0x8000"' xs/manifest.json || fail "the unused bits are not in the manifest"
"$tool" pkg build xs spare2.QPG || fail "pkg build with unused bits exited $?"
cmp -s spare.QPG spare2.QPG || fail "a package with unused bits set does not round-trip"
cmp -s spare.QPG p1.QPG && fail "setting the unused bits changed nothing"

# A repainted picture reaches the package: paint picture 1 over picture 0 (same type and size).
cp -r x1 mod
cp x1/0001.png mod/0000.png
"$tool" pkg build mod p3.QPG || fail "pkg build of the repainted set exited $?"
"$tool" pkg extract p3.QPG x3 || fail "pkg extract of the repainted package exited $?"
cmp -s x3/0000.png x1/0001.png || fail "the repainted picture did not reach the package"
cmp -s x3/0002.png x1/0002.png || fail "repainting one picture changed another"

cat >src/anim.json <<'JSON'
{
  "kind": "animations",
  "openMode": 2,
  "secondWord": 7,
  "pictures": [
    {"type": "Color16", "width": 4, "height": 3, "mask": "0x7c1f", "file": "a.png"},
    {"type": "Color16", "width": 4, "height": 3, "mask": "0x7c1f", "file": "c.png"},
    {"type": "Color24", "width": 2, "height": 2, "mask": "0x000000", "file": "b.png"}
  ],
  "units": [
    {"name": "走路", "playMode": "loop", "baseX": 10, "baseY": 20, "depth": 500,
     "frames": [[0, 0, 0], [1, 4, -2]]},
    {"name": "跳", "playMode": "once", "baseX": 0, "baseY": 0, "depth": 400, "frames": [[2, 1, 1]]}
  ]
}
JSON
mkdir asrc
cp src/*.png asrc/ && cp src/anim.json asrc/manifest.json
"$tool" anim build asrc a1.QAS || fail "anim build from the fixture exited $?"
"$tool" anim list a1.QAS >alist.txt || fail "anim list exited $?"
expected=$(printf '0\t走路\tloop\t10,20\t500\t2\t0@0,0 1@4,-2\n1\t跳\tonce\t0,0\t400\t1\t2@1,1')
[ "$(cat alist.txt)" = "$expected" ] || fail "anim list gave:
$(cat alist.txt)"
"$tool" anim extract a1.QAS y1 || fail "anim extract exited $?"
"$tool" anim build y1 a2.QAS || fail "anim build from the extraction exited $?"
cmp -s a1.QAS a2.QAS || fail "animation set rebuilt from its extraction differs"
"$tool" anim extract a2.QAS y2 || fail "second anim extract exited $?"
for f in y1/*; do
    cmp -s "$f" "y2/${f#y1/}" || fail "set extractions differ in ${f#y1/}"
done

# Entries that all name one payload, with terminal control characters in their names: the names
# list escaped, the payload is extracted to one image that every entry names, and the build
# stores it once again, giving the same file.
command -v python3 >/dev/null || fail "python3 is needed to craft the aliased files"
python3 "$craft" pkg alias.QPG 40 16 12 || fail "cannot craft alias.QPG"
"$tool" pkg list alias.QPG >alias.txt || fail "pkg list of an aliased package exited $?"
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' alias.txt && fail "pkg list printed control characters raw"
[ "$(sed -n 4p alias.txt)" = $'3\t1428\t\\x1B[31mp3\\x07\\x08' ] || fail "pkg list gave: $(sed -n 4p alias.txt)"
"$tool" pkg extract alias.QPG xa || fail "pkg extract of an aliased package exited $?"
[ "$(ls xa)" = "$(printf '0000.png\nmanifest.json')" ] || fail "aliased payload extracted as: $(ls xa | head)"
[ "$(grep -c '"file": "0000.png"' xa/manifest.json)" -eq 40 ] || fail "not every entry names the one image"
"$tool" pkg build xa alias2.QPG || fail "pkg build of the aliased extraction exited $?"
cmp -s alias.QPG alias2.QPG || fail "aliased package rebuilt from its extraction differs"
# The sets' units all name one unit; their pictures all name one payload. A set of one unit
# round-trips; units sharing a record share a name, which a build refuses.
python3 "$craft" anim alias.QAS 1 9 4 16 12 || fail "cannot craft alias.QAS"
python3 "$craft" anim units.QAS 30 5 2 4 3 2000 || fail "cannot craft units.QAS"
"$tool" anim list alias.QAS >aalias.txt || fail "anim list of an aliased set exited $?"
[ "$(cut -f2,7 aalias.txt)" = $'\\x1B]0;title\\x07walk\t0@0,0 1@1,-1 2@2,-2 3@3,-3 0@4,-4 1@5,0 2@6,-1 3@0,-2 0@1,-3' ] ||
    fail "anim list of an aliased set gave: $(cat aalias.txt)"
"$tool" anim list units.QAS >aunits.txt || fail "anim list of aliased units exited $?"
[ "$(wc -l <aunits.txt)" -eq 30 ] && [ "$(cut -f3- aunits.txt | sort -u | wc -l)" -eq 1 ] ||
    fail "anim list of aliased units gave: $(head -3 aunits.txt)"
"$tool" anim extract alias.QAS ya || fail "anim extract of an aliased set exited $?"
[ "$(ls ya)" = "$(printf 'manifest.json\npic0000.png')" ] || fail "aliased picture extracted as: $(ls ya | head)"
"$tool" anim build ya alias2.QAS || fail "anim build of the aliased extraction exited $?"
cmp -s alias.QAS alias2.QAS || fail "aliased set rebuilt from its extraction differs"
"$tool" anim extract units.QAS yu || fail "anim extract of aliased units exited $?"
[ "$(grep -c '"frames"' yu/manifest.json)" -eq 30 ] || fail "not every aliased unit was extracted"
# One PNG named by many entries of one description is stored once; another type is its own.
mkdir many && cp src/a.png many/
{
    printf '{"kind": "pictures", "pictures": [\n'
    for i in 0 1 2 3 4; do
        printf '{"name": "p%d", "type": "Color24", "width": 4, "height": 3, "mask": "0xff00ff", "file": "a.png"},\n' "$i"
    done
    printf '{"name": "q", "type": "Color16", "width": 4, "height": 3, "mask": "0x7c1f", "file": "a.png"}]}\n'
} >many/manifest.json
"$tool" pkg build many many.QPG || fail "pkg build of one PNG for many entries exited $?"
[ "$("$tool" pkg list many.QPG | cut -f2 | tr '\n' ' ')" = "238 238 238 238 238 289 " ] ||
    fail "one PNG for many entries gave offsets: $("$tool" pkg list many.QPG | cut -f2 | tr '\n' ' ')"
"$tool" pkg extract many.QPG xm || fail "pkg extract of the shared package exited $?"
cmp -s xm/0000.png x1/0000.png || fail "the shared picture is not the picture built alone"

# The default game data, when built: the smallest package and set round-trip byte for byte.
data="${QEL_TEST_GAME_DIR:-}/Data"
if [ -n "${QEL_TEST_GAME_DIR:-}" ] && [ -d "$data" ]; then
    pkg=$(ls -S "$data"/*.QPG 2>/dev/null | tail -n 1)
    set_=$(ls -S "$data"/*.QAS 2>/dev/null | tail -n 1)
    [ -n "$pkg" ] && [ -n "$set_" ] || fail "no package or set in $data"
    "$tool" pkg extract "$pkg" g1 && "$tool" pkg build g1 g1.QPG || fail "round trip of $pkg failed"
    cmp -s "$pkg" g1.QPG || fail "$pkg rebuilt from its extraction differs"
    "$tool" anim extract "$set_" g2 && "$tool" anim build g2 g2.QAS || fail "round trip of $set_ failed"
    cmp -s "$set_" g2.QAS || fail "$set_ rebuilt from its extraction differs"
    "$tool" sheet "$set_" gsheet.png || fail "sheet of $set_ exited $?"
    [ "$(head -c 4 gsheet.png | od -An -tx1 | tr -d ' ')" = "89504e47" ] || fail "sheet of $set_ is not a PNG"
fi

# Contact sheets of a package and a set: PNGs five cells across.
for f in p1.QPG a1.QAS; do
    "$tool" sheet "$f" "$f.png" || fail "sheet of $f exited $?"
    [ "$(head -c 4 "$f.png" | od -An -tx1 | tr -d ' ')" = "89504e47" ] || fail "sheet of $f is not a PNG"
done
width=$(od -An -tu1 -j16 -N4 p1.QPG.png | awk '{print $1*16777216+$2*65536+$3*256+$4}')
[ "$width" -eq 1048 ] || fail "sheet of six pictures is $width wide, not five cells (1048)"

# A save file: ten header values 0..9, then the record's fields; the first is the guardian.
for i in 0 1 2 3 4 5 6 7 8 9; do printf "\\x0$i\\x00\\x00\\x00"; done >rui01.sav
head -c 551 /dev/zero >>rui01.sav
printf '\x01' | dd of=rui01.sav bs=1 seek=40 conv=notrunc status=none
"$tool" save show rui01.sav >save.json || fail "save show exited $?"
grep -q '"guardian": 1,' save.json || fail "save show does not give the stored guardian: $(head -c 300 save.json)"
head -c 590 rui01.sav >short.sav

# Damaged input: one "qeltool: ..." line and status 1; usage errors status 2.
cp p1.QPG badblock.QPG
printf '\x09' | dd of=badblock.QPG bs=1 seek=238 conv=notrunc status=none
head -c 300 p1.QPG >short.QPG
head -c 150 a1.QAS >short.QAS
printf 'not a save file at all' >garbage.sav
: >empty.sav
cp -r x1 badjson && printf '{"kind": "pictures", "pictures": [' >badjson/manifest.json
cp -r x1 wrongsize && cp x1/0003.png wrongsize/0000.png
cp -r x1 escape && sed -i 's/"0000.png"/"..\/p1.QPG"/' escape/manifest.json
cp -r x1 nobig5 && sed -i 's/"圖_甲"/"😀"/' nobig5/manifest.json
cp -r y1 badframe && sed -i 's/\[2, 1, 1\]/[9, 1, 1]/' badframe/manifest.json
cp -r xa aliasbad && printf 'not a PNG' >aliasbad/0000.png
cp -r yu unitnames
cp p1.QPG keep.QPG
# A directory with contents where the output goes: the whole file is written, then cannot replace it.
mkdir -p busy.QPG/inside busy.QAS/inside
cases=(
    "1|pkg list missing.QPG"
    "1|pkg list short.QPG"
    "1|pkg list a1.QAS"
    "1|pkg extract badblock.QPG outbad"
    "1|pkg extract short.QPG outshort"
    "1|pkg build badjson keep.QPG"
    "1|pkg build wrongsize keep.QPG"
    "1|pkg build escape keep.QPG"
    "1|pkg build nobig5 keep.QPG"
    "1|pkg build missingdir keep.QPG"
    "1|anim list short.QAS"
    "1|anim extract p1.QPG outset"
    "1|anim build badframe keep.QAS"
    "1|pkg build aliasbad keep.QPG"
    "1|anim build unitnames keep.QAS"
    "1|anim build x1 keep.QAS"
    "1|pkg build x1 busy.QPG"
    "1|anim build y1 busy.QAS"
    "1|save show garbage.sav"
    "1|save show empty.sav"
    "1|save show short.sav"
    "1|save show missing.sav"
    "1|sheet badblock.QPG bad.png"
    "1|sheet garbage.sav bad.png"
    "2|"
    "2|pkg"
    "2|pkg list"
    "2|anim frob a1.QAS"
    "2|save show"
    "2|sheet p1.QPG"
    "2|nosuchcommand"
)
for c in "${cases[@]}"; do
    want="${c%%|*}"
    read -r -a argv <<<"${c#*|}"
    "$tool" "${argv[@]}" >out.txt 2>err.txt
    status=$?
    [ "$status" -eq "$want" ] || fail "qeltool ${c#*|}: status $status, expected $want: $(cat err.txt)"
    if [ "$want" -eq 1 ]; then
        [ "$(wc -l <err.txt)" -eq 1 ] && grep -q '^qeltool: ' err.txt ||
            fail "qeltool ${c#*|}: error is not one 'qeltool:' line: $(cat err.txt)"
    fi
done
cmp -s keep.QPG p1.QPG || fail "a refused build changed the existing package"
[ ! -e keep.QAS ] && [ -z "$(ls -d keep.QPG.* keep.QAS.* 2>/dev/null)" ] || fail "a refused build left a file behind"
[ -d busy.QPG/inside ] && [ -d busy.QAS/inside ] || fail "a failed write removed what stood at its path"
[ -z "$(ls -d busy.QPG.* busy.QAS.* 2>/dev/null)" ] || fail "a failed write left its temp file: $(ls -d busy.*)"
for d in outbad outshort outset; do
    [ ! -e "$d" ] || fail "a refused extraction made $d"
done
[ ! -e bad.png ] || fail "a refused sheet wrote a PNG"
echo ok
