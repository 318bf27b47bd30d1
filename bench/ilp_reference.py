#!/usr/bin/env python3
"""The fewest-moves packing as an integer linear program, solved with HiGHS.

A second, independent answer to the problem that `ovlpack-cli --fewest-moves` solves (the
comment at the top of src/kernelmake/FewestMoves.h states it), for the side-by-side bench
only: the programs never use it.

Reads what ovlpack-cli reads (a kernel Makefile and a `size *.o` listing, an enlargement).
When the listing also holds `nm -go *.o` lines (or `nm -g`), the base is modelled as the linker
builds it: 8 bytes of thunk for every external text symbol (nm type T) of a file in OV1..OV15,
with K = enlargement - thunks of the layout as read; a `unix` line of `size` (R, "total text:")
gives K = R - (CONF + BASE text) - thunks as read instead. Prints one
JSON line: status (optimal, infeasible, feasible: a packing but time ran out, timelimit: time
ran out before any packing), moves, base (rounded), seconds.

Model, for the movable files i and the groups g (0 is BASE, n is OVn):
  x[i,g] binary, sum_g x[i,g] = 1              every file goes somewhere
  u[n] binary for n = 1..15                    OVn holds a file of positive size
  49153 <= B <= 57344                          B = fixed base + sum_i (s_i x[i,0] + 8 g_i x[i,n>0])
  fixed[n] + sum_i s_i x[i,n] <= 8192
  x[i,n] <= u[n] <= fixed-used[n] + sum_i x[i,n], u[n+1] <= u[n]
Rounding to 64 changes none of the limit tests (49152, 57344 and 8192 are multiples of 64), so
the constraints take the sums as they are. The objectives are solved one after the other: the
fewest moves, then, with the moves fixed, the largest B.
"""

import argparse
import json
import math
import re
import sys
import time
from dataclasses import dataclass, field

import numpy as np
from scipy.optimize import Bounds, LinearConstraint, milp
from scipy.sparse import coo_matrix

BASE_MIN = 49152  # BASE must be above this
BASE_MAX = 57344
OVERLAY_MAX = 8192
MAX_OVERLAY = 15
GROUPS = MAX_OVERLAY + 1
THUNK_BYTES = 8


class InputError(Exception):
    pass


def round64(value):
    return (value + 63) // 64 * 64


def overlay_number(name):
    """n for OV1..OV15, else 0 (OV01, OV16 and the like are no overlays)."""
    m = re.fullmatch(r"OV([1-9][0-9]?)", name)
    return int(m.group(1)) if m and int(m.group(1)) <= MAX_OVERLAY else 0


@dataclass
class ObjectFile:
    name: str
    group: str
    size: int = 0
    thunks: int = 0  # external text symbols (nm type T)


@dataclass
class Kernel:
    groups: list = field(default_factory=list)  # group names in order of the Makefile
    files: list = field(default_factory=list)  # ObjectFile in reading order


def read_makefile(text):
    """The groups and object files as ovlpack's reader takes them: the section starts at the
    first line containing "CONF=" and ends before the first line containing "KERNOBJ="; a line
    with a word after "=" opens a group, other lines continue the last one; comment lines
    (starting with '#') and empty lines are skipped; words containing ".o" are object files."""
    kernel = Kernel()
    in_groups = False
    for number, line in enumerate(text.splitlines(), 1):
        line = line.rstrip("\r")
        if not in_groups:
            if "CONF=" not in line:
                continue
            in_groups = True
        if not line or line.startswith("#"):
            continue
        if "KERNOBJ=" in line:
            break
        words = [w for w in line.split("=") if w]
        if len(words) >= 2:
            name = words[0].strip(" \t")
            kernel.groups.append(name)
            objects = words[1]
        else:
            if not kernel.groups:
                raise InputError(f"Makefile line {number}: no group before it")
            objects = line
        for word in re.split(r"[\t \\]+", objects):
            if ".o" in word:
                kernel.files.append(ObjectFile(word, kernel.groups[-1]))
    return kernel


def parse_integer(word):
    """A size as ovlpack reads it: decimal, or hexadecimal with $, x or 0x."""
    m = re.fullmatch(r"([+-]?)(?:(?:\$|0[xX]|[xX])([0-9a-fA-F]+)|([0-9]+))", word)
    if not m:
        raise InputError(f'"{word}" is no number')
    value = int(m.group(2), 16) if m.group(2) else int(m.group(3))
    return -value if m.group(1) == "-" else value


def read_size_listing(kernel, text):
    """Sizes from `size *.o`: after the header (text data bss), a line whose sixth word names
    an object file gives its text in the first word; the last file of a name gets it. Gives
    the real base text R of a `unix` line (seventh and eighth words "total" and "text:", its
    name no object file of the Makefile), or None."""
    by_name = {f.name: f for f in kernel.files}
    lines = text.splitlines()
    start = next((i + 1 for i, l in enumerate(lines) if l.split()[:3] == ["text", "data", "bss"]),
                 len(lines))
    unix_text = None
    for line in lines[start:]:
        words = line.split()
        if len(words) >= 6 and words[5] in by_name:
            by_name[words[5]].size = parse_integer(words[0])
        elif len(words) >= 8 and words[6:8] == ["total", "text:"] and unix_text is None:
            unix_text = parse_integer(words[0])
    return unix_text


def read_nm_listing(kernel, text):
    """External text symbols per file from `nm -go` (file.o:value T name) or `nm -g` (a line
    `file.o:`, then its symbols); distinct names of type T count."""
    symbols = {}
    current = None
    for line in text.splitlines():
        line = line.rstrip("\r")
        m = re.match(r"^(\S+\.o):(.*)$", line)
        if m:
            current, rest = m.group(1), m.group(2)
            if not rest.strip():
                continue
        elif not line.strip():
            continue
        else:
            rest = line
        m = re.match(r"^(?:[0-7]{6}| {6}) (\S) (\S+)", rest)
        if current and m and m.group(1) == "T":
            symbols.setdefault(current, set()).add(m.group(2))
    by_name = {f.name: f for f in kernel.files}
    for name, names in symbols.items():
        if name in by_name:
            by_name[name].thunks = len(names)


@dataclass
class Problem:
    sizes: list
    thunks: list
    homes: list
    fixed: list  # per group: bytes that no packing changes (BASE: CONF, K and fixed thunks)
    fixed_used: list


def usable_unix_text(text, as_read):
    """Whether a `unix` line's base text can be of this link, as ovlpack-cli takes it: a 16-bit
    figure (size prints no more), a multiple of 64 (ld rounds the base to it) and at least CONF,
    BASE and the thunks as read. ovlpack-cli sets any other aside and uses the enlargement."""
    return 0 <= text <= 65535 and text % 64 == 0 and text >= as_read


def make_problem(kernel, enlargement, unix_text=None):
    """The movable files and the fixed parts. K, the part of the base that no layout changes,
    is the enlargement (or the real base R) less the layout's own thunks."""
    index = {}
    for name in kernel.groups:
        if name in index:
            raise InputError(f'Overlay "{name}" is defined twice')
        if name in ("CONF", "NCONF"):
            index[name] = -1
        elif name == "BASE":
            index[name] = 0
        elif overlay_number(name):
            index[name] = overlay_number(name)
        else:
            raise InputError(f'Overlay "{name}" cannot be packed with the fewest moves')
    if "BASE" not in index or "CONF" not in index:
        raise InputError("no group BASE or CONF")
    scb = [f for f in kernel.files if f.name == "scb.o"]
    if not scb:
        raise InputError('Object file "scb.o" not found')
    pinned = scb[-1]
    if any(f.size < 0 for f in kernel.files):
        raise InputError("negative text size")

    def thunk_bytes(f):
        return THUNK_BYTES * f.thunks if index[f.group] > 0 else 0

    conf = sum(f.size for f in kernel.files if f.group == "CONF")
    base_text = sum(f.size for f in kernel.files if f.group == "BASE")
    thunks_read = sum(thunk_bytes(f) for f in kernel.files)
    if unix_text is not None and not usable_unix_text(unix_text, conf + base_text + thunks_read):
        unix_text = None
    constant = (unix_text - conf - base_text if unix_text is not None else enlargement) \
        - thunks_read
    fixed = [0] * GROUPS
    fixed_used = [False] * GROUPS
    fixed[0] = conf + constant
    sizes, thunks, homes = [], [], []
    for f in kernel.files:
        group = index[f.group]
        if group < 0:
            continue
        if f is pinned or f.size == 0:
            fixed[group] += f.size
            fixed_used[group] = fixed_used[group] or f.size > 0
            fixed[0] += thunk_bytes(f)
        else:
            sizes.append(f.size)
            thunks.append(f.thunks)
            homes.append(group)
    return Problem(sizes, thunks, homes, fixed, fixed_used)


def layout_base(problem, groups):
    """The rounded base when movable file i is in groups[i]: the fixed part, the text of the
    files in BASE and 8 bytes per external text symbol of those in an overlay."""
    total = problem.fixed[0]
    for size, thunks, group in zip(problem.sizes, problem.thunks, groups):
        total += size if group == 0 else THUNK_BYTES * thunks
    return round64(total)


def solve(problem, time_limit):
    """Fewest moves, then the largest base, within `time_limit` seconds in all."""
    start = time.monotonic()
    n = len(problem.sizes)
    nx = n * GROUPS
    nv = nx + MAX_OVERLAY  # x[i,g] at i*GROUPS+g, then u[1..15]

    def x(i, g):
        return i * GROUPS + g

    def u(k):
        return nx + k - 1

    rows, cols, vals, lo, hi = [], [], [], [], []
    row = 0

    def add(entries, low, high):
        nonlocal row
        for col, val in entries:
            rows.append(row)
            cols.append(col)
            vals.append(val)
        lo.append(low)
        hi.append(high)
        row += 1

    for i in range(n):
        add([(x(i, g), 1) for g in range(GROUPS)], 1, 1)
    # B - fixed = sum_i s_i x[i,0] + 8 g_i (1 - x[i,0])
    thunk_all = sum(THUNK_BYTES * t for t in problem.thunks)
    base_row = [(x(i, 0), problem.sizes[i] - THUNK_BYTES * problem.thunks[i]) for i in range(n)]
    base_shift = problem.fixed[0] + thunk_all
    add(base_row, BASE_MIN + 1 - base_shift, BASE_MAX - base_shift)
    for k in range(1, GROUPS):
        add([(x(i, k), problem.sizes[i]) for i in range(n)], -np.inf,
            OVERLAY_MAX - problem.fixed[k])
        for i in range(n):
            add([(x(i, k), 1), (u(k), -1)], -np.inf, 0)
        add([(u(k), 1)] + [(x(i, k), -1) for i in range(n)], -np.inf,
            1 if problem.fixed_used[k] else 0)
        if k < MAX_OVERLAY:
            add([(u(k + 1), 1), (u(k), -1)], -np.inf, 0)
    lower = np.zeros(nv)
    upper = np.ones(nv)
    for k in range(1, GROUPS):
        if problem.fixed_used[k]:
            lower[u(k)] = 1
    a = coo_matrix((vals, (rows, cols)), shape=(row, nv)).tocsr()
    integrality = np.ones(nv)
    bounds = Bounds(lower, upper)

    # moves = n - sum_i x[i,home]: minimise -sum_i x[i,home]
    stay = np.zeros(nv)
    for i in range(n):
        stay[x(i, problem.homes[i])] = -1

    def remaining():
        return max(0.001, time_limit - (time.monotonic() - start))

    def run(objective, constraints):
        return milp(objective, integrality=integrality, bounds=bounds,
                    constraints=constraints,
                    options={"time_limit": remaining(), "mip_rel_gap": 0, "presolve": True})

    def base_of(xs):
        groups = [max(range(GROUPS), key=lambda g: xs[x(i, g)]) for i in range(n)]
        return layout_base(problem, groups)

    def moves_of(xs):
        return int(round(n + stay @ xs))

    result = {"status": "timelimit", "moves": None, "base": None, "movesProven": False,
              "lowerBound": None}
    first = run(stay, [LinearConstraint(a, lo, hi)])
    if first.mip_dual_bound is not None and np.isfinite(first.mip_dual_bound):
        result["lowerBound"] = max(0, math.ceil(n + first.mip_dual_bound - 1e-6))
    if first.status == 2:
        result["status"] = "infeasible"
    elif first.x is not None:
        xs = first.x
        moves = moves_of(xs)
        result.update(status="feasible", moves=moves, base=base_of(xs),
                      movesProven=first.status == 0)
        if first.status == 0 and result["base"] == BASE_MAX:
            result["status"] = "optimal"  # no BASE is larger
        elif first.status == 0:
            # The fewest moves are proven: keep them and lift BASE as far as it goes.
            fix = LinearConstraint(coo_matrix(stay), -np.inf, moves - n)
            grow = np.zeros(nv)
            for col, coef in base_row:
                grow[col] = -coef
            second = run(grow, [LinearConstraint(a, lo, hi), fix])
            if second.x is not None and moves_of(second.x) == moves:
                result["base"] = max(result["base"], base_of(second.x))
            if second.status == 0 or result["base"] == BASE_MAX:
                result["status"] = "optimal"
    elif first.status not in (1,):
        result["status"] = "error"
        result["message"] = first.message
    result["seconds"] = round(time.monotonic() - start, 4)
    result["files"] = n
    return result


def read_problem(makefile, size_listing, enlargement, nm=None, unix_text=None,
                 enlargement_model=False):
    """The problem of the files `makefile` and `size_listing` (with its nm lines and `unix`
    line unless `enlargement_model`), an nm listing `nm` besides, and a `unix_text` that
    replaces the listing's."""
    with open(makefile, encoding="latin-1") as f:
        kernel = read_makefile(f.read())
    with open(size_listing, encoding="latin-1") as f:
        listing = f.read()
    found = read_size_listing(kernel, listing)
    if enlargement_model:
        found = None
    else:
        read_nm_listing(kernel, listing)
    if nm:
        with open(nm, encoding="latin-1") as f:
            read_nm_listing(kernel, f.read())
    if unix_text is not None:
        found = unix_text
    return make_problem(kernel, enlargement, found)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("makefile")
    parser.add_argument("size_listing")
    parser.add_argument("-e", "--enlargement", type=int, default=4200,
                        help="bytes by which unix is larger than BASE+CONF (default 4200)")
    parser.add_argument("--nm", metavar="LISTING",
                        help="an `nm -go *.o` listing besides the nm lines of SIZE_LISTING")
    parser.add_argument("--unix-text", type=int, metavar="R",
                        help="the real base text of the layout as read, as a `unix` line of "
                             "`size` gives it; replaces the enlargement")
    parser.add_argument("--enlargement-model", action="store_true",
                        help="ignore the nm and unix lines of SIZE_LISTING: the base as "
                             "BASE + CONF + enlargement")
    parser.add_argument("--time-limit", type=float, default=60.0, metavar="SECONDS")
    args = parser.parse_args(argv)
    try:
        problem = read_problem(args.makefile, args.size_listing, args.enlargement, args.nm,
                               args.unix_text, args.enlargement_model)
    except (InputError, OSError) as error:
        print(json.dumps({"status": "error", "message": str(error)}))
        return 2
    print(json.dumps(solve(problem, args.time_limit)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
