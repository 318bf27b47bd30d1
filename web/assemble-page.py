#!/usr/bin/env python3
"""Puts the page of Ovlpack together into one HTML file.

The template gets its style, its script, the explanation text and the engine: the engine's
JavaScript (with its WebAssembly inside) and the worker's script after it stand in a script
element of their own that no browser runs, from which the page starts its workers. The
Content-Security-Policy names the hashes of the page's style and script, so that nothing else
runs in the page and nothing leaves it.
"""

import argparse
import base64
import hashlib
import html
import re
import sys


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def inert(text, what):
    """`text` as it may stand inside a script element: the HTML parser would end the element
    at "</script" and change its state at "<!--"."""
    if re.search(r"</script|<!--", text, re.IGNORECASE):
        sys.exit(f'assemble-page: {what} holds "</script" or "<!--"')
    return text


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("template", "style", "script", "engine", "worker", "explanation", "version",
                   "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()

    style = read(args.style)
    script = inert(read(args.script), args.script)
    engine = inert(read(args.engine) + "\n" + read(args.worker), "the engine")
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(script)} 'wasm-unsafe-eval'",
        "worker-src blob:",
        f"style-src {source_hash(style)}",
        "connect-src 'none'",
        "form-action 'none'",
        "base-uri 'none'",
    ])
    page = read(args.template)
    for name, value in (("@POLICY@", html.escape(policy)), ("@VERSION@", args.version),
                        ("@EXPLANATION@", html.escape(read(args.explanation), quote=False)),
                        ("@STYLE@", style), ("@SCRIPT@", script), ("@ENGINE@", engine)):
        # The engine and the page's own texts once each, where they go; the version and the
        # policy wherever the template names them.
        if page.count(name) != 1 and not (name in ("@POLICY@", "@VERSION@") and name in page):
            sys.exit(f"assemble-page: the template must hold {name} once")
        page = page.replace(name, value)
    with open(args.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(page)


if __name__ == "__main__":
    main()
