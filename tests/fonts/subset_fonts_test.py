#!/usr/bin/python3
"""The web build's font cutter (web/subset-fonts.py): over the game's own
texts it succeeds and each cut face keeps every character the game writes
with it; over texts with a character of each kind, the face, its DejaVu
stand-in and the emoji font each keep their own, and a character no font
has fails the run, naming it and its file. Exits 77 (skipped) where
python3-fonttools or the fonts are missing.

    subset_fonts_test.py SOURCE_DIR
"""

import glob
import json
import os
import subprocess
import sys
import tempfile

LATO = "/usr/share/fonts/truetype/lato/Lato-Semibold.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("skipped: python3-fonttools is missing")
    sys.exit(77)
if not all(os.path.exists(f) for f in (LATO, DEJAVU, EMOJI)):
    print("skipped: the fonts are missing")
    sys.exit(77)

root = sys.argv[1]
script = os.path.join(root, "web", "subset-fonts.py")
failures = []


def cut(texts):
    out = tempfile.mkdtemp(prefix="crossbar-fonts-")
    run = subprocess.run(["/usr/bin/python3", script, out, EMOJI, LATO + ":" + DEJAVU, "--"] + texts,
                         capture_output=True, text=True)
    kept = {}
    for name in ("Lato-Semibold.ttf", "DejaVuSans.ttf"):
        path = os.path.join(out, name)
        kept[name] = set(TTFont(path).getBestCmap() or {}) if os.path.exists(path) else set()
    return run, kept


# The game's own texts: the same files the web build hands the cutter.
texts = glob.glob(os.path.join(root, "assets", "**", "*.json"), recursive=True)
for folder, pattern in (("game", "*.cpp"), ("scenes", "*.cpp"), ("engine", "*.cpp"),
                        ("engine", "*.h"), ("app", "*.cpp")):
    texts += glob.glob(os.path.join(root, folder, "**", pattern), recursive=True)
run, kept = cut(texts)
if run.returncode != 0:
    failures.append("the game's texts: exit %d: %s" % (run.returncode, run.stderr.strip()))
# Every letter of the language files that Lato has is in its cut face.
lato = set(TTFont(LATO).getBestCmap())
for path in glob.glob(os.path.join(root, "assets", "localizedText_*.json")):
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    words = json.dumps(table, ensure_ascii=False)
    lost = {c for c in words if ord(c) in lato and ord(c) not in kept["Lato-Semibold.ttf"]}
    if lost:
        failures.append("%s: the cut Lato lacks %s" % (os.path.basename(path), "".join(sorted(lost))))

# One character of each kind, and which font must keep it.
CASES = [
    ("é", {"Lato-Semibold.ttf"}),   # a letter Lato has: Lato only
    ("▲", {"DejaVuSans.ttf"}),      # a symbol Lato lacks: DejaVu
    ("♥", {"DejaVuSans.ttf"}),      # a symbol drawn as text unless asked for as an emoji
    ("⚽", set()),                  # an emoji DejaVu lacks: the colour font draws it
]
folder = tempfile.mkdtemp(prefix="crossbar-texts-")
for char, fonts in CASES:
    path = os.path.join(folder, "case.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"text": "A" + char}, f, ensure_ascii=False)
    run, kept = cut([path])
    if run.returncode != 0:
        failures.append("%r: exit %d: %s" % (char, run.returncode, run.stderr.strip()))
    for name, chars in kept.items():
        if (ord(char) in chars) != (name in fonts):
            failures.append("%r: %s %s it" % (char, name, "keeps" if ord(char) in chars else "lacks"))

# A character no font has fails, naming it and the file; in a C++ string
# literal as in a data file, but not in a comment.
bad = "\u0f00"
for name, text, fails in (("case.json", json.dumps({"t": bad}, ensure_ascii=False), True),
                          ("case.cpp", 'const char* t = "%s";\n' % bad, True),
                          ("case.cpp", "// %s\nint x;\n" % bad, False)):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    run, _ = cut([path])
    if fails and (run.returncode != 1 or "U+0F00" not in run.stderr or name not in run.stderr):
        failures.append("%s with U+0F00: exit %d, %r" % (name, run.returncode, run.stderr.strip()))
    if not fails and run.returncode != 0:
        failures.append("%s with U+0F00 in a comment: exit %d" % (name, run.returncode))

for f in failures:
    print("subset-fonts test: " + f)
print("subset-fonts test: %s" % ("failed" if failures else "ok"))
sys.exit(1 if failures else 0)
