#!/usr/bin/env python3
"""How often the linker would refuse what ovlpack-cli writes, on kernels made from the real
Makefiles, with listings that hold `size *.o unix` and `nm -go *.o`.

Every result is measured as 2.11BSD's ld builds the base: the text of CONF and BASE, the part
that no layout changes, and an 8-byte thunk for every external text symbol of a file in
OV1 ... OV15, rounded up to 64 after the thunks. A result is refused when that base is above
57344 bytes or an overlay above 8192 ("too big for type 431").

Each case runs twice per strategy (the rules, --fewest-moves):
- with the listing as it is (the program reads the unix line and the nm lines);
- with `--old CLI`, a program of before the linker's figures: it reads only the sizes, so it
  gets the enlargement measured exactly for the Makefile as read (unix minus BASE+CONF).

    python3 bench/linker_refusals.py --cli build/src/cli/ovlpack-cli [--old OLD_CLI]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases  # noqa: E402

BASE_MAX = 57344
OVERLAY_MAX = 8192
THUNK = 8


def rounded(n):
    return -(-n // 64) * 64


def linker_figures(case, groups):
    """The base and the overlay sizes that ld gives the layout `groups` of `case`."""
    text = {g: sum(case.sizes.get(f, 0) for f in files) for g, files in groups}
    thunks = sum(THUNK * case.symbols.get(f, 0) for g, files in groups
                 if g.startswith("OV") and g[2:].isdigit() and 1 <= int(g[2:]) <= 15
                 for f in files)
    base = rounded(text.get("CONF", 0) + text.get("BASE", 0) + case.unix_constant + thunks)
    overlays = {g: rounded(t) for g, t in text.items() if g.startswith("OV")}
    return base, overlays


def run(cli, case, makefile, listing, strategy, enlargement, limit):
    """How the linker takes the result: "accepted", "refused" or "failed" (no result), and
    whether the search proved its packing best."""
    arguments = [cli, "-e", str(enlargement), "--time-limit", str(limit)]
    if strategy == "fewest":
        arguments += ["--fewest-moves", "--report-json"]
    done = subprocess.run(arguments + [makefile, listing], capture_output=True, text=True)
    if done.returncode != 0:
        return "failed", False
    proven = strategy == "fewest" and json.loads(done.stderr)["search"]["proven"]
    base, overlays = linker_figures(case, cases.read_groups(done.stdout))
    if base > BASE_MAX or any(size > OVERLAY_MAX for size in overlays.values()):
        return "refused", proven
    return "accepted", proven


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True, help="ovlpack-cli to measure")
    parser.add_argument("--old", help="an ovlpack-cli of before the linker's figures")
    parser.add_argument("--cases", type=int, default=400, help="generated cases to draw from")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--time-limit", type=float, default=2)
    parser.add_argument("--corpus", default=cases.default_corpus())
    args = parser.parse_args()

    real = [c for c in cases.generated_cases(args.cases, args.seed, args.corpus)
            if c.makefile_text]
    if not real:
        sys.exit("linker_refusals: no real Makefiles found under " + str(args.corpus))
    programs = [("now", args.cli)] + ([("before", args.old)] if args.old else [])
    tally = {}
    with tempfile.TemporaryDirectory() as folder:
        for case in real:
            makefile, listing = case.write(folder, linker=True)
            groups = cases.read_groups(case.makefile())
            text = {g: sum(case.sizes.get(f, 0) for f in files) for g, files in groups}
            base_as_read, _ = linker_figures(case, groups)
            measured = base_as_read - text.get("CONF", 0) - text.get("BASE", 0)
            for who, cli in programs:
                for strategy in ("rules", "fewest"):
                    outcome, proven = run(cli, case, makefile, listing, strategy, measured,
                                          args.time_limit)
                    key = (who, strategy)
                    tally.setdefault(key, {"accepted": 0, "refused": 0, "failed": 0,
                                           "proven": 0})
                    tally[key][outcome] += 1
                    tally[key]["proven"] += proven

    print(f"{len(real)} kernels from the real Makefiles (seed {args.seed}), measured as ld "
          "builds the base")
    print(f"{'program':8} {'strategy':14} {'results':>8} {'refused':>8} {'share':>7} "
          f"{'no result':>10} {'proven':>7}")
    for (who, strategy), counts in sorted(tally.items()):
        results = counts["accepted"] + counts["refused"]
        share = 100.0 * counts["refused"] / results if results else 0.0
        name = "rules" if strategy == "rules" else "fewest moves"
        proven = str(counts["proven"]) if strategy == "fewest" else "-"
        print(f"{who:8} {name:14} {results:8} {counts['refused']:8} {share:6.1f}% "
              f"{counts['failed']:10} {proven:>7}")


if __name__ == "__main__":
    main()
