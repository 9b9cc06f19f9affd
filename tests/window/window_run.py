"""The frame both window tests run in: the game named on the command line,
the tools they drive the window with, and a fresh work folder, kept when a
check fails so that its files can be looked at."""

import os
import shutil
import sys
import tempfile

SKIP = 77


def run(name, usage, prefix, test, hint=""):
    """Runs test(game, work) and returns the exit status: 2 for a wrong
    command line, SKIP when a tool is missing, 0 when the test passes (a
    failing check exits through SystemExit)."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            print("%s: skipped, %s is not installed%s" % (name, tool, hint))
            return SKIP
    work = tempfile.mkdtemp(prefix=prefix)
    keep = False
    try:
        test(game, work)
    except SystemExit:
        keep = True
        print("%s: files kept in %s" % (name, work), file=sys.stderr)
        raise
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    return 0
