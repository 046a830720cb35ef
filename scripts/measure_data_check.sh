#!/usr/bin/env bash
# Times the start-up check of the game data (a headless start of one tick) and `gamedata --check`
# on the default data and on two opening sets of 800,000 frames: one repeating the opening's own
# pictures, one giving every frame a small picture of its own (800,000 picture headers to read).
# Usage: scripts/measure_data_check.sh BUILD_DIR [OTHER_BUILD_DIR]   (the other build is timed too,
# for a before and after). Uses hyperfine when installed, else /usr/bin/time over ten runs.
set -euo pipefail
build="$(cd "$1" && pwd)"
other="${2:+$(cd "$2" && pwd)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/gamedata" "$work/default" >/dev/null

# Big sets: the default data with Data/StartAnim.QAS rewritten.
big_set() {  # NAME MODE
    mkdir -p "$work/$1"
    for f in Music LOGO.AVI STAFF.AVI; do ln -s "$work/default/$f" "$work/$1/$f"; done
    cp -r "$work/default/Data" "$work/$1/Data"
    python3 - "$work/default/Data/StartAnim.QAS" "$work/$1/Data/StartAnim.QAS" "$2" <<'PY'
import struct, sys
src, dst, mode = sys.argv[1], sys.argv[2], sys.argv[3]
FRAMES = 800000
b = open(src, 'rb').read()
u32 = lambda at: struct.unpack_from('<I', b, at)[0]
head = b[:28]
npic = u32(28)
pic_offsets = [u32(32 + 4 * i) for i in range(npic)]
at = 32 + 4 * npic
nunit = u32(at)
unit_offsets = [u32(at + 4 + 4 * i) for i in range(nunit)]
ends = sorted(pic_offsets) + [len(b)]
def picture(i):
    start = pic_offsets[i]
    return b[start:min(e for e in ends if e > start)]
units = []
for off in unit_offsets:
    fields = b[off:off + 47]
    n = u32(off + 47)
    tables = [struct.unpack_from('<%di' % n, b, off + 51 + 4 * n * k) for k in range(3)]
    units.append((fields, tables))
pictures = [picture(i) for i in range(npic)]
total = sum(len(t[0]) for _, t in units) or 1
grown = []
for fields, (pics, xs, ys) in units:
    n = max(1, FRAMES * len(pics) // total) if pics else 0
    grown.append((fields, [pics[k % len(pics)] for k in range(n)], [xs[k % len(pics)] for k in range(n)],
                  [ys[k % len(pics)] for k in range(n)]))
grown[0] = (grown[0][0], *(t + t[:FRAMES - sum(len(g[1]) for g in grown)] for t in grown[0][1:]))
if mode == 'own':  # every frame a 4 x 4 picture of its own
    pictures, k = [], 0
    for i, (fields, pics, xs, ys) in enumerate(grown):
        own = list(range(k, k + len(pics)))
        k += len(pics)
        grown[i] = (fields, own, xs, ys)
    pictures = [struct.pack('<3i', 2, 4, 4) + struct.pack('<H', p & 0xFFFF) * 16 + b'\0\0' for p in range(k)]
body = [head, struct.pack('<I', len(pictures)), None, struct.pack('<I', len(grown)), None]
at = 28 + 4 + 4 * len(pictures) + 4 + 4 * len(grown)
uoffs, blobs = [], []
for fields, pics, xs, ys in grown:
    uoffs.append(at)
    blob = fields + struct.pack('<I', len(pics)) + b''.join(struct.pack('<%di' % len(pics), *t) for t in (pics, xs, ys))
    blobs.append(blob)
    at += len(blob)
poffs = []
for p in pictures:
    poffs.append(at)
    at += len(p)
body[2] = struct.pack('<%dI' % len(poffs), *poffs)
body[4] = struct.pack('<%dI' % len(uoffs), *uoffs)
with open(dst, 'wb') as out:
    out.write(b''.join(body) + b''.join(blobs) + b''.join(pictures))
print('%s: %d units, %d frames, %d pictures, %d bytes' % (dst, len(grown), sum(len(g[1]) for g in grown), len(pictures), at))
PY
}
big_set shared shared
big_set own own

time_it() {  # LABEL COMMAND...
    local label="$1"
    shift
    if command -v hyperfine >/dev/null; then
        # One command line for hyperfine: the paths here hold no spaces.
        hyperfine -N --warmup 2 --runs "${RUNS:-10}" --style basic "$*" 2>&1 | grep -E "Time|Range|Error" | sed "s|^|$label: |" || true
    else
        /usr/bin/time -f "$label: %e s, %M KiB (1 of 10 runs)" "$@" >/dev/null 2>&1 || true
    fi
}
for data in default shared own; do
    for b in "$build" ${other:+"$other"}; do
        time_it "$data start-up $(basename "$(dirname "$b")")/$(basename "$b")" "$b/game" --headless --ticks 1 --data-dir "$work/$data"
        time_it "$data gamedata --check $(basename "$(dirname "$b")")/$(basename "$b")" "$b/gamedata" --check "$work/$data"
        /usr/bin/time -f "$data start-up peak memory: %M KiB" "$b/game" --headless --ticks 1 --data-dir "$work/$data" 2>&1 >/dev/null | tail -n 1
    done
done
