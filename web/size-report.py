#!/usr/bin/env python3
"""Prints the size of every file of the site, as served and gzip-compressed
(what a server that compresses sends), with the first download's total, and
checks the budget: the whole first download at most 2.2 MB compressed (the
goal is 1.5), the wasm at most 4.2 MB. With --check, exits 1 when over budget.

    size-report.py [--check] SITE
"""

import gzip
import os
import sys

BUDGET_TOTAL = 2.2 * 1000 * 1000
BUDGET_WASM = 4.2 * 1000 * 1000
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
    rows, total = [], 0
    for folder, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(folder, name)
            raw = open(path, "rb").read()
            sent = len(raw) if os.path.splitext(name)[1] in STORED else len(gzip.compress(raw, 9))
            rows.append((os.path.relpath(path, site), len(raw), sent))
            total += sent
    print("web size report (%s):" % site)
    for name, raw, sent in sorted(rows):
        print("  %-28s %10d bytes  %10d sent" % (name, raw, sent))
    wasm = next((raw for name, raw, _ in rows if name.endswith(".wasm")), 0)
    print("  first download %.2f MB (budget %.1f MB); wasm %.2f MB (budget %.1f MB)"
          % (total / 1e6, BUDGET_TOTAL / 1e6, wasm / 1e6, BUDGET_WASM / 1e6))
    over = total > BUDGET_TOTAL or wasm > BUDGET_WASM
    if over:
        print("  over budget", file=sys.stderr)
    return 1 if over and check else 0


if __name__ == "__main__":
    sys.exit(main())
