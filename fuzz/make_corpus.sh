#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/ from the default game data
# that gamedata builds, cut down to small inputs. Usage: fuzz/make_corpus.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/corpus"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/gamedata" "$data" >/dev/null
rm -rf "$out"
mkdir -p "$out"/{fuzz_package,fuzz_picture,fuzz_bmp,anim_set_fuzz,fuzz_save_file,fuzz_script,fuzz_wave,fuzz_parser,fuzz_control_script,fuzz_catalogue}

# Packages and sets as gamedata writes them: the smallest whole ones.
cp "$data/Data/GenePic.QPG" "$out/fuzz_package/GenePic.QPG"
cp "$data/Data/TestPic.QPG" "$out/fuzz_package/empty.QPG"
cp "$data/Data/TestAnim.QAS" "$out/anim_set_fuzz/empty.QAS"
# Picture blocks cut out of the package at the offsets qeltool lists, behind the form byte (QGB).
"$build/qeltool" pkg list "$data/Data/GenePic.QPG" | head -n 3 | cut -f2 >"$data/offsets"
mapfile -t offsets <"$data/offsets"
for i in 0 1; do
    { printf '\x00'; tail -c +"$((offsets[i] + 1))" "$data/Data/GenePic.QPG" | head -c "$((offsets[i + 1] - offsets[i]))"; } \
        >"$out/fuzz_picture/block$i.qgb"
done
# A save slot of a new game: the ten header values, then the fields.
python3 - "$out/fuzz_save_file/newgame.sav" <<'PY'
import struct, sys
body = b''.join(struct.pack('<i', i) for i in range(10)) + bytes(591 - 40)
open(sys.argv[1], 'wb').write(body)
PY
# A scripted run as the tests write them.
printf '# opening\n12 lclick 300 200\n20 move 10 10\n21 rclick 639 479\n22 key 13\n30 shot a.png\n40 quit\n' \
    >"$out/fuzz_script/run.txt"
# Parser: flags, four operations, then a text with Big5 and the delimiters it knows.
printf '\x00\x00\x01\x04\x0cname = value, other; "quoted"\nsecond line\r\n\\n-->' >"$out/fuzz_parser/plain.txt"
printf '\x03\x04\x05\x0b\x13\xa4\x40\xb3\x5c = \xa4\x6a\n\xa4\x40\xa4\x47\n' >"$out/fuzz_parser/big5-across.txt"
# Sound and bitmaps in their smallest honest forms.
python3 - "$out/fuzz_wave/tone.wav" "$out/fuzz_bmp/two.bmp" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1], 'wb'); w.setnchannels(1); w.setsampwidth(1); w.setframerate(11025)
w.writeframes(bytes((128 + (40 if (i // 8) % 2 else -40)) for i in range(256))); w.close()
rows = b''.join(bytes([0, 0, 255, 0, 255, 0]) + b'\x00\x00' for _ in range(2))
header = b'BM' + struct.pack('<IHHI', 14 + 40 + len(rows), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[2], 'wb').write(header + info + rows)
PY
# Button scripts: one bare block, and a package of two as the control-script group reads them.
python3 - "$out/fuzz_control_script/bare.qcs" "$out/fuzz_control_script/group.qcs" <<'PY'
import struct, sys
block = bytes(330)
open(sys.argv[1], 'wb').write(block)
names = [b'first', b'second']
first = 28 + len(names) * (4 + 31)
head = b'QCSG' + bytes(20) + struct.pack('<I', len(names))
offsets = b''.join(struct.pack('<I', first + i * len(block)) for i in range(len(names)))
fields = b''.join(n.ljust(31, b'\0') for n in names)
open(sys.argv[2], 'wb').write(head + offsets + fields + block * len(names))
PY
# Message catalogues as the build compiles them, in both byte orders, and one with a plural rule.
cp "$data/Locale/zh_TW.mo" "$out/fuzz_catalogue/zh_TW.mo"
cat >"$data/plural.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgctxt "gallery"
msgid "{0} 個結局"
msgid_plural "{0} 個結局"
msgstr[0] "{0} a"
msgstr[1] "{0} b"
msgstr[2] "{0} c"
PO
msgfmt -o "$out/fuzz_catalogue/plural-little.mo" "$data/plural.po"
msgfmt --endianness=big -o "$out/fuzz_catalogue/plural-big.mo" "$data/plural.po"
# A set whose frames leap between the corners of the 32-bit range while a small run plays beside
# them: the changed areas then span 2^32 pixels a side.
python3 - "$out/anim_set_fuzz/frames-across-32-bit-range.QAS" <<'PY'
import struct, sys
picture = struct.pack('<3i', 2, 2, 2) + b'\x11\x22' * 4 + b'\x00\x00'
lo, hi = -2**31, 2**31 - 2
units = []
for name, frames in ((b'near', [(0, 0), (1, 1)]), (b'far', [(lo, lo), (hi, hi)])):
    unit = name.ljust(31, b'\0') + struct.pack('<4iI', 1, 0, 0, 500000, len(frames))
    unit += struct.pack('<%di' % len(frames), *[0] * len(frames))
    unit += b''.join(struct.pack('<i', x) for x, _ in frames) + b''.join(struct.pack('<i', y) for _, y in frames)
    units.append(unit)
head = bytes([0, 0x53, 0x41, 0x51]) + struct.pack('<6I', 0x10000, 0, 2, 0, 0, 0)
at = len(head) + 4 + 4 + 4 + 4 * len(units)
unit_offsets = []
for unit in units:
    unit_offsets.append(at)
    at += len(unit)
body = head + struct.pack('<II', 1, at) + struct.pack('<I', len(units))
body += b''.join(struct.pack('<I', o) for o in unit_offsets) + b''.join(units) + picture
open(sys.argv[1], 'wb').write(body)
PY
echo "corpus written to $out: $(find "$out" -type f | wc -l) files, $(du -sk "$out" | cut -f1) KiB"
