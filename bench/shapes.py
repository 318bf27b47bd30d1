#!/usr/bin/env python3
"""Seeded kernels in four shapes that are hard for a packing search by their sizes alone.

- near-equal: files of nearly one size (within a few per cent), BASE over-full. The
  fewest moves are found early; the best fill of BASE is a subset-sum question.
- nearly-full: fifteen overlays, each with 30 to 400 bytes free, BASE over by 300 to 4000 bytes,
  files of mixed sizes: what BASE gives fits only into the overlays' remainders or after
  exchanges between overlays.
- one-size: many files of exactly one size and a few others; with the count chosen near how
  many places BASE and the overlays have for them, so that some cases are impossible only by
  counting.
- large-and-tiny: a few large files (2000 to 8000 bytes) and many tiny ones (10 to 300 bytes).

Every size is even, as the PDP-11's text sizes are. Case i of shape S is made from
(seed, S, i) alone. `python3 bench/shapes.py --out DIR` writes a set for a look by hand.
"""

import argparse
import os
import random

from cases import BASE_MAX, ENLARGEMENT, MAX_OVERLAY, OVERLAY_MAX, Case, thunk_counts

CONF_FILES = ("scb.o", "mch_start.o", "mch_trap.o", "conf.o")


def even(value):
    return max(2, int(value) // 2 * 2)


def conf_part(rng):
    sizes = {"scb.o": 620, "mch_start.o": even(rng.randint(1800, 2600)),
             "mch_trap.o": even(rng.randint(900, 1600)), "conf.o": even(rng.randint(60, 400))}
    return [("CONF", list(CONF_FILES))], sizes


def base_room(sizes, enlargement):
    """What BASE's own files may hold for BASE to be at its limit."""
    return BASE_MAX - sum(sizes[f] for f in CONF_FILES) - enlargement


def deal(rng, names, sizes, groups, base_target):
    """Puts `names` (sizes given) into BASE until it holds `base_target` and the rest into
    OV1.. in order, each overlay up to a random fill; gives the groups."""
    base, overlays, current, load = [], [], [], 0
    taken = 0
    fill = OVERLAY_MAX * rng.uniform(0.8, 1.02)
    for name in names:
        if taken < base_target:
            base.append(name)
            taken += sizes[name]
            continue
        if current and load + sizes[name] > fill:
            overlays.append(current)
            current, load = [], 0
            fill = OVERLAY_MAX * rng.uniform(0.8, 1.02)
        current.append(name)
        load += sizes[name]
    if current:
        overlays.append(current)
    groups.append(("BASE", base))
    for k, files in enumerate(overlays[:MAX_OVERLAY]):
        groups.append((f"OV{k + 1}", files))
    for files in overlays[MAX_OVERLAY:]:  # more than fifteen: the rest into BASE
        base.extend(files)
    return groups


def near_equal(rng, index):
    groups, sizes = conf_part(rng)
    centre = rng.choice((400, 700, 1000, 1500, 2000, 2600))
    spread = rng.uniform(0.005, 0.05)
    over = rng.randint(200, 6000)
    # Enough for BASE and some overlays besides.
    count = (base_room(sizes, ENLARGEMENT) + over) // centre + rng.randint(4, 50)
    names = [f"eq_{k}.o" for k in range(count)]
    for name in names:
        sizes[name] = even(centre * rng.uniform(1 - spread, 1 + spread))
    rng.shuffle(names)
    groups = deal(rng, names, sizes, groups, base_room(sizes, ENLARGEMENT) + over)
    return groups, sizes, f"centre {centre}, spread {spread:.3f}, {count} files"


def lognormal_split(rng, total, count, sigma):
    weights = [rng.lognormvariate(0, sigma) for _ in range(count)]
    scale = total / sum(weights)
    return [even(w * scale) for w in weights]


def nearly_full(rng, index):
    groups, sizes = conf_part(rng)
    over = rng.randint(300, 4000)
    base_count = rng.randint(15, 45)
    base = [f"kern_{k}.o" for k in range(base_count)]
    for name, size in zip(base, lognormal_split(rng, base_room(sizes, ENLARGEMENT) + over,
                                                 base_count, 0.9)):
        sizes[name] = size
    groups.append(("BASE", base))
    for k in range(1, MAX_OVERLAY + 1):
        files = [f"ov{k}_{j}.o" for j in range(rng.randint(2, 7))]
        groups.append((f"OV{k}", files))
        free = rng.randint(30, 400)
        for name, size in zip(files, lognormal_split(rng, OVERLAY_MAX - free, len(files), 0.7)):
            sizes[name] = size
        while sum(sizes[f] for f in files) > OVERLAY_MAX - 2:
            sizes[files[0]] -= 2
    return groups, sizes, f"BASE over by {over}, {base_count} BASE files"


def one_size(rng, index):
    groups, sizes = conf_part(rng)
    size = even(rng.choice((500, 800, 1000, 1200, 1600, 2000)) * rng.uniform(0.97, 1.03))
    per_overlay = OVERLAY_MAX // size
    per_base = base_room(sizes, ENLARGEMENT) // size
    places = per_base + MAX_OVERLAY * per_overlay
    others = rng.randint(0, 6)
    # Around the number of places: some cases have a file or two more than there is room for.
    count = places - others - rng.randint(-2, 12)
    names = [f"same_{k}.o" for k in range(count)]
    for name in names:
        sizes[name] = size
    extra = [f"odd_{k}.o" for k in range(others)]
    for name in extra:
        sizes[name] = even(rng.uniform(0.2, 1.0) * size)
    allnames = names + extra
    rng.shuffle(allnames)
    groups = deal(rng, allnames, sizes, groups, base_room(sizes, ENLARGEMENT) + rng.randint(0, 3000))
    return groups, sizes, f"{count} files of {size}, {others} others, {places} places"


def large_and_tiny(rng, index):
    groups, sizes = conf_part(rng)
    large = [f"big_{k}.o" for k in range(rng.randint(3, 14))]
    for name in large:
        sizes[name] = even(rng.uniform(2000, 8000))
    over = rng.randint(200, 5000)
    # BASE over by `over`, and up to 60000 bytes for the overlays.
    wanted = base_room(sizes, ENLARGEMENT) + over + rng.randint(0, 60000)
    tiny = [f"tiny_{k}.o" for k in range(max(60, (wanted - sum(sizes[n] for n in large)) // 155))]
    for name in tiny:
        sizes[name] = even(rng.uniform(10, 300))
    names = large + tiny
    rng.shuffle(names)
    groups = deal(rng, names, sizes, groups, base_room(sizes, ENLARGEMENT) + over)
    return groups, sizes, f"{len(large)} large, {len(tiny)} tiny"


SHAPES = {"near-equal": near_equal, "nearly-full": nearly_full, "one-size": one_size,
          "large-and-tiny": large_and_tiny}


def shape_of(case):
    """The shape of a case that this file made, from its name."""
    return case.name.split("-", 1)[1].rsplit("-", 1)[0]


def shaped_cases(count, seed):
    """`count` cases of every shape."""
    cases = []
    for shape, make in SHAPES.items():
        for i in range(count):
            rng = random.Random(f"{seed}:{shape}:{i}")
            groups, sizes, note = make(rng, i)
            symbols = thunk_counts(rng, sizes)
            constant = rng.randint(2500, 4500)
            cases.append(Case(f"adv-{shape}-{i:04d}", groups, sizes, ENLARGEMENT, symbols, "",
                              f"seed {seed} {shape} {i}: {note}", constant))
    return cases


def main():
    parser = argparse.ArgumentParser(description="Writes the shaped cases as Makefiles and listings.")
    parser.add_argument("--out", required=True)
    parser.add_argument("--cases", type=int, default=10, help="per shape")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--linker", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for case in shaped_cases(args.cases, args.seed):
        makefile, listing = case.write(args.out, args.linker)
        print(makefile, listing, case.note)


if __name__ == "__main__":
    main()
