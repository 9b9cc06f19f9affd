#!/usr/bin/python3
"""The web build's emoji cutter (web/subset-emoji.py): a sequence (a flag, a
keycap) stays when a text spells it, as characters or as a picture name,
and goes when only its characters are kept; what stays draws the full
font's own picture. Exits 77 (skipped) where python3-fonttools or the font
is missing.

    subset_emoji_test.py SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile

EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("skipped: python3-fonttools is missing")
    sys.exit(77)
if not os.path.exists(EMOJI):
    print("skipped: the font is missing")
    sys.exit(77)

script = os.path.join(sys.argv[1], "web", "subset-emoji.py")
failures = []


def flag(a, b):
    """A flag from its two letters ("ES": Spain)."""
    return chr(0x1F1E6 + ord(a) - ord("A")) + chr(0x1F1E6 + ord(b) - ord("A"))


class Font:
    """A font's pictures, reached through its characters and ligatures."""

    def __init__(self, path):
        font = TTFont(path)
        self.cmap = font.getBestCmap()
        self.ligatures = {}
        for lookup in font["GSUB"].table.LookupList.Lookup:
            for table in lookup.SubTable:
                for first, ligatures in (getattr(table, "ligatures", None) or {}).items():
                    for ligature in ligatures:
                        self.ligatures[(first, *ligature.Component)] = ligature.LigGlyph
        self.images = {}
        for strike in font["CBDT"].strikeData:
            for name, glyph in strike.items():
                self.images[name] = glyph.imageData

    def picture(self, text):
        """The picture a sequence draws as one glyph, or None."""
        glyphs = tuple(self.cmap.get(ord(c)) for c in text if c not in "\ufe0e\ufe0f")
        glyph = glyphs[0] if len(glyphs) == 1 else self.ligatures.get(glyphs)
        return self.images.get(glyph)


full = Font(EMOJI)


def cut(texts):
    """Cuts the font over files holding TEXTS; the cut font, or None."""
    folder = tempfile.mkdtemp(prefix="crossbar-emoji-")
    paths = []
    for i, text in enumerate(texts):
        paths.append(os.path.join(folder, "text%d.json" % i))
        with open(paths[-1], "w", encoding="utf-8") as f:
            f.write(text)
    out = os.path.join(folder, "emoji.ttf")
    run = subprocess.run(["/usr/bin/python3", script, EMOJI, out] + paths,
                         capture_output=True, text=True)
    if run.returncode != 0:
        failures.append("%r: exit %d: %s" % (texts, run.returncode, run.stderr.strip()))
        return None
    return Font(out)


# (what is asked, the texts, the sequences that must draw, those that must not)
CASES = [
    ("a flag spelt in a text", [flag("E", "S")], [flag("E", "S")], [flag("S", "E")]),
    ("a flag named by a picture", ['"emoji-1f1ea-1f1f8"'], [flag("E", "S")], [flag("S", "E")]),
    ("two flags: the flags their letters also make go",
     [flag("E", "S") + " " + flag("A", "R")], [flag("E", "S"), flag("A", "R")],
     [flag("S", "E"), flag("A", "E"), flag("R", "E"), flag("S", "A")]),
    # Spain's flag is also Ceuta and Melilla's (EA): spelt either way it stays
    # (the other letter kept alone, in another file).
    ("a picture two sequences share, spelt as ES", [flag("E", "S"), flag("E", "A")[1]],
     [flag("E", "S"), flag("E", "A")], [flag("S", "E")]),
    ("a picture two sequences share, spelt as EA", [flag("E", "A"), flag("E", "S")[1]],
     [flag("E", "S"), flag("E", "A")], [flag("S", "E")]),
    ("a keycap named with its selector", ['"emoji-37-fe0f-20e3" 8'], ["7\ufe0f\u20e3"],
     ["8\ufe0f\u20e3"]),
    ("a keycap spelt without the selector", ["7\u20e3"], ["7\ufe0f\u20e3"], []),
    # Two files never spell a sequence between them.
    ("a flag's letters in two files", [flag("E", "S")[0], flag("E", "S")[1]], [], [flag("E", "S")]),
    ("single emoji", ["\u26bd \U0001F3C6"], ["\u26bd", "\U0001F3C6"], []),
]
for what, texts, drawn, gone in CASES:
    font = cut(texts)
    if font is None:
        continue
    for sequence in drawn:
        if font.picture(sequence) is None or font.picture(sequence) != full.picture(sequence):
            failures.append("%s: %r does not draw the full font's picture" % (what, sequence))
    for sequence in gone:
        if font.picture(sequence) is not None:
            failures.append("%s: %r is still there" % (what, sequence))

for f in failures:
    print("subset-emoji test: " + f)
print("subset-emoji test: %s" % ("failed" if failures else "ok"))
sys.exit(1 if failures else 0)
