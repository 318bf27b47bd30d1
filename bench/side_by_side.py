#!/usr/bin/env python3
"""The fewest-moves search of ovlpack-cli side by side with the ILP reference (HiGHS).

For every case of a case set (see bench/cases.py) it runs
  ovlpack-cli --fewest-moves --time-limit T --report-json MAKEFILE SIZE_LISTING
and bench/ilp_reference.py with the same limit, checks that the two agree, and prints per case
set the median, 90th percentile and maximum time of both and how often each hit its limit.
Disagreements are faults of one side and are listed one by one; the exit status is 1 when there
is any.

The search's time is the report's search.milliseconds; the process's own start (the time of
`ovlpack-cli --version`) is measured once and shown beside it. HiGHS's time is the model's build
and solve in the reference script, without Python's start.
"""

import argparse
import concurrent.futures
import importlib.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cases as casegen  # noqa: E402
import shapes  # noqa: E402

MAX_JOBS = 4  # other builds share the machine
BASE_MIN, BASE_MAX, OVERLAY_MAX = 49152, 57344, 8192


def default_cli():
    root = os.path.dirname(HERE)
    for folder in ("build-bench", "build"):
        path = os.path.join(root, folder, "src", "cli", "ovlpack-cli")
        if os.path.exists(path):
            return path
    return os.path.join(root, "build-bench", "src", "cli", "ovlpack-cli")


def process_start(cli, runs=10):
    """Median wall time of `ovlpack-cli --version` in seconds."""
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run([cli, "--version"], capture_output=True, check=True)
        times.append(time.monotonic() - start)
    return statistics.median(times)


def packing_faults(report):
    """What makes the packing of a JSON report invalid, by its own figures; empty when valid."""
    faults = []
    used = []
    for group in report["groups"]:
        name, effective = group["name"], group["effective"]
        if name == "BASE" and not BASE_MIN < effective <= BASE_MAX:
            faults.append(f"BASE {effective} not in ({BASE_MIN}, {BASE_MAX}]")
        if name.startswith("OV"):
            if effective > OVERLAY_MAX:
                faults.append(f"{name} {effective} > {OVERLAY_MAX}")
            if any(o["size"] > 0 for o in group["objects"]):
                used.append(int(name[2:]))
    if sorted(used) != list(range(1, len(used) + 1)):
        faults.append(f"used overlays {sorted(used)} have a gap")
    return faults


def run_cli(cli, makefile, listing, limit):
    """outcome: proven, found (a packing, not proven), none (no packing found in time),
    impossible ("No packing exists"), error."""
    start = time.monotonic()
    proc = subprocess.run([cli, "--fewest-moves", "--time-limit", str(limit), "--report-json",
                           "-o", os.devnull, makefile, listing], capture_output=True, text=True)
    wall = time.monotonic() - start
    out = {"wall": wall, "seconds": wall, "moves": None, "base": None, "lowerBound": None,
           "faults": []}
    err = proc.stderr
    begin, end = err.find("{"), err.rfind("}")
    if proc.returncode == 0 and begin >= 0:
        report = json.loads(err[begin:end + 1])
        search = report["search"]
        out.update(outcome="proven" if search["proven"] else "found", moves=search["moves"],
                   base=search["baseAfter"], lowerBound=search["lowerBound"],
                   seconds=search["milliseconds"] / 1000, faults=packing_faults(report))
    elif "No packing exists" in err:
        out.update(outcome="impossible")
    elif "No packing found" in err:
        out.update(outcome="none")
        words = err.split()
        if "least" in words:
            out["lowerBound"] = int(words[words.index("least") + 1])
    else:
        out.update(outcome="error", message=err.strip()[:300])
    return out


def run_script(script, makefile, listing, limit, python):
    """The JSON line that a bench script (ilp_reference.py, local_search.py) prints for a case."""
    proc = subprocess.run([python, os.path.join(HERE, script), makefile, listing,
                           "--time-limit", str(limit)], capture_output=True, text=True)
    try:
        return json.loads(proc.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {"status": "error", "moves": None, "seconds": 0,
                "message": (proc.stderr or proc.stdout).strip()[-300:]}


def run_ilp(makefile, listing, limit, python):
    return run_script("ilp_reference.py", makefile, listing, limit, python)


def disagreements(cli, ilp):
    """Every way in which the two answers cannot both be right."""
    found = []
    c, s = cli["outcome"], ilp["status"]
    if cli["faults"]:
        found.append("ovlpack-cli's packing is invalid: " + "; ".join(cli["faults"]))
    if c == "error":
        found.append("ovlpack-cli failed: " + cli.get("message", ""))
    if s == "error":
        found.append("the ILP failed: " + ilp.get("message", ""))
    cli_packs = c in ("proven", "found")
    ilp_packs = s in ("optimal", "feasible")
    if c == "impossible" and ilp_packs:
        found.append(f"ovlpack-cli says no packing exists, HiGHS found one with {ilp['moves']} moves")
    if s == "infeasible" and cli_packs:
        found.append(f"HiGHS proves no packing exists, ovlpack-cli gives one with {cli['moves']} moves")
    if not (cli_packs and ilp_packs):
        if cli["lowerBound"] is not None and ilp_packs and cli["lowerBound"] > ilp["moves"]:
            found.append(f"ovlpack-cli's lower bound {cli['lowerBound']} is above HiGHS's packing "
                         f"with {ilp['moves']} moves")
        return found
    # Both have a packing: a proof on either side bounds the other's.
    if c == "proven" and ilp["moves"] < cli["moves"]:
        found.append(f"ovlpack-cli proves {cli['moves']} moves, HiGHS found {ilp['moves']}")
    if ilp["movesProven"] and cli["moves"] < ilp["moves"]:
        found.append(f"HiGHS proves {ilp['moves']} moves, ovlpack-cli found {cli['moves']}")
    if cli["lowerBound"] is not None and cli["lowerBound"] > ilp["moves"]:
        found.append(f"ovlpack-cli's lower bound {cli['lowerBound']} is above HiGHS's packing with "
                     f"{ilp['moves']} moves")
    if ilp.get("lowerBound") is not None and ilp["lowerBound"] > cli["moves"]:
        found.append(f"HiGHS's lower bound {ilp['lowerBound']} is above ovlpack-cli's packing with "
                     f"{cli['moves']} moves")
    if cli["moves"] == ilp["moves"]:
        if c == "proven" and ilp["base"] > cli["base"]:
            found.append(f"ovlpack-cli proves BASE {cli['base']} with {cli['moves']} moves, HiGHS "
                         f"found {ilp['base']}")
        if s == "optimal" and cli["base"] > ilp["base"]:
            found.append(f"HiGHS proves BASE {ilp['base']} with {ilp['moves']} moves, ovlpack-cli "
                         f"found {cli['base']}")
    return found


def run_case(case, folder, args):
    makefile, listing = case.write(folder, args.linker)
    cli = run_cli(args.cli, makefile, listing, args.time_limit)
    ilp = run_ilp(makefile, listing, args.time_limit, args.python)
    found = disagreements(cli, ilp)
    result = {"case": case, "cli": cli, "ilp": ilp}
    if args.long_limit:
        result["ilpLong"] = run_ilp(makefile, listing, args.long_limit, args.python)
        found += [d + f" (HiGHS at {args.long_limit:g} s)" for d in
                  disagreements(cli, result["ilpLong"])]
    if args.local_limit:
        result["local"] = run_script("local_search.py", makefile, listing, args.local_limit,
                                     args.python)
        local = result["local"]["moves"]
        if local is not None and cli["outcome"] == "impossible":
            found.append(f"ovlpack-cli says no packing exists, the local search found one with "
                         f"{local} moves")
        if local is not None and cli["lowerBound"] is not None and cli["lowerBound"] > local:
            found.append(f"ovlpack-cli's lower bound {cli['lowerBound']} is above the local "
                         f"search's packing with {local} moves")
        if local is not None and cli["outcome"] == "proven" and cli["moves"] > local:
            found.append(f"ovlpack-cli proves {cli['moves']} moves, the local search found "
                         f"{local}")
    result["disagreements"] = found
    return result


def percentile(values, fraction):
    """The nearest-rank percentile."""
    ordered = sorted(values)
    rank = max(1, -(-int(round(fraction * 1000)) * len(ordered) // 1000))
    return ordered[min(rank, len(ordered)) - 1]


def cli_hit_limit(result):
    return result["cli"]["outcome"] in ("found", "none")


def ilp_hit_limit(result):
    return result["ilp"]["status"] in ("feasible", "timelimit")


def settled_by_ilp(result, limit):
    return result["ilp"]["status"] in ("optimal", "infeasible") and \
        result["ilp"].get("seconds", 0) <= limit


def others(result):
    """The answers beside ovlpack-cli's that a case has: HiGHS at the limit, HiGHS at the long
    limit, the local search."""
    return [result[key] for key in ("ilp", "ilpLong", "local") if key in result]


def best_known(result):
    """The fewest moves of any packing that a method found; None when none found one."""
    moves = [a.get("moves") for a in [result["cli"]] + others(result)]
    moves = [m for m in moves if m is not None]
    return min(moves) if moves else None


def above_best_known(result):
    """How many moves the search's packing makes above the best that any method found; None
    when the search has no packing."""
    if result["cli"]["moves"] is None:
        return None
    return result["cli"]["moves"] - best_known(result)


def packings_line(results, limit, long_limit):
    """Packings found by each method, and the cases where ovlpack-cli has none and another has."""
    def count(key):
        return sum(1 for r in results if key in r and r[key].get("moves") is not None)
    parts = [f"ovlpack-cli {sum(1 for r in results if r['cli']['moves'] is not None)}",
             f"HiGHS at {limit:g} s {count('ilp')}"]
    if any("ilpLong" in r for r in results):
        parts.append(f"HiGHS at {long_limit:g} s {count('ilpLong')}")
    if any("local" in r for r in results):
        parts.append(f"local search {count('local')}")
    anyone = sum(1 for r in results if best_known(r) is not None)
    missed = sum(1 for r in results if r["cli"]["moves"] is None and best_known(r) is not None)
    return (f"  packings found: {', '.join(parts)}; by any {anyone}; none by ovlpack-cli where "
            f"another has one: {missed}")


def quality_line(results, long_limit):
    """ovlpack-cli's packings against the best known, and against HiGHS at the long limit."""
    above = [d for d in map(above_best_known, results) if d is not None]
    line = (f"  moves against the best known: at it {sum(1 for d in above if d == 0)}, within "
            f"one {sum(1 for d in above if d <= 1)} of {len(above)}")
    if any("ilpLong" in r for r in results):
        worse = sum(1 for r in results if r.get("ilpLong", {}).get("moves") is not None and
                    (r["cli"]["moves"] is None or r["cli"]["moves"] > r["ilpLong"]["moves"]))
        line += f"; worse than HiGHS at {long_limit:g} s: {worse}"
    return line


def gap_line(results):
    """The gap N - L of ovlpack-cli's unproven packings, and its bound where it has none."""
    gaps = [r["cli"]["moves"] - r["cli"]["lowerBound"] for r in results
            if r["cli"]["outcome"] == "found" and r["cli"]["lowerBound"] is not None]
    none = sum(1 for r in results if r["cli"]["outcome"] == "none")
    if not gaps:
        return f"  gap N - L: no unproven packing; no packing in time: {none}"
    return (f"  gap N - L of {len(gaps)} unproven packings: median {statistics.median(gaps):g}, "
            f"p90 {percentile(gaps, 0.9)}, max {max(gaps)}; no packing in time: {none}")


def proofs_line(results, limit):
    """Where HiGHS settles a case within the limit, how often ovlpack-cli does too."""
    settled = [r for r in results if settled_by_ilp(r, limit)]
    both = sum(1 for r in settled if r["cli"]["outcome"] in ("proven", "impossible"))
    return (f"  proofs where HiGHS settles within {limit:g} s: ovlpack-cli settles {both} of "
            f"{len(settled)}")


def table(title, results, start_seconds, limit=2.0, margin=0.05, long_limit=0):
    """The per-set table: median, p90, max time of both; limit hits; moves above the best
    known; how often the search is slower than HiGHS on what HiGHS settles; disagreements."""
    n = len(results)
    rows = [
        ("ovlpack-cli search", [r["cli"]["seconds"] for r in results], sum(map(cli_hit_limit, results))),
        ("ovlpack-cli process", [r["cli"]["wall"] for r in results], None),
        ("HiGHS (ILP)", [r["ilp"].get("seconds", 0) for r in results], sum(map(ilp_hit_limit, results))),
    ]
    lines = [f"{title}: {n} cases", f"  {'seconds':20} {'median':>8} {'p90':>8} {'max':>8}  limit hit"]
    for name, times, hits in rows:
        hit = "" if hits is None else f"{hits:4d} ({100 * hits / n:.1f}%)"
        lines.append(f"  {name:20} {statistics.median(times):8.3f} {percentile(times, 0.9):8.3f} "
                     f"{max(times):8.3f}  {hit}")
    slower = sum(1 for r in results
                 if r["cli"]["wall"] > r["ilp"].get("seconds", 0) + start_seconds)
    search = rows[0][1]
    highs = rows[2][1]
    # The search reports whole milliseconds: below one, a ratio counts it as one.
    ratio = [max(h, 1e-3) / max(c, 1e-3) for c, h in
             ((statistics.median(search), statistics.median(highs)),
              (percentile(search, 0.9), percentile(highs, 0.9)))]
    lines.append(f"  HiGHS time / search time: {ratio[0]:.1f}x at the median, {ratio[1]:.1f}x at "
                 f"p90; ovlpack-cli slower than HiGHS by more than the process start: {slower}")
    above = [d for d in map(above_best_known, results) if d is not None]
    worse = [d for d in above if d > 0]
    lines.append(f"  moves above the best known: {len(worse)} of {len(above)} packings"
                 f"{f', by {sum(worse)} in all, at most {max(worse)}' if worse else ''}; "
                 f"no packing where HiGHS has one: "
                 f"{sum(1 for r in results if r['cli']['moves'] is None and r['ilp'].get('moves') is not None)}")
    lines.append(packings_line(results, limit, long_limit))
    lines.append(quality_line(results, long_limit))
    lines.append(gap_line(results))
    lines.append(proofs_line(results, limit))
    settled = [r for r in results if settled_by_ilp(r, limit)]
    late = [r for r in settled if r["cli"]["wall"] - start_seconds > r["ilp"]["seconds"] + margin]
    late_wall = [r for r in settled if r["cli"]["wall"] > r["ilp"]["seconds"] + margin]
    lines.append(f"  of {len(settled)} settled by HiGHS within {limit:g} s, ovlpack-cli slower by "
                 f"more than {margin * 1000:.0f} ms: {len(late)} (process start taken off), "
                 f"{len(late_wall)} (whole process)")
    lines.append(f"  disagreements: {sum(1 for r in results if r['disagreements'])}")
    return "\n".join(lines)


def describe(result):
    cli, ilp = result["cli"], result["ilp"]
    c = f"{cli['outcome']}"
    if cli["moves"] is not None:
        c += f" {cli['moves']} moves, BASE {cli['base']}"
    if cli["lowerBound"] is not None and cli["outcome"] != "proven":
        c += f", bound {cli['lowerBound']}"
    c += f", {cli['seconds']:.3f} s"
    h = ilp["status"]
    if ilp.get("moves") is not None:
        h += f" {ilp['moves']} moves, BASE {ilp['base']}"
    h += f", {ilp.get('seconds', 0):.3f} s"
    text = f"ovlpack-cli {c} | HiGHS {h}"
    if "ilpLong" in result:
        text += f" | HiGHS long {result['ilpLong']['status']} {result['ilpLong'].get('moves')}"
    if "local" in result:
        text += f" | local search {result['local'].get('moves')}"
    return text


def save_hardest(results, folder, count):
    """The `count` cases hardest for ovlpack-cli (limit hits first, then its time), with what
    HiGHS found, into `folder`."""
    os.makedirs(folder, exist_ok=True)
    ranked = sorted(results, key=lambda r: (cli_hit_limit(r), r["cli"]["seconds"]), reverse=True)
    notes = []
    for r in ranked[:count]:
        r["case"].write(folder)
        notes.append(f"{r['case'].name}: {r['case'].note}\n  {describe(r)}")
    with open(os.path.join(folder, "hardest.txt"), "a") as f:
        f.write("\n".join(notes) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cases", type=int, default=300, help="generated cases (default 300)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--time-limit", type=float, default=2.0, metavar="SECONDS")
    parser.add_argument("--long-limit", type=float, default=0, metavar="SECONDS",
                        help="also run HiGHS with this limit (such as 300) for the packings it "
                             "finds given time; 0 (the default) leaves it out")
    parser.add_argument("--local-limit", type=float, default=None, metavar="SECONDS",
                        help="the limit of the plain local search (bench/local_search.py); "
                             "default the time limit, 0 leaves it out")
    parser.add_argument("--cli", default=default_cli())
    parser.add_argument("--jobs", type=int, default=4, help=f"cases at once (at most {MAX_JOBS})")
    parser.add_argument("--corpus", default=casegen.default_corpus(),
                        help="folder of real kernel Makefiles (skipped when absent)")
    parser.add_argument("--sets", default="generated,shapes",
                        help="case sets to run, comma separated: generated, shapes, shaped "
                             "(bench/shapes.py, one table per shape)")
    parser.add_argument("--shaped-cases", type=int, default=50,
                        help="cases per shape of the shaped set (default 50)")
    parser.add_argument("--shaped-seed", type=int, default=1)
    parser.add_argument("--linker", action="store_true",
                        help="nm lines and a unix line in the listings: the base as the linker "
                             "builds it (for an ovlpack-cli that reads them)")
    parser.add_argument("--python", default=sys.executable,
                        help="the Python with scipy that runs the ILP (default: this one)")
    parser.add_argument("--keep", metavar="DIR", help="write the cases here and keep them")
    parser.add_argument("--save-hardest", metavar="DIR",
                        help="write the hardest generated cases here")
    parser.add_argument("--hardest", type=int, default=8)
    parser.add_argument("--json", metavar="FILE", help="every case's results as JSON lines")
    args = parser.parse_args()
    args.jobs = max(1, min(args.jobs, MAX_JOBS))
    if args.local_limit is None:
        args.local_limit = args.time_limit
    if not os.access(args.cli, os.X_OK):
        sys.exit(f"side_by_side: {args.cli} not found; build it first (make build)")
    if importlib.util.find_spec("scipy") is None:
        sys.exit("side_by_side: scipy missing; scripts/install-deps --bench installs python3-scipy")

    sets = []
    for name in args.sets.split(","):
        if name == "generated":
            if not os.path.isdir(args.corpus):
                print(f"side_by_side: no corpus at {args.corpus}; random Makefiles only")
            sets.append(("generated", casegen.generated_cases(args.cases, args.seed, args.corpus)))
        elif name == "shapes":
            sets.append(("shapes", casegen.shape_cases()))
        elif name == "shaped":
            made = shapes.shaped_cases(args.shaped_cases, args.shaped_seed)
            for shape in shapes.SHAPES:
                sets.append((f"shaped {shape}", [c for c in made if shapes.shape_of(c) == shape]))
        else:
            sys.exit(f"side_by_side: unknown case set {name!r}")

    start_seconds = process_start(args.cli)
    folder = args.keep or tempfile.mkdtemp(prefix="ovlpack-side-")
    os.makedirs(folder, exist_ok=True)
    print(f"ovlpack-cli: {args.cli}; time limit {args.time_limit} s for both; {args.jobs} jobs; "
          f"process start (ovlpack-cli --version) {start_seconds * 1000:.1f} ms")
    report_lines, failed = [], 0
    shaped_results = []
    json_out = open(args.json, "w") if args.json else None
    try:
        for title, cases in sets:
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                results = list(pool.map(lambda c: run_case(c, folder, args), cases))
            for r in results:
                if json_out:
                    json_out.write(json.dumps({"case": r["case"].name, "note": r["case"].note,
                                               **{k: v for k, v in r.items() if k != "case"}})
                                   + "\n")
                if r["disagreements"]:
                    failed += 1
                    print(f"DISAGREEMENT {r['case'].name} ({r['case'].note}): {describe(r)}")
                    for d in r["disagreements"]:
                        print(f"  !! {d}")
            hits = [r for r in results if cli_hit_limit(r)]
            if hits and title != "shapes":
                print(f"{title}: ovlpack-cli hit its limit on")
                for r in hits:
                    print(f"  {r['case'].name} ({r['case'].note}): {describe(r)}")
            if title == "shapes":
                for r in results:
                    print(f"  {r['case'].name}: {describe(r)}")
            if args.save_hardest and title == "generated":
                save_hardest(results, args.save_hardest, args.hardest)
            report_lines.append(table(title, results, start_seconds, args.time_limit,
                                      long_limit=args.long_limit))
            if title.startswith("shaped "):
                shaped_results += results
        if shaped_results:
            report_lines.append(table("shaped, all shapes", shaped_results, start_seconds,
                                      args.time_limit, long_limit=args.long_limit))
    finally:
        if json_out:
            json_out.close()
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print()
    print("\n\n".join(report_lines))
    if failed:
        print(f"\n{failed} case(s) where ovlpack-cli and HiGHS disagree: see DISAGREEMENT above")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
