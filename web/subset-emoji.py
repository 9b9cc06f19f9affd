#!/usr/bin/python3
"""Cuts the colour emoji font down to the characters the game can show: every
character of the bundled data (catalog, language files, crest table) and of
the game's own sources (the screens' texts), and every emoji a picture name
spells out ("emoji-1f1ee-1f1f9" is the Italian flag), with the sequences
built from them (flags, skin tones, joined emoji). Run with Debian's python3, which has
python3-fonttools.

    subset-emoji.py FONT OUT.ttf FILE...
"""

import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    font_path, out_path, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    used = set()
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            text = f.read()
        used.update(ord(c) for c in text)
        for name in re.findall(r"emoji-([0-9a-fA-F]+(?:-[0-9a-fA-F]+)*)", text):
            used.update(int(part, 16) for part in name.split("-"))
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    keep = sorted(c for c in used if c in cmap)
    options = subset.Options()
    options.layout_features = ["*"]  # the sequences (ligatures) among the kept characters
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=keep)
    subsetter.subset(font)
    font.save(out_path)
    print("subset-emoji: %d of %d characters kept" % (len(keep), len(cmap)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
