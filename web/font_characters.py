#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show, so the browser does not
download whole fonts.

    font_characters.py TREE GAMEDIR MAINFONT OUTDIR [LATINFAMILY [SMALLFAMILY]]

The characters: the printable ASCII range, the full-width forms, every other character written
in the game's and the framework's sources, and every text of every catalogue in GAMEDIR/Locale
(their reference texts and their translations). OUTDIR/font.ttf is MAINFONT cut to them. The
characters MAINFONT lacks are drawn on the desktop from the face fontconfig gives for each; the
page has no fontconfig, so OUTDIR/fallback/NN.ttf is each such face cut to the characters it is
given, and the page draws a character from the one fallback face that holds it. A character no
face has is left out (both draw it as a box). With LATINFAMILY (the face the game draws Latin,
Greek and Cyrillic letters with on the desktop), OUTDIR/latin.ttf is that family's regular face cut
to the characters it holds, kerning kept. With SMALLFAMILY (the face the font layer draws the small
cells with), OUTDIR/small.ttf is that family's regular face cut the same way, its hand-tuned
bitmaps kept at the sizes the small cells draw them, and its outlines only where those lack one. Prints a line per face: its characters and bytes.
"""
import pathlib
import struct
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph

SOURCE_SUFFIXES = {".cpp", ".h"}
# fontconfig's regular weight and upright slant: the game draws no bold or italic text.
FALLBACK_PATTERN = ":scalable=True:weight=80:slant=0"
# The sizes (pixels per em) qel/platform/Font.cpp's kSmallFaceRules draws the small face at: its
# bitmaps of other sizes are never drawn, and the page does without them.
SMALL_FACE_SIZES = (12, 13)


def source_characters(tree: pathlib.Path) -> set:
    found = {chr(c) for c in range(0x20, 0x7F)}
    found.update("\u3000")  # the full-width space the texts pad with
    # Full-width forms of ASCII, which the game's Big5 texts use for digits and punctuation.
    found.update(chr(c) for c in range(0xFF01, 0xFF5F))
    for folder in ("game", "qel"):
        for path in (tree / folder).rglob("*"):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                found.update(ch for ch in text if ord(ch) >= 0x80)
    return found


def catalogue_texts(mo: bytes) -> list:
    """The texts of a compiled catalogue: each source and translation, plural forms apart, the
    context and the header left out. Raises ValueError on a damaged file."""
    magic = struct.unpack_from("<I", mo)[0]
    order = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if order is None:
        raise ValueError("not a compiled catalogue")
    count, sources, translations = struct.unpack_from(order + "III", mo, 8)
    texts = []
    for k in range(count):
        source_length, source_at = struct.unpack_from(order + "II", mo, sources + 8 * k)
        shown_length, shown_at = struct.unpack_from(order + "II", mo, translations + 8 * k)
        source = mo[source_at:source_at + source_length].decode("utf-8")
        if not source:
            continue  # the header
        texts.extend(source.split("\x04")[-1].split("\0"))
        texts.extend(mo[shown_at:shown_at + shown_length].decode("utf-8").split("\0"))
    return texts


def catalogue_characters(game_dir: pathlib.Path) -> set:
    found = set()
    for path in sorted((game_dir / "Locale").glob("*.mo")):
        try:
            texts = catalogue_texts(path.read_bytes())
        except (ValueError, struct.error, UnicodeDecodeError) as error:
            raise SystemExit(f"font_characters: {path}: {error}")
        for text in texts:
            found.update(ch for ch in text if ord(ch) >= 0x20)
    return found


def covers(path: str, index: int) -> set:
    font = TTFont(path, fontNumber=index, lazy=True) if path.lower().endswith((".ttc", ".otc")) else TTFont(path, lazy=True)
    return set(font.getBestCmap())


def fallback_face(code_point: int):
    """The face fontconfig gives for a character the main face lacks, as the desktop's font layer
    asks it: (file, index), or None when no face has the character."""
    asked = subprocess.run(["fc-match", "-f", "%{file}\t%{index}", f":charset={code_point:x}{FALLBACK_PATTERN}"],
                           capture_output=True, text=True)
    if asked.returncode != 0 or "\t" not in asked.stdout:
        return None
    path, index = asked.stdout.split("\t")
    index = int(index or 0)
    return (path, index) if code_point in covers(path, index) else None


def cut(path: str, index: int, characters: set, out: pathlib.Path, keep_kerning: bool, keep_bitmaps: bool = False) -> None:
    arguments = [path, f"--font-number={index}", "--unicodes=" + ",".join(f"{ord(c):x}" for c in sorted(characters)),
                 "--layout-features=*", f"--output-file={out}"]
    if keep_kerning:
        arguments.append("--legacy-kern")  # FreeType kerns from the 'kern' table, which the cut drops by default
    if keep_bitmaps:
        arguments.append("--drop-tables-=EBDT,EBLC,EBSC")  # the embedded bitmaps, which the cut drops by default
    subset.main(arguments)


def keep_strikes(out: pathlib.Path, sizes) -> int:
    """Keeps in a cut face only its embedded bitmaps of the given sizes, and the outlines only of
    the glyphs some of those sizes have no bitmap of (FreeType draws a glyph's bitmap of the size
    asked for instead of its outline). Returns how many outlines went."""
    font = TTFont(out)
    kept = [k for k, strike in enumerate(font["EBLC"].strikes) if strike.bitmapSizeTable.ppemY in sizes]
    if [font["EBLC"].strikes[k].bitmapSizeTable.ppemY for k in kept] != list(sizes):
        raise SystemExit(f"font_characters: {out} has no bitmaps of {sizes} pixels per em")
    font["EBLC"].strikes = [font["EBLC"].strikes[k] for k in kept]
    font["EBDT"].strikeData = [font["EBDT"].strikeData[k] for k in kept]
    in_every_strike = set.intersection(*({name for table in strike.indexSubTables for name in table.names}
                                         for strike in font["EBLC"].strikes))
    in_every_strike.discard(".notdef")
    for name in in_every_strike:
        font["glyf"][name] = Glyph()  # no contours; its advance stays in 'hmtx'
    font.save(out)
    return len(in_every_strike)


def family_face(family: str):
    """The installed regular face of exactly `family`: (file, index), or None."""
    asked = subprocess.run(["fc-match", "-f", "%{family[0]}\t%{file}\t%{index}", f"{family}{FALLBACK_PATTERN}"],
                           capture_output=True, text=True)
    parts = asked.stdout.split("\t")
    if asked.returncode != 0 or len(parts) != 3 or parts[0].lower() != family.lower():
        return None
    return parts[1], int(parts[2] or 0)


def main() -> int:
    if len(sys.argv) not in (5, 6, 7):
        sys.stderr.write(__doc__)
        return 2
    tree, game_dir, main_font, out_dir = (pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3],
                                          pathlib.Path(sys.argv[4]))
    latin_family = sys.argv[5] if len(sys.argv) >= 6 else None
    small_family = sys.argv[6] if len(sys.argv) == 7 else None
    characters = source_characters(tree) | catalogue_characters(game_dir)
    in_main = covers(main_font, 0)
    by_face = {}
    for ch in sorted(characters):
        if ord(ch) in in_main:
            continue
        face = fallback_face(ord(ch))
        if face:
            by_face.setdefault(face, set()).add(ch)
    out_dir.mkdir(parents=True, exist_ok=True)
    (out_dir / "fallback").mkdir(exist_ok=True)
    for stale in (out_dir / "fallback").glob("*.ttf"):
        stale.unlink()
    shown = {ch for ch in characters if ord(ch) in in_main}
    cut(main_font, 0, shown, out_dir / "font.ttf", keep_kerning=False)
    print(f"{main_font}: {len(shown)} characters, {(out_dir / 'font.ttf').stat().st_size} bytes")
    if latin_family:
        face = family_face(latin_family)
        if not face:
            raise SystemExit(f"font_characters: no installed face of {latin_family}")
        held = {ch for ch in characters if ord(ch) in covers(*face)}
        cut(face[0], face[1], held, out_dir / "latin.ttf", keep_kerning=True)
        print(f"{face[0]} (Latin face {latin_family}): {len(held)} characters, {(out_dir / 'latin.ttf').stat().st_size} bytes")
    if small_family:
        face = family_face(small_family)
        if not face:
            raise SystemExit(f"font_characters: no installed face of {small_family}")
        held = {ch for ch in characters if ord(ch) in covers(*face)}
        cut(face[0], face[1], held, out_dir / "small.ttf", keep_kerning=False, keep_bitmaps=True)
        drawn_as_bitmaps = keep_strikes(out_dir / "small.ttf", SMALL_FACE_SIZES)
        print(f"{face[0]} (small face {small_family}): {len(held)} characters ({drawn_as_bitmaps} as bitmaps only), "
              f"{(out_dir / 'small.ttf').stat().st_size} bytes")
    for n, ((path, index), held) in enumerate(sorted(by_face.items()), start=1):
        out = out_dir / "fallback" / f"{n:02d}.ttf"
        cut(path, index, held, out, keep_kerning=True)
        print(f"{path} (fallback {n:02d}): {len(held)} characters ({''.join(sorted(held))}), {out.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
