#!/usr/bin/env python3
"""A plain simulated annealing for the fewest-moves packing, for the side-by-side bench only.

A third answer beside ovlpack-cli's search and the ILP (bench/ilp_reference.py, whose readers
and model it shares): no bound and no proof, just packings. The cost of an assignment is what
it breaks, in bytes (BASE outside (49152, 57344], an overlay above 8192, and 256 for every
unused overlay below a used one), plus a charge per move; a step sends one file to another
group or exchanges two files of different groups. Rounds of cooling from every file at home
follow each other until the time limit, the first charging nothing for moves, the later ones
more and more. The lottery is seeded from the problem. Prints one JSON line: status (found or
none), moves, base (rounded), seconds (the whole run), first (when the first packing was found).
"""

import argparse
import json
import math
import random
import sys
import time

import ilp_reference as ilp

GAP_BYTES = 256
MOVE_BYTES = (0, 16, 32, 64)


def excess(group, total):
    if group:
        return max(total - ilp.OVERLAY_MAX, 0)
    return max(total - ilp.BASE_MAX, 0) + max(ilp.BASE_MIN + 1 - total, 0)


def gaps(count, fixed_used):
    used = [n for n in range(1, ilp.GROUPS) if count[n] or fixed_used[n]]
    return (used[-1] - len(used)) if used else 0


def anneal(problem, time_limit, steps_per_file=3000):
    start = time.monotonic()
    n = len(problem.sizes)
    sizes = problem.sizes
    thunks = [ilp.THUNK_BYTES * t for t in problem.thunks]
    homes = problem.homes
    rng = random.Random(hash((tuple(sizes), tuple(thunks), tuple(homes), tuple(problem.fixed))))
    best, first = None, None
    round_number = 0
    while n and time.monotonic() - start < time_limit:
        move_bytes = MOVE_BYTES[min(round_number, len(MOVE_BYTES) - 1)]
        round_number += 1
        group = list(homes)
        total = list(problem.fixed)
        count = [0] * ilp.GROUPS
        for i in range(n):
            total[group[i]] += sizes[i]
            if group[i]:
                total[0] += thunks[i]
            count[group[i]] += 1
        moves = 0
        broken = sum(excess(g, total[g]) for g in range(ilp.GROUPS)) + \
            GAP_BYTES * gaps(count, problem.fixed_used)
        steps = max(20000, steps_per_file * n)
        temperature, cooling = 400.0, (2.0 / 400.0) ** (1.0 / steps)
        for step in range(steps):
            if step % 2048 == 0 and time.monotonic() - start >= time_limit:
                break
            temperature *= cooling
            i = rng.randrange(n)
            if rng.random() < 0.5:
                pairs = [(i, rng.randrange(ilp.GROUPS))]
            else:
                j = rng.randrange(n)
                pairs = [(i, group[j]), (j, group[i])]
            if any(group[k] == to for k, to in pairs):
                continue
            changed = {}
            for k, to in pairs:
                for g, d in ((group[k], -sizes[k]), (to, sizes[k])):
                    changed[g] = changed.get(g, 0) + d
                    if g:
                        changed[0] = changed.get(0, 0) + (thunks[k] if d > 0 else -thunks[k])
            new_count = list(count)
            for k, to in pairs:
                new_count[group[k]] -= 1
                new_count[to] += 1
            change = sum(excess(g, total[g] + d) - excess(g, total[g]) for g, d in changed.items())
            change += GAP_BYTES * (gaps(new_count, problem.fixed_used) -
                                   gaps(count, problem.fixed_used))
            move_change = sum((to != homes[k]) - (group[k] != homes[k]) for k, to in pairs)
            cost = change + move_bytes * move_change
            if cost > 0 and rng.random() >= math.exp(-cost / temperature):
                continue
            for g, d in changed.items():
                total[g] += d
            for k, to in pairs:
                group[k] = to
            count, broken, moves = new_count, broken + change, moves + move_change
            if broken == 0 and (best is None or moves < best[0] or
                                (moves == best[0] and ilp.round64(total[0]) > best[1])):
                best = (moves, ilp.round64(total[0]))
                if first is None:
                    first = time.monotonic() - start
    seconds = time.monotonic() - start
    if best is None:
        return {"status": "none", "moves": None, "base": None, "seconds": seconds, "first": None}
    return {"status": "found", "moves": best[0], "base": best[1], "seconds": seconds,
            "first": first}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("makefile")
    parser.add_argument("size_listing")
    parser.add_argument("-e", "--enlargement", type=int, default=4200)
    parser.add_argument("--time-limit", type=float, default=60.0, metavar="SECONDS")
    args = parser.parse_args(argv)
    try:
        problem = ilp.read_problem(args.makefile, args.size_listing, args.enlargement)
    except (ilp.InputError, OSError) as error:
        print(json.dumps({"status": "error", "message": str(error)}))
        return 2
    print(json.dumps(anneal(problem, args.time_limit)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
