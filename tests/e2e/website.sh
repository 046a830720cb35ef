#!/usr/bin/env bash
# The browser site made from the game data (web/build_site.py, here without the code and at a low
# compression): every game file put together again from the site's files as the page does it
# (its head, then its parts) is the game's byte for byte, from the plain files, the .br copies and
# the .gz ones; a package's or a set's head is its directory alone (and a set's units); each
# language's order fetches of the reference packages none of the pictures the language replaces,
# all of those it does not, and no other language's files; what each fetches from the start is
# its catalogue, its clip and the icon's part alone, the fonts coming right after the clip.
. "$(dirname "$0")/support/gamedir.bash"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
/usr/bin/python3 -c 'import brotli' 2>/dev/null || fail "python3-brotli is missing (scripts/deps.sh installs it)"
# The page's game directory: the data, linked file by file, and the fonts the page carries beside it
# (their bytes matter not here).
site_data="$dir/site-data"
cp -rs "$(cd "$data" && pwd)" "$site_data"
mkdir -p "$site_data/faces" "$site_data/fallback-fonts"
head -c 3000 /dev/urandom >"$site_data/font.ttf"
head -c 2000 /dev/urandom >"$site_data/faces/Some-Face.ttf"
head -c 1000 /dev/urandom >"$site_data/fallback-fonts/01.ttf"
data="$site_data"
/usr/bin/python3 "$source_dir/web/build_site.py" "$data" - "$dir/site" --qeltool "$build/qeltool" --quality 1 --check \
    >"$dir/build.txt" 2>&1 || fail "the site could not be built or read back: $(cat "$dir/build.txt")"
grep -q 'read back from the site, plain, brotli and gzip, byte for byte' "$dir/build.txt" || fail "$(cat "$dir/build.txt")"

/usr/bin/python3 - "$dir/site/files.json" "$data" "$build/qeltool" <<'PY' || fail "the site's plan of the game's files is wrong"
import json, os, subprocess, sys
manifest_path, data, tool = sys.argv[1:]
m = json.load(open(manifest_path))
def names(path):
    return [line.split("\t") for line in subprocess.run([tool, "pkg", "list", path], capture_output=True, text=True, check=True).stdout.splitlines()]
bad = []
# A package's head: the 28-byte header, then a 4-byte offset and a 31-byte name a block.
for rel in ("Data/MainMenu.QPG", "Data/IO.QPG", "Data/en/StartPic.QPG", "Data/Sound.QSG"):
    count = len(names(os.path.join(data, rel))) if rel.endswith(".QPG") else None
    head = m["game"][rel]["head"][1]
    if count is not None and head != 28 + 35 * count:
        bad.append("%s: head %d bytes, not its directory's %d" % (rel, head, 28 + 35 * count))
    if not 28 <= head < m["game"][rel]["bytes"]:
        bad.append("%s: head %d bytes" % (rel, head))
# A set's head ends where its first picture starts, after its units.
if not 0 < m["game"]["Data/StartAnim.QAS"]["head"][1] < 64 * 1024:
    bad.append("StartAnim.QAS: head %d bytes" % m["game"]["Data/StartAnim.QAS"]["head"][1])
languages = [c for c in m["order"] if c]
if "en" not in languages:
    bad.append("languages with pictures of their own: %s" % languages)
for code in [""] + languages:
    order = m["order"][code]
    others = [r for r in order if any(r.startswith(p) for c in languages if c != code for p in ("Data/%s/" % c, "%s/" % c))]
    if others:
        bad.append("order %r fetches other languages' files: %s" % (code, others[:3]))
    # The language's logo clip before any picture.
    logo = ("%s/LOGO.AVI" % code) if code and "%s/LOGO.AVI" % code in m["game"] else "LOGO.AVI"
    if logo not in order or any(r.startswith("Data/") for r in order[:order.index(logo)]):
        bad.append("order %r starts %s" % (code, order[:4]))
# The reference MainMenu in English: the pictures en replaces are in parts skipped in en, the
# others in parts fetched.
replaced = {n for _, _, n in names(os.path.join(data, "Data/en/MainMenu.QPG"))}
entry = m["game"]["Data/MainMenu.QPG"]
for _, offset, name in names(os.path.join(data, "Data/MainMenu.QPG")):
    at = int(offset)
    part = next(p for p in entry["parts"] if any(s <= at < e for s, e in p["ranges"]))
    if ("en" in part["skipIn"]) != (name in replaced):
        bad.append("MainMenu.QPG %s: %s in English" % (name, "skipped" if "en" in part["skipIn"] else "fetched"))
if not any("en" in p["skipIn"] for p in entry["parts"]) or all("en" in p["skipIn"] for p in entry["parts"]):
    bad.append("MainMenu.QPG's parts: %s" % [p["skipIn"] for p in entry["parts"]])
# What each language fetches from the start: its catalogue, its logo clip and the part holding
# the window's icon alone, nothing else of MainMenu; the fonts come right after the clip; the
# sound effects travel filtered (their reading back above undoes it).
icon = next(int(o) for _, o, n in names(os.path.join(data, "Data/MainMenu.QPG")) if n == "圖示")
for code in [""] + languages:
    got = m["prefetch"][code]
    packages = [(rel, entry_part) for rel, entry_part in got if rel.endswith(".QPG")]
    if len(packages) != 1 or packages[0][0] != "Data/MainMenu.QPG":
        bad.append("prefetch %r: %s" % (code, got))
        continue
    ranges = entry["parts"][packages[0][1]]["ranges"]
    if len(ranges) != 1 or ranges[0][0] != icon or ranges[0][1] - icon > 64 * 1024:
        bad.append("prefetch %r: the icon's part is %s" % (code, ranges))
    order = m["order"][code]
    fonts = [r for r in order if r == "font.ttf" or r.startswith(("faces/", "fallback-fonts/"))]
    if len(fonts) != 3:
        bad.append("order %r: the fonts are %s" % (code, fonts))
    logo = order.index(("%s/LOGO.AVI" % code) if code and "%s/LOGO.AVI" % code in m["game"] else "LOGO.AVI")
    if not fonts or order[logo + 1:logo + 1 + len(fonts)] != fonts:
        bad.append("order %r: the fonts %s not right after the clip" % (code, fonts))
    # The clip's part fetched from the start: its headers and first pictures, and its index at the end.
    clip = ("%s/LOGO.AVI" % code) if code and "%s/LOGO.AVI" % code in m["game"] else "LOGO.AVI"
    clip_part = next((p for rel, p in got if rel == clip), None)
    if clip_part is None:
        bad.append("prefetch %r lacks %s: %s" % (code, clip, got))
    else:
        ranges = m["game"][clip]["parts"][clip_part]["ranges"]
        if ranges[0][0] != 0 or ranges[-1][1] != m["game"][clip]["bytes"] or sum(e - s for s, e in ranges) > 64 * 1024:
            bad.append("prefetch %r: %s's first part is %s" % (code, clip, ranges))
if m["first"] or any(p.get("filter") != "pcm16" for p in m["game"]["Data/Sound.QSG"]["parts"]):
    bad.append("first %s, Sound.QSG's parts %s" % (m["first"], m["game"]["Data/Sound.QSG"]["parts"]))
for line in bad:
    print("FAIL: " + line)
sys.exit(1 if bad else 0)
PY
echo "website: every game file read back from the site byte for byte; heads are directories; each language fetches its own pictures"
