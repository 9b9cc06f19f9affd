#!/usr/bin/env python3
"""Prints the size of every file of the site, as served and compressed by a
server (gzip, and brotli where python3-brotli is installed), with the first
download's totals, and checks the budget: the whole first download at most
1.5 MB gzip, the wasm at most 3 MB as served. With --check, exits 1 when over
budget.

    size-report.py [--check] SITE
"""

import gzip
import os
import sys

try:
    import brotli
except ImportError:
    brotli = None

BUDGET_TOTAL = 1.5 * 1000 * 1000
BUDGET_WASM = 3.0 * 1000 * 1000
# Pictures are compressed already: sent as they are.
STORED = {".png"}


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    site = args[0]
    rows, total, total_br = [], 0, 0
    for folder, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(folder, name)
            raw = open(path, "rb").read()
            stored = os.path.splitext(name)[1] in STORED
            sent = len(raw) if stored else len(gzip.compress(raw, 9))
            sent_br = len(raw) if stored or not brotli else len(brotli.compress(raw, quality=11))
            rows.append((os.path.relpath(path, site), len(raw), sent, sent_br))
            total += sent
            total_br += sent_br
    print("web size report (%s):" % site)
    for name, raw, sent, sent_br in sorted(rows):
        print("  %-28s %10d bytes  %10d gzip  %10s brotli"
              % (name, raw, sent, sent_br if brotli else "-"))
    wasm = next((raw for name, raw, _, _ in rows if name.endswith(".wasm")), 0)
    print("  first download %.2f MB gzip (budget %.1f MB)%s; wasm %.2f MB (budget %.1f MB)"
          % (total / 1e6, BUDGET_TOTAL / 1e6,
             ", %.2f MB brotli" % (total_br / 1e6) if brotli else "", wasm / 1e6, BUDGET_WASM / 1e6))
    over = total > BUDGET_TOTAL or wasm > BUDGET_WASM
    if over:
        print("  over budget", file=sys.stderr)
    return 1 if over and check else 0


if __name__ == "__main__":
    sys.exit(main())
