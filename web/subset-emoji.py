#!/usr/bin/python3
"""Cuts the colour emoji font down to the characters the game can show: every
character of the bundled data (catalog, language files, crest table) and of
the game's own sources (the screens' texts), and every emoji a picture name
spells out ("emoji-1f1ee-1f1f9" is the Italian flag), with the sequences
built from them (flags, skin tones, joined emoji, keycaps) that a text or a
picture name spells out: the font joins any two regional indicators it has
into a flag, and of all the flags its kept letters make the game shows a
few. Run with Debian's python3, which has python3-fonttools.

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
    texts = []  # where a sequence may be spelt: the files, and each picture name's characters
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            text = f.read()
        used.update(ord(c) for c in text)
        texts.append(text)
        for name in re.findall(r"emoji-([0-9a-fA-F]+(?:-[0-9a-fA-F]+)*)", text):
            points = [int(part, 16) for part in name.split("-")]
            used.update(points)
            texts.append("".join(chr(p) for p in points))
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    keep = sorted(c for c in used if c in cmap)
    # Every sequence among the kept characters first, then that cut again
    # without the sequences no text spells.
    everything = cut(font_path, keep, layout_closure=True)
    unspelt = unspelt_ligatures(everything, "\0".join(texts))
    glyphs = set(everything.getGlyphOrder()) - unspelt
    font = cut(font_path, keep, layout_closure=False, glyphs=glyphs)
    font.save(out_path)
    print("subset-emoji: %d of %d characters kept, %d unspelt sequences left out"
          % (len(keep), len(cmap), len(unspelt)))
    return 0


def cut(font_path, unicodes, layout_closure, glyphs=()):
    font = TTFont(font_path)
    options = subset.Options()
    options.layout_features = ["*"]
    options.layout_closure = layout_closure
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes, glyphs=sorted(glyphs))
    subsetter.subset(font)
    return font


# Variation selectors: a text may spell a sequence with or without them.
SELECTORS = str.maketrans("", "", "\ufe0e\ufe0f")


def unspelt_ligatures(font, text):
    """The ligature glyphs whose characters no text spells, but for those a
    spelt one is built from (a joined emoji may join in steps). One glyph may
    be spelt more than one way (Ceuta's flag is Spain's)."""
    characters = {}
    for code, glyph in font.getBestCmap().items():
        characters.setdefault(glyph, chr(code))
    parts = {}  # ligature glyph: each list of glyphs it is made of
    for lookup in font["GSUB"].table.LookupList.Lookup if "GSUB" in font else []:
        for table in lookup.SubTable:
            if table.LookupType == 7:
                table = table.ExtSubTable
            for first, ligatures in getattr(table, "ligatures", {}).items():
                for ligature in ligatures:
                    parts.setdefault(ligature.LigGlyph, []).append([first] + ligature.Component)

    def spellings(glyph, depth=0):
        if glyph not in parts or depth > 8:
            return {characters.get(glyph, "")}
        words = set()
        for made_of in parts[glyph]:
            ends = {""}
            for g in made_of:
                ends = {e + w for e in ends for w in spellings(g, depth + 1)}
            words |= ends
        return words

    text = text.translate(SELECTORS)
    spelt = set()

    def keep_with_parts(glyph):
        if glyph in parts and glyph not in spelt:
            spelt.add(glyph)
            for made_of in parts[glyph]:
                for g in made_of:
                    keep_with_parts(g)

    for glyph in parts:
        if any(w and w.translate(SELECTORS) in text for w in spellings(glyph)):
            keep_with_parts(glyph)
    return set(parts) - spelt

if __name__ == "__main__":
    sys.exit(main())
