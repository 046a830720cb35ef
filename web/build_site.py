#!/usr/bin/env python3
"""Builds the browser site from the game directory and the browser build (web.sh runs it).

    build_site.py GAME_DIR BUILD_DIR SITE --qeltool PATH [--quality Q] [--check]
                                     (BUILD_DIR "-": the data alone, without the code)
    build_site.py --summary SITE     what a whole game fetches, by kind of file, in each language

The page does not preload the game's data: it fetches what the first screens need (the
catalogues, the fonts and every package's head, i.e. its directory) before the game starts, and
streams the rest while the game runs, in the order the game will want it, fetching a file the game
asks for first (web/stream_loader.js). Every file of the site gets a brotli (.br) and a gzip (.gz)
copy beside it where that is smaller, which web/serve.py (or any host told to) sends with
Content-Encoding. The data files are named by their content's hash; SITE/files.json lists every
file of the site (name, bytes, sha256, the bytes of its .br and .gz) and tells the loader how the
game's files are made from them. --check reads every game file back from the site's files, through
the .br and the .gz copies as a browser would be given them, and fails unless each is the game
directory's byte for byte.
"""
import argparse
import array
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

import brotli

# The files the page fetches whole before the game starts, beside the heads (folders end in "/"):
# none, the fonts included: the game first draws text on the start menu and waits for a font file
# then (qel/platform/Font.cpp), so that they come after the logo's first picture, with its clip.
FIRST = []

# The order the game wants the rest in: the logo clip, the start menu's pictures and music, the
# sound effects (read at the first one played), the opening, the main screen, then the rest.
# A name ending in "/" is every file of that folder.
# "pics:NAME" is the language's own package or set, then the reference one (minus the pictures the
# language's replaces); "clip:NAME" the language's clip, else the reference one; "texts:" the
# language's catalogue and the reference's (read at the start: fetched as the game asks).
ORDER = [
    "texts:", "clip:LOGO.AVI", "font.ttf", "faces/", "fallback-fonts/",
    "pics:MainMenu.QPG", "pics:StartPic.QPG", "pics:StartAnim.QAS", "Music/track14.ogg",
    "Data/Sound.QSG", "Music/track15.ogg",
    "pics:IO.QPG", "pics:AnimBack.QPG", "Music/track02.ogg",
    "pics:PicHead1.QPG", "pics:PicHead2.QPG", "pics:PicHead3.QPG", "pics:GamePic.QPG",
    "pics:ItemButton.QPG", "pics:GenePic.QPG", "pics:GeneAnim.QAS", "pics:ImprovPic.QPG",
    "pics:ImprovAnim.QAS", "pics:GameAnim.QAS", "pics:Anim0001.QAS", "pics:Anim0002.QAS",
    "pics:TestPic.QPG", "pics:TestAnim.QAS",
] + ["Music/track%02d.ogg" % n for n in range(2, 17)] + ["clip:STAFF.AVI"]

# What the game reads before the logo's first picture: fetched from the start, beside the code,
# in the language the page guesses from the browser (the first part of each file alone, or with
# "#NAME" the part holding that picture alone: the window's icon, read as the game starts).
PREFETCH = ["texts:", "clip:LOGO.AVI", "pics:MainMenu.QPG#圖示"]
# Pictures given a part of their own, so that what wants them alone need not fetch their neighbours.
ALONE = {"MainMenu.QPG": ["圖示"]}

PACKAGES = (".QPG", ".QAS", ".QSG")
# A clip's first part: its headers, this many bytes of its pictures and its index at the end, all
# that its first picture wants (qel/platform/MoviePlayer.cpp reads a clip as it arrives); the rest
# in one part, which brotli packs a fifth smaller than in parts of 64 KiB.
CLIP_FIRST_BYTES = 32 * 1024
# A package's body is fetched in parts of about this many bytes at most, a picture never split:
# the logo's and the start menu's package in small parts, so that their first pictures need not
# wait for the whole of it; the others whole, which compresses them best.
PART_BYTES = {"MainMenu.QPG": 1 << 20}
WHOLE = 1 << 32


# Files whose parts travel through a filter that brotli packs better, undone by the page
# (web/stream_loader.js) and by --check: the sound effects' 16-bit samples, each sent as its
# difference from the straight line through the two before it, low bytes first, then high bytes
# (a third fewer bytes over the wire than the samples as they are).
FILTERS = {"Data/Sound.QSG": "pcm16"}


def filter_pcm16(body):
    words = array.array("H", body[:len(body) // 2 * 2])
    if sys.byteorder != "little":
        words.byteswap()
    out = array.array("H", bytes(len(words) * 2))
    before, last = 0, 0
    for i, word in enumerate(words):
        out[i] = (word - 2 * last + before) & 0xFFFF
        before, last = last, word
    if sys.byteorder != "little":
        out.byteswap()
    sent = out.tobytes()
    return sent[0::2] + sent[1::2] + body[len(words) * 2:]


def unfilter_pcm16(sent):
    count = len(sent) // 2
    words = array.array("H", bytes(count * 2))
    before, last = 0, 0
    for i in range(count):
        word = (sent[i] | sent[count + i] << 8) + 2 * last - before & 0xFFFF
        words[i] = word
        before, last = last, word
    if sys.byteorder != "little":
        words.byteswap()
    return words.tobytes() + sent[count * 2:]


UNFILTERS = {"pcm16": unfilter_pcm16}


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def game_files(game_dir):
    found = []
    for root, _, names in os.walk(game_dir):
        for name in names:
            found.append(os.path.relpath(os.path.join(root, name), game_dir))
    return sorted(found)


def tool_lines(qeltool, *args):
    return subprocess.run([qeltool, *args], check=True, capture_output=True, text=True).stdout.splitlines()


def blocks(qeltool, path, size):
    """The blocks of a picture package as (start, end, names), in file order."""
    offsets = {}
    for line in tool_lines(qeltool, "pkg", "list", path):
        _, offset, name = line.split("\t", 2)
        offsets.setdefault(int(offset), []).append(name)
    starts = sorted(offsets)
    return [(s, starts[k + 1] if k + 1 < len(starts) else size, offsets[s]) for k, s in enumerate(starts)]


def riff_chunks(data, start, end):
    """The chunks of a RIFF list between start and end: (id, list type or None, start, end of data)."""
    at = start
    while at + 8 <= end:
        kind, length = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        listed = data[at + 8:at + 12] if kind in (b"RIFF", b"LIST") else None
        yield kind, listed, at + (12 if listed else 8), at + 8 + length
        at += 8 + length + (length & 1)


def clip_parts(path, size):
    """A clip's parts: its first picture's (headers, first pictures, index), then the rest."""
    data = open(path, "rb").read()
    top = next(riff_chunks(data, 0, size), None)
    if not top or top[1] != b"AVI ":
        return [([(0, size)], [], None)]
    inner = list(riff_chunks(data, top[2], min(top[3], size)))
    movi = next((c for c in inner if c[1] == b"movi"), None)
    index = next((c for c in inner if c[0] == b"idx1"), None)
    if not movi:
        return [([(0, size)], [], None)]
    first_end = min(movi[2] + CLIP_FIRST_BYTES, size)
    tail = index[2] - 8 if index and index[2] - 8 >= first_end else size
    parts = [([(0, first_end)] + ([(tail, size)] if tail < size else []), [], None)]
    return parts + ([([(first_end, tail)], [], None)] if first_end < tail else [])


def plan_parts(qeltool, game_dir, rel, size, languages):
    """The head length and the parts of a game file: [(ranges, languages it is not wanted in,
    the picture it holds alone or None)]."""
    path = os.path.join(game_dir, rel)
    if rel.endswith(".AVI"):
        return 0, clip_parts(path, size)
    if not rel.endswith(PACKAGES):
        return 0, [([(0, size)], [], None)]
    head = int(tool_lines(qeltool, "head", path)[0])
    # A reference package's pictures that a language replaces under the same names are not
    # fetched in that language.
    replaced_in = {}
    folder, name = os.path.split(rel)
    if rel.endswith(".QPG"):
        for code in languages if folder == "Data" else []:
            own = os.path.join(game_dir, "Data", code, name)
            if os.path.exists(own):
                replaced_in[code] = {line.split("\t", 2)[2] for line in tool_lines(qeltool, "pkg", "list", own)}
        alone = ALONE.get(name, [])
        pieces = [(s, e, sorted(c for c, names in replaced_in.items() if set(n) <= names), next((a for a in alone if a in n), None))
                  for s, e, n in blocks(qeltool, path, size)]
    else:
        pieces = [(head, size, [], None)]
    pieces = [(max(s, head), e, c, a) for s, e, c, a in pieces if e > head]
    if pieces and pieces[0][0] > head:
        pieces.insert(0, (head, pieces[0][0], [], None))
    parts = {}
    for start, end, skip, alone in pieces:
        group = parts.setdefault(tuple(skip), [[[], None]])
        # A picture alone: a part of its own between its neighbours' parts.
        if group[-1][0] and (alone or group[-1][1] or sum(e - s for s, e in group[-1][0]) + end - start > PART_BYTES.get(name, WHOLE)):
            group.append([[], None])
        ranges = group[-1][0]
        if ranges and ranges[-1][1] == start:
            ranges[-1] = (ranges[-1][0], end)
        else:
            ranges.append((start, end))
        group[-1][1] = alone
    planned = [(ranges, list(skip), alone) for skip, groups in parts.items() for ranges, alone in groups if ranges]
    planned.sort(key=lambda p: p[0][0][0])
    return head, planned


def compress(args):
    """Writes the .br and .gz copies of a site file where they are smaller; their sizes (0: none)."""
    path, quality, named_by_content = args
    data = None
    sizes = {}
    for ext, pack in (("br", lambda d: brotli.compress(d, quality=quality, lgwin=24)),
                      ("gz", lambda d: gzip.compress(d, compresslevel=9 if quality >= 9 else 1, mtime=0))):
        target = path + "." + ext
        # A data file's name is its content's hash: a copy of it made before is still its copy.
        if named_by_content and os.path.exists(target):
            sizes[ext] = os.path.getsize(target)
            continue
        data = data if data is not None else open(path, "rb").read()
        packed = pack(data)
        if len(packed) < len(data) * 0.95:
            open(target, "wb").write(packed)
            sizes[ext] = len(packed)
        else:
            if os.path.exists(target):
                os.remove(target)
            sizes[ext] = 0
    return path, sizes


def order_for(code, game, items=ORDER):
    """The game's files in the order the loader streams them in language folder `code`."""
    order = []
    for item in items:
        kind, _, name = item.partition(":")
        if kind == "pics":
            candidates = (["Data/%s/%s" % (code, name)] if code else []) + ["Data/" + name]
        elif kind == "texts":
            candidates = ["Locale/%s.mo" % code, "Locale/zh_TW.mo"]
        elif kind == "clip":
            own = "%s/%s" % (code, name)
            candidates = [own if code and own in game else name]
        elif item.endswith("/"):
            candidates = sorted(rel for rel in game if rel.startswith(item))
        else:
            candidates = [item]
        order += [c for c in candidates if c in game and c not in order]
    return order


def prefetched(code, game):
    """What the page fetches from the start in language folder `code`: [game file, part index]."""
    items = []
    for item in PREFETCH:
        item, _, picture = item.partition("#")
        for rel in order_for(code, game, [item]):
            wanted = [k for k, p in enumerate(game[rel]["parts"])
                      if code not in p["skipIn"] and (not picture or p.get("picture") == picture)]
            items += [[rel, wanted[0]]] if wanted else []
    return items


def first_files(game):
    return [rel for rel in game if any(rel == f or (f.endswith("/") and rel.startswith(f)) for f in FIRST)]


def build(options):
    game_dir, site = options.game_dir, options.site
    data_dir = os.path.join(site, "data")
    os.makedirs(data_dir, exist_ok=True)
    rels = [r for r in game_files(game_dir) if not r.endswith(".sav") and os.path.basename(r) != "gamedata.stamp"]
    languages = sorted(d for d in os.listdir(os.path.join(game_dir, "Data")) if os.path.isdir(os.path.join(game_dir, "Data", d)))
    game, heads, wanted = {}, bytearray(), set()
    first = first_files(rels)
    for rel in rels:
        data = open(os.path.join(game_dir, rel), "rb").read()
        entry = {"bytes": len(data), "sha256": sha256(data)}
        if rel in first:
            parts = [([(0, len(data))], [], None)]
            head = 0
        else:
            head, parts = plan_parts(options.qeltool, game_dir, rel, len(data), languages)
        entry["head"] = [len(heads), head]
        heads += data[:head]
        entry["parts"] = []
        for ranges, skip, alone in parts:
            body = b"".join(data[s:e] for s, e in ranges)
            if rel in FILTERS:
                body = filter_pcm16(body)
            name = "data/%s.bin" % sha256(body)[:20]
            target = os.path.join(site, name)
            if not os.path.exists(target):
                open(target, "wb").write(body)
            wanted.add(name)
            part = {"file": name, "ranges": [list(r) for r in ranges], "skipIn": skip}
            if rel in FILTERS:
                part["filter"] = FILTERS[rel]
            if alone:
                part["picture"] = alone
            entry["parts"].append(part)
        game[rel] = entry
    heads_name = "data/%s.bin" % sha256(bytes(heads))[:20]
    open(os.path.join(site, heads_name), "wb").write(heads)
    wanted.add(heads_name)
    # Files of earlier builds go.
    for name in os.listdir(data_dir):
        if "data/" + name.split(".")[0] + ".bin" not in wanted:
            os.remove(os.path.join(data_dir, name))

    code = []
    if options.build_dir != "-":
        for name in ("game.js", "game.wasm"):
            shutil.copyfile(os.path.join(options.build_dir, name), os.path.join(site, name))
        shutil.copyfile(options.page, os.path.join(site, "index.html"))
        code = ["index.html", "game.js", "game.wasm"]
    site_files = code + sorted(wanted)
    with ProcessPoolExecutor(max_workers=options.jobs) as pool:
        packed = dict(pool.map(compress, [(os.path.join(site, f), options.quality, f.startswith("data/")) for f in site_files]))
    listed = []
    for f in site_files:
        data = open(os.path.join(site, f), "rb").read()
        sizes = packed[os.path.join(site, f)]
        listed.append({"name": f, "bytes": len(data), "sha256": sha256(data), "br": sizes["br"], "gz": sizes["gz"]})
    codes = [""] + languages
    manifest = {
        "version": sha256(json.dumps(listed, sort_keys=True).encode())[:20],
        "files": listed,
        "heads": heads_name,
        "first": first,
        "order": {code: order_for(code, game) for code in codes},
        "prefetch": {code: prefetched(code, game) for code in codes},
        "game": game,
    }
    with open(os.path.join(site, "files.json"), "w") as out:
        json.dump(manifest, out, ensure_ascii=False, separators=(",", ":"))
    compress((os.path.join(site, "files.json"), options.quality, False))
    return manifest


def check(options, manifest):
    """Every game file made again from the site's files as the page makes it, from each encoding."""
    site = options.site
    heads = open(os.path.join(site, manifest["heads"]), "rb").read()
    encodings = {"": lambda p: open(p, "rb").read(),
                 "br": lambda p: brotli.decompress(open(p + ".br", "rb").read()),
                 "gz": lambda p: gzip.decompress(open(p + ".gz", "rb").read())}
    sizes = {f["name"]: f for f in manifest["files"]}
    for rel, entry in manifest["game"].items():
        original = open(os.path.join(options.game_dir, rel), "rb").read()
        for encoding, read in encodings.items():
            made = bytearray(entry["bytes"])
            at, length = entry["head"]
            made[:length] = heads[at:at + length]
            for part in entry["parts"]:
                # A file without a copy in the encoding is sent as it is.
                sent = read if not encoding or sizes[part["file"]][encoding] else encodings[""]
                body = sent(os.path.join(site, part["file"]))
                if "filter" in part:
                    body = UNFILTERS[part["filter"]](body)
                for start, end in part["ranges"]:
                    made[start:end], body = body[:end - start], body[end - start:]
                if body:
                    sys.exit("build_site: %s: a part of %s has bytes left over" % (part["file"], rel))
            if bytes(made) != original:
                sys.exit("build_site: %s read back from the site (%s) is not the game's file" % (rel, encoding or "plain"))
    print("build_site: %d game files read back from the site, plain, brotli and gzip, byte for byte" % len(manifest["game"]))


def summary(site):
    """Bytes of the site a whole game fetches in each language folder, raw and over the wire."""
    manifest = json.load(open(os.path.join(site, "files.json")))
    files = {f["name"]: f for f in manifest["files"]}
    wire = lambda name: files[name]["br"] or files[name]["bytes"]
    for folder, order in manifest["order"].items():
        kinds = {"code": [0, 0], "heads": [files[manifest["heads"]]["bytes"], wire(manifest["heads"])]}
        for name in [n for n in ("index.html", "game.js", "game.wasm") if n in files]:
            kinds["code"][0] += files[name]["bytes"]
            kinds["code"][1] += wire(name)
        for rel in manifest["first"] + order:
            kind = {"Locale": "catalogues", "Music": "music", "Data": "pictures and sounds", "faces": "fonts",
                    "fallback-fonts": "fonts", "font.ttf": "fonts"}.get(rel.split("/")[0], "clips")
            if rel.split("/")[0] == "Data" and rel.endswith(".QSG"):
                kind = "sound effects"
            for part in manifest["game"][rel]["parts"]:
                if folder not in part["skipIn"]:
                    sizes = kinds.setdefault(kind, [0, 0])
                    sizes[0] += files[part["file"]]["bytes"]
                    sizes[1] += wire(part["file"])
        total = [sum(v[0] for v in kinds.values()), sum(v[1] for v in kinds.values())]
        print("a whole game in %s fetches %d bytes over the wire (%d raw):" % (folder or "the reference language", total[1], total[0]))
        for kind, (raw, sent) in sorted(kinds.items(), key=lambda kv: -kv[1][1]):
            print("  %-20s %9d raw %9d over the wire" % (kind, raw, sent))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--summary":
        summary(sys.argv[2])
        return
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game_dir")
    parser.add_argument("build_dir", help="where the browser build wrote game.js and game.wasm")
    parser.add_argument("site")
    parser.add_argument("--page", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "index.html"))
    parser.add_argument("--qeltool", required=True)
    parser.add_argument("--quality", type=int, default=11)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--check", action="store_true")
    options = parser.parse_args()
    manifest = build(options)
    if options.check:
        check(options, manifest)


if __name__ == "__main__":
    main()
