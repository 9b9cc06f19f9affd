#!/usr/bin/python3
"""Cuts the game's text faces down to the characters it writes, and fails
when one of them has no glyph in any font the game draws with.

The characters are those of every text the game can show: the strings of
the bundled data (the six language files, the catalog, the crest table) and
the string literals of the game's own sources (the screens' texts). Each
Lato face keeps those it has, and printable ASCII whole (numbers, scores);
its DejaVu stand-in keeps only the characters Lato lacks (DejaVu is there
for a handful: the arrows' ▲ ▼).
A character none of them has fails the build, with the file it came from,
so a new text with a letter the fonts cannot show is caught before it
ships. Run with Debian's python3, which has python3-fonttools.

    subset-fonts.py OUT_DIR EMOJI_FONT LATO:DEJAVU [LATO:DEJAVU ...] -- FILE...

Each LATO:DEJAVU pair is a face and its stand-in (Semibold with DejaVu
Sans, Black with DejaVu Sans Bold); the cut fonts are written to OUT_DIR
under their own file names.
"""

import json
import os
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

# Characters that are never drawn as glyphs of their own: controls, the
# joiners and selectors inside emoji sequences, the byte order mark.
IGNORED = set(range(0, 0x20)) | {0x7F, 0x200B, 0x200C, 0x200D, 0xFE0E, 0xFE0F, 0xFEFF, 0x20E3}
IGNORED |= set(range(0xE0020, 0xE0080))
ASCII = set(range(0x20, 0x7F))


def json_strings(value, out):
    if isinstance(value, str):
        out.append(value)
    elif isinstance(value, list):
        for item in value:
            json_strings(item, out)
    elif isinstance(value, dict):
        for item in value.values():
            json_strings(item, out)


def unescape(body):
    """The text of a C++ string literal's body, its escapes decoded."""
    out = bytearray()
    i = 0
    simple = {"n": 10, "t": 9, "r": 13, "0": 0, "\\": 92, '"': 34, "'": 39, "a": 7, "b": 8,
              "f": 12, "v": 11, "?": 63}
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        elif e == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif e in "01234567":
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in "01234567":
                j += 1
            out.append(int(body[i + 1:j], 8) & 0xFF)
            i = j
        else:
            out.append(simple.get(e, ord(e) & 0xFF))
            i += 2
    return out.decode("utf-8", errors="ignore")


def cpp_strings(text, out):
    """The string literals of a C++ source, comments and characters skipped."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                            or text[i - 1] == "8"):
            open_paren = text.find("(", i)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delimiter, open_paren)
            end = n if end < 0 else end
            out.append(text[open_paren + 1:end])
            i = end + len(delimiter)
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if quote == '"':
                out.append(unescape(text[i + 1:j]))
            i = j + 1
        else:
            i += 1


def used_characters(paths):
    """Every character of the texts, with a file it was found in."""
    where = {}
    for path in paths:
        with open(path, encoding="utf-8", errors="ignore") as f:
            text = f.read()
        strings = []
        if path.endswith(".json"):
            try:
                json_strings(json.loads(text), strings)
            except ValueError:
                strings.append(text)
        else:
            cpp_strings(text, strings)
        for s in strings:
            for c in s:
                where.setdefault(ord(c), path)
    return where


def cut(source, out_path, keep):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = ["*"]
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(keep))
    subsetter.subset(font)
    font.save(out_path)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    args = sys.argv[1:]
    if args[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if "--" not in args or args.index("--") < 3:
        print(__doc__, file=sys.stderr)
        return 2
    split = args.index("--")
    out_dir, emoji_path, pairs, sources = args[0], args[1], args[2:split], args[split + 1:]
    where = used_characters(sources)
    used = set(where) - IGNORED
    emoji = set(TTFont(emoji_path).getBestCmap())
    os.makedirs(out_dir, exist_ok=True)
    missing = set()
    for pair in pairs:
        face_path, stand_in_path = pair.split(":")
        face = set(TTFont(face_path).getBestCmap())
        stand_in = set(TTFont(stand_in_path).getBestCmap())
        face_keep = (used | ASCII) & face
        # What Lato lacks is drawn by DejaVu, or as an emoji: a symbol both
        # have (♥) is drawn as text unless a variation selector asks for the
        # emoji, so DejaVu keeps it too.
        stand_in_keep = (used - face) & stand_in
        missing |= used - face - emoji - stand_in
        cut(face_path, os.path.join(out_dir, os.path.basename(face_path)), face_keep)
        cut(stand_in_path, os.path.join(out_dir, os.path.basename(stand_in_path)), stand_in_keep)
        print("subset-fonts: %s keeps %d characters, %s keeps %d (%s)"
              % (os.path.basename(face_path), len(face_keep), os.path.basename(stand_in_path),
                 len(stand_in_keep), " ".join(chr(c) for c in sorted(stand_in_keep))))
    if missing:
        for c in sorted(missing):
            print("subset-fonts: no font has U+%04X %r (from %s)" % (c, chr(c), where[c]),
                  file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
