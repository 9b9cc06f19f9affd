#!/usr/bin/env python3
"""Makes the web build's privacy page from docs/privacy.md: headings,
paragraphs, quotes, lists, `code` and **bold**, in the page's colours, with
a way back to the game. HTML comments in the text are left out.

    privacy-page.py PRIVACY.md OUT.html
"""

import html
import re
import sys


def inline(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"`([^`]+)`", r"<code>\1</code>", text)
    return re.sub(r"\*\*([^*]+)\*\*", r"<strong>\1</strong>", text)


def blocks(lines):
    """Groups the lines into (kind, text) blocks: h1, h2, quote, item, p."""
    out, kind, buf = [], None, []

    def flush():
        nonlocal kind, buf
        if buf:
            out.append((kind, " ".join(buf)))
        kind, buf = None, []

    for line in lines:
        s = line.strip()
        if not s:
            flush()
        elif s.startswith("## "):
            flush()
            out.append(("h2", s[3:]))
        elif s.startswith("# "):
            flush()
            out.append(("h1", s[2:]))
        elif s.startswith(">"):
            body = s[1:].strip()
            if kind != "quote" or not body:
                flush()
            if body:
                kind = "quote"
                buf.append(body)
        elif s.startswith("- "):
            flush()
            kind, buf = "item", [s[2:]]
        else:
            if kind is None:
                kind = "p"
            buf.append(s)
    flush()
    return out


def page(markdown):
    markdown = re.sub(r"<!--.*?-->", "", markdown, flags=re.S)
    body, in_list = [], False
    title = "Crossbar"
    for kind, text in blocks(markdown.splitlines()):
        if kind != "item" and in_list:
            body.append("</ul>")
            in_list = False
        if kind == "h1":
            title = text
            body.append("<h1>%s</h1>" % inline(text))
        elif kind == "h2":
            body.append("<h2>%s</h2>" % inline(text))
        elif kind == "quote":
            body.append("<blockquote><p>%s</p></blockquote>" % inline(text))
        elif kind == "item":
            if not in_list:
                body.append("<ul>")
                in_list = True
            body.append("<li>%s</li>" % inline(text))
        else:
            body.append("<p>%s</p>" % inline(text))
    if in_list:
        body.append("</ul>")
    return """<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="theme-color" content="#12301f">
<title>%s</title>
<style>
body { margin: 0; background: #12301f; color: #f2f7f3;
       font: 17px/1.55 "Lato", "DejaVu Sans", sans-serif; }
main { max-width: 40em; margin: 0 auto; padding: 24px 20px 48px; }
h1 { font-size: 1.6em; line-height: 1.2; }
h2 { font-size: 1.2em; margin-top: 1.6em; color: #f4c430; }
blockquote { margin: 0; padding: 4px 16px; border-left: 4px solid #f4c430;
             background: rgba(255, 255, 255, 0.06); border-radius: 0 8px 8px 0; }
code { font-size: 0.92em; background: rgba(255, 255, 255, 0.1); padding: 0 4px;
       border-radius: 4px; }
a { color: #f4c430; }
</style>
</head>
<body>
<main>
%s
<p><a href="./">Back to the game</a></p>
</main>
</body>
</html>
""" % (html.escape(title), "\n".join(body))


def main():
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if len(sys.argv) != 3 or sys.argv[1].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(page(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
