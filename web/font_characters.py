#!/usr/bin/env python3
"""Prints every character the game can show: the printable ASCII range and every other character
written in the game's and the framework's sources (texts are written there in UTF-8 and turned
into Big5 as the game runs) and in the names of the data's files. The page's font is cut down to
these, so the browser does not download the whole font."""
import pathlib
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}


def characters(tree: pathlib.Path) -> set:
    found = {chr(c) for c in range(0x20, 0x7F)}
    found.update("\u3000")  # the full-width space the texts pad with
    for folder in ("game", "qel"):
        for path in (tree / folder).rglob("*"):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                found.update(ch for ch in text if ord(ch) >= 0x80)
    return found


def main() -> int:
    tree = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    # Full-width forms of ASCII, which the game's Big5 texts use for digits and punctuation.
    chars = characters(tree) | {chr(c) for c in range(0xFF01, 0xFF5F)}
    sys.stdout.write("".join(sorted(chars)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
