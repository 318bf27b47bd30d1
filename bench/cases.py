#!/usr/bin/env python3
"""Seeded kernels for the side-by-side bench: over-full Makefiles with size listings.

Two kinds of case set:
- "generated": random Makefiles and the real ones of a corpus folder (read at run time, never
  copied), with random sizes that make the kernel over-full the way real kernels are: BASE
  over by a few hundred to a few thousand bytes, overlays near full, now and then impossible.
- "shapes": three fixed kinds of kernel that are hard for a search by structure: overlays used
  only at high numbers, all fifteen overlays nearly full, scb.o pinned high.

Every case is a Makefile, a `size *.o` listing and an enlargement; with `linker=True` the
listing also holds `nm -go *.o` lines, so that each file has a count of external text
symbols. `python3 bench/cases.py --out DIR` writes a case set for a look by hand.
"""

import argparse
import os
import random
from dataclasses import dataclass, field

BASE_MAX = 57344
OVERLAY_MAX = 8192
MAX_OVERLAY = 15
ENLARGEMENT = 4200


def size_overlays(sizes):
    """The overlay sizes as 2.11BSD's size prints them after "overlays: " (bin/size.c): the
    empty ones are skipped, and those before a used one come back as ",0" each."""
    out, skip = "", 0
    for i, size in enumerate(sizes):
        if not size:
            skip += 1
            continue
        out += ",0" * skip
        skip = 0
        if i > 0:
            out += ","
        out += str(size)
    return out


@dataclass
class Case:
    name: str
    # Groups in Makefile order: (name, [object file names]).
    groups: list
    sizes: dict  # object file name -> text size
    enlargement: int = ENLARGEMENT
    symbols: dict = field(default_factory=dict)  # object file name -> external text symbols
    # A real Makefile to write with its group section as it is; else one is made of `groups`.
    makefile_text: str = ""
    note: str = ""
    # What the linker adds to the base besides BASE, CONF and the thunks (vers.o, -lkern,
    # param.o); with it, a linker listing also holds the `unix` line of `size`.
    unix_constant: int = None

    def makefile(self):
        if self.makefile_text:
            return self.makefile_text
        lines = [f"# {self.name}: a kernel made by bench/cases.py", "", "H=\t../h", ""]
        for group, files in self.groups:
            lines += group_lines(group, files)
        lines += ["", "KERNOBJ=${CONF} ${BASE}", "", "all: unix"]
        return "\n".join(lines) + "\n"

    def size_listing(self, linker=False):
        rows = ["text\tdata\tbss\tdec\thex"]
        for name in sorted(self.sizes):
            text = self.sizes[name]
            data, bss = 2 * (len(name) % 7), 4 * (len(name) % 5)
            dec = text + data + bss
            rows.append(f"{text}\t{data}\t{bss}\t{dec}\t{dec:x}\t{name}")
        if linker:
            rows += self.unix_lines() + self.nm_lines()
        return "\n".join(rows) + "\n"

    def unix_lines(self):
        """The `unix` line of `size *.o unix` for the layout as it is, and its overlays line
        as 2.11BSD's size prints it (bin/size.c: an empty overlay before a used one as ",0")."""
        if self.unix_constant is None:
            return []
        groups = dict(self.groups)

        def text(name):
            return sum(self.sizes[f] for f in groups.get(name, []))

        thunks = sum(8 * self.symbols.get(f, 0) for g, files in self.groups if g.startswith("OV")
                     for f in files)
        base = -(-(text("CONF") + text("BASE") + self.unix_constant + thunks) // 64) * 64
        overlays = [-(-text(f"OV{k}") // 64) * 64 for k in range(1, MAX_OVERLAY + 1)]
        data, bss = 7778, 41206
        dec = base + data + bss
        rows = [f"{base}\t{data}\t{bss}\t{dec}\t{dec:x}\tunix\ttotal text: {base + sum(overlays)}"]
        if any(overlays):
            rows.append("\toverlays: " + size_overlays(overlays))
        return rows

    def nm_lines(self):
        """`nm -go *.o` lines: the external text symbols, with data and undefined ones beside."""
        rows = []
        for name in sorted(self.sizes):
            stem = name[:-2]
            for k in range(self.symbols.get(name, 0)):
                rows.append(f"{name}:{(k * 64) % 0o777777:06o} T _{stem}{k}")
            rows.append(f"{name}:{0o200:06o} D _{stem}_data")
            rows.append(f"{name}:       U _panic")
        return rows

    def write(self, folder, linker=False):
        """Writes NAME.mk and NAME.size into `folder`; gives their paths."""
        makefile = os.path.join(folder, self.name + ".mk")
        listing = os.path.join(folder, self.name + ".size")
        with open(makefile, "w") as f:
            f.write(self.makefile())
        with open(listing, "w") as f:
            f.write(self.size_listing(linker))
        return makefile, listing


def group_lines(group, files, per_line=6):
    if not files:
        return [f"{group}=\t"]
    chunks = [files[i:i + per_line] for i in range(0, len(files), per_line)]
    lines = []
    for k, chunk in enumerate(chunks):
        head = f"{group}=\t" if k == 0 else "\t"
        tail = " \\" if k < len(chunks) - 1 else ""
        lines.append(head + " ".join(chunk) + tail)
    return lines


def split_sum(rng, total, count, sigma=0.9):
    """`count` positive sizes that sum to `total`, spread like object files are (log-normal)."""
    if count == 0:
        return []
    weights = [rng.lognormvariate(0, sigma) for _ in range(count)]
    scale = total / sum(weights)
    sizes = [max(1, int(w * scale)) for w in weights]
    sizes[sizes.index(max(sizes))] += total - sum(sizes)
    return [max(1, s) for s in sizes]


def thunk_counts(rng, names):
    """Symbols per file like 2.11BSD's: median about 4, now and then 20 or 30."""
    return {n: min(33, int(rng.expovariate(1 / 4.5))) for n in names}


# -- the real Makefiles ----------------------------------------------------------------------

def corpus_makefiles(folder):
    """The Makefiles below `folder` (any depth), sorted; none when it is absent."""
    found = []
    if folder and os.path.isdir(folder):
        for root, _, files in os.walk(folder):
            for name in files:
                found.append(os.path.join(root, name))
    return sorted(found)


def read_groups(text):
    """The groups as bench/ilp_reference.py (and ovlpack) read them."""
    from ilp_reference import read_makefile
    kernel = read_makefile(text)
    groups = {g: [] for g in kernel.groups}
    for f in kernel.files:
        groups[f.group].append(f.name)
    return list(groups.items())


# -- sizes that make a kernel over-full -----------------------------------------------------

# How over-full a kernel is: BASE's excess over 57344 (bytes) and how full each overlay
# (a fraction of 8192), by regime. "tight" leaves little room anywhere, "spill" needs new
# overlays, "impossible" has more bytes than BASE and fifteen overlays can hold.
REGIMES = {
    "mild": ((200, 3000), (0.6, 1.0)),
    "tight": ((600, 4000), (0.93, 1.01)),
    "spill": ((4000, 20000), (0.85, 1.02)),
    "impossible": ((150000, 200000), (0.95, 1.0)),
}


def pick_regime(rng):
    return rng.choices(list(REGIMES), weights=(40, 35, 21, 4))[0]


def fill_sizes(rng, groups, enlargement, regime):
    """Sizes for every file of `groups` as `regime` says; CONF and NCONF as real ones are."""
    (over_lo, over_hi), (fill_lo, fill_hi) = REGIMES[regime]
    sizes = {}
    names = dict(groups)
    conf = names.get("CONF", [])
    for name, size in zip(conf, split_sum(rng, rng.randint(3000, 9000), len(conf), 0.6)):
        sizes[name] = size
    conf_sum = sum(sizes[n] for n in conf)
    for name in names.get("NCONF", []):
        sizes[name] = rng.randint(50, 900)
    base = names.get("BASE", [])
    base_target = max(len(base), BASE_MAX - conf_sum - enlargement + rng.randint(over_lo, over_hi))
    for name, size in zip(base, split_sum(rng, base_target, len(base))):
        sizes[name] = size
    for group, files in groups:
        if group.startswith("OV") and files:
            fill = rng.uniform(fill_lo, fill_hi)
            for name, size in zip(files, split_sum(rng, int(OVERLAY_MAX * fill), len(files))):
                sizes[name] = size
    # A few files of 0 bytes (an empty driver), as real kernels have.
    for name in list(sizes):
        if name != "scb.o" and rng.random() < 0.02:
            sizes[name] = 0
    return sizes


def random_groups(rng, regime):
    """A Makefile's groups of random shape: CONF (with scb.o), sometimes NCONF, BASE, OV1..OVk,
    sometimes a gap or an empty overlay line; tight kernels use most of the fifteen overlays."""
    counter = iter(range(10000))

    def names(count, stem):
        return [f"{stem}{next(counter)}.o" for _ in range(count)]

    conf = names(rng.randint(5, 14), "mch_") + ["conf.o", "ioconf.o"]
    # Now and then scb.o sits in BASE or an overlay, where it is pinned.
    scb_place = rng.choices(("CONF", "BASE", "OV"), weights=(90, 4, 6))[0]
    groups = [("CONF", (["scb.o"] if scb_place == "CONF" else []) + conf)]
    if rng.random() < 0.3:
        groups.append(("NCONF", names(rng.randint(3, 7), "net_")))
    groups.append(("BASE", (["scb.o"] if scb_place == "BASE" else []) + names(rng.randint(15, 60), "kern_")))
    count = rng.randint(11, 15) if regime in ("tight", "impossible") else rng.randint(1, 14)
    if rng.random() < 0.12:
        # Numbers left over from an older layout: a few overlays, some of them high.
        numbers = sorted(rng.sample(range(1, MAX_OVERLAY + 1), rng.randint(1, 4)))
    else:
        numbers = [k for k in range(1, count + 1) if rng.random() >= 0.05]
    most = 10 if regime == "tight" else 8
    for k in numbers:
        files = names(rng.randint(1, most), "ov_") if rng.random() > 0.04 else []
        groups.append((f"OV{k}", files))
    if scb_place == "OV":
        overlays = [g for g in groups if g[0].startswith("OV")]
        if overlays:
            rng.choice(overlays)[1].append("scb.o")
        else:
            groups[0][1].insert(0, "scb.o")
    return groups


def generated_cases(count, seed, corpus=None):
    """`count` cases from `seed`: each case i has its own generator seeded by (seed, i), so a
    case is made again from its seed and index alone."""
    makefiles = corpus_makefiles(corpus)
    texts = {}
    for path in makefiles:
        with open(path, encoding="latin-1") as f:
            texts[path] = f.read()
    cases = []
    for i in range(count):
        rng = random.Random(f"{seed}:{i}")
        regime = pick_regime(rng)
        if texts and rng.random() < 0.4:
            path = rng.choice(makefiles)
            groups = read_groups(texts[path])
            text = texts[path]
            origin = os.path.basename(path)
        else:
            groups = random_groups(rng, regime)
            text = ""
            origin = "random"
        sizes = fill_sizes(rng, groups, ENLARGEMENT, regime)
        symbols = thunk_counts(rng, sizes)
        # Its own generator, so that the cases stay what they were without a unix line.
        constant = random.Random(f"{seed}:{i}:unix").randint(2500, 4500)
        cases.append(Case(f"gen-{seed}-{i:04d}", groups, sizes, ENLARGEMENT, symbols, text,
                          f"seed {seed} index {i} ({origin}, {regime})", constant))
    return cases


# -- the three shapes ------------------------------------------------------------------------

def high_overlays_shape(seed=3):
    """Only OV13 and OV14 used, OV1..OV12 empty, BASE over-full: 23 movable files. Twelve
    overlays must be filled (from BASE or by moving the high ones down) before anything is
    valid, and a bound that counts only the overlays in use sees none of that at the root."""
    rng = random.Random(f"high:{seed}")
    base = [f"kern_{k}.o" for k in range(11)]
    ov13 = [f"ova_{k}.o" for k in range(6)]
    ov14 = [f"ovb_{k}.o" for k in range(6)]
    groups = [("CONF", ["scb.o", "mch_start.o", "conf.o"]), ("BASE", base),
              ("OV13", ov13), ("OV14", ov14)]
    sizes = {"scb.o": 600, "mch_start.o": 1900, "conf.o": 700}
    conf = sum(sizes.values())
    for name, size in zip(base, split_sum(rng, BASE_MAX - conf - ENLARGEMENT + 2500, 11, 0.5)):
        sizes[name] = size
    for name, size in zip(ov13 + ov14, split_sum(rng, 15800, 12, 0.4)):
        sizes[name] = size
    return Case(f"shape-high-overlays-{seed}", groups, sizes, ENLARGEMENT,
                thunk_counts(rng, sizes), note="OV13/OV14 only, BASE over-full, 23 files")


def all_full_shape(seed=2):
    """All fifteen overlays nearly full (100 to 250 bytes free each) and BASE over by about
    1200 bytes: the bytes BASE must give fit only into the overlays' small remainders, or
    after swaps between overlays."""
    rng = random.Random(f"full:{seed}")
    groups = [("CONF", ["scb.o", "mch_start.o", "mch_trap.o", "conf.o"])]
    sizes = {"scb.o": 620, "mch_start.o": 2300, "mch_trap.o": 1400, "conf.o": 96}
    conf = sum(sizes.values())
    base = [f"kern_{k}.o" for k in range(25)]
    groups.append(("BASE", base))
    for name, size in zip(base, split_sum(rng, BASE_MAX - conf - ENLARGEMENT + 1200, 25)):
        sizes[name] = size
    for k in range(1, MAX_OVERLAY + 1):
        files = [f"ov{k}_{j}.o" for j in range(rng.randint(2, 4))]
        groups.append((f"OV{k}", files))
        for name, size in zip(files, split_sum(rng, OVERLAY_MAX - rng.randint(100, 250), len(files))):
            sizes[name] = size
    return Case(f"shape-all-full-{seed}", groups, sizes, ENLARGEMENT, thunk_counts(rng, sizes),
                note="15 overlays nearly full, BASE over by about 1200")


def pinned_high_shape(seed=2):
    """scb.o pinned in OV12, so OV1..OV11 must all hold a file, and 12 files that may move:
    two too big for any overlay and ten small ones. Ten cannot fill eleven overlays, so no
    packing exists, which counting shows at once and trying every placement shows late."""
    rng = random.Random(f"pinned:{seed}")
    movable = [f"kern_{k}.o" for k in range(12)]
    base, overlays = movable[:8], movable[8:]
    groups = [("CONF", ["conf.o"]), ("BASE", base)]
    groups += [(f"OV{k + 1}", [name]) for k, name in enumerate(overlays)]
    groups.append(("OV12", ["scb.o"]))
    sizes = {"conf.o": 1500, "scb.o": 640}
    for k, name in enumerate(movable):
        sizes[name] = 20000 if k < 2 else rng.randint(100, 3000)
    return Case(f"shape-pinned-high-{seed}", groups, sizes, ENLARGEMENT, thunk_counts(rng, sizes),
                note="scb.o pinned in OV12, 13 files")


SHAPES = (high_overlays_shape, all_full_shape, pinned_high_shape)


def shape_cases(seed=None):
    """The three shapes, each from its own default seed unless `seed` is given."""
    return [shape() if seed is None else shape(seed) for shape in SHAPES]


def default_corpus():
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                        "corpus")


def main():
    parser = argparse.ArgumentParser(description="Writes a case set as Makefiles and listings.")
    parser.add_argument("--out", required=True, help="folder to write into")
    parser.add_argument("--set", choices=("generated", "shapes"), default="generated")
    parser.add_argument("--cases", type=int, default=20)
    parser.add_argument("--seed", type=int, help="default: 1 for generated cases, each shape's own")
    parser.add_argument("--corpus", default=default_corpus())
    parser.add_argument("--linker", action="store_true", help="add nm lines to the listings")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cases = (generated_cases(args.cases, args.seed or 1, args.corpus) if args.set == "generated"
             else shape_cases(args.seed))
    for case in cases:
        makefile, listing = case.write(args.out, args.linker)
        print(makefile, listing, case.note)


if __name__ == "__main__":
    main()
