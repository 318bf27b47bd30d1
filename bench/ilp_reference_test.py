#!/usr/bin/env python3
"""Checks of the ILP reference's readers and model on small kernels whose answers are known."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ilp_reference as ilp  # noqa: E402

# A kernel over by 100 bytes: moving a.o (300) out of BASE is the one fewest-moves packing.
MAKEFILE = """\
H=\t../h
CONF=\tscb.o conf.o
BASE=\ta.o b.o \\
\tc.o
# a comment in the group section
OV1=\td.o
KERNOBJ=${CONF} ${BASE}
OV2=\tnot.o
"""


def listing(sizes, extra=""):
    rows = ["text\tdata\tbss\tdec\thex"]
    rows += [f"{size}\t0\t0\t{size}\t{size:x}\t{name}" for name, size in sizes.items()]
    return "\n".join(rows) + "\n" + extra


def kernel(sizes, extra=""):
    k = ilp.read_makefile(MAKEFILE)
    unix_text = ilp.read_size_listing(k, listing(sizes, extra))
    ilp.read_nm_listing(k, extra)
    return k, unix_text


class ReaderTest(unittest.TestCase):
    def test_groups_stop_at_kernobj_and_skip_comments(self):
        k = ilp.read_makefile(MAKEFILE)
        self.assertEqual(k.groups, ["CONF", "BASE", "OV1"])
        self.assertEqual([f.name for f in k.files], ["scb.o", "conf.o", "a.o", "b.o", "c.o", "d.o"])

    def test_nm_counts_distinct_external_text_symbols(self):
        nm = ("a.o:000000 T _f\na.o:000010 T _g\na.o:000010 T _g\na.o:000020 t _h\n"
              "a.o:000030 D _d\na.o:       U _u\n\nb.o:\n000000 T _x\n000004 B _y\n")
        k, _ = kernel({"a.o": 1}, nm)
        self.assertEqual({f.name: f.thunks for f in k.files if f.thunks}, {"a.o": 2, "b.o": 1})

    def test_unix_line_gives_the_real_base(self):
        line = "57280\t7778\t41206\t106264\t19f18\tunix\ttotal text: 119424\n\toverlays: 8192,0\n"
        _, unix_text = kernel({"a.o": 1}, line)
        self.assertEqual(unix_text, 57280)


class ModelTest(unittest.TestCase):
    def problem(self, base_sizes, symbols=None, unix_text=None):
        sizes = {"scb.o": 100, "conf.o": 1000, "d.o": 7000, **base_sizes}
        k, _ = kernel(sizes)
        for f in k.files:
            f.thunks = (symbols or {}).get(f.name, 0)
        return ilp.make_problem(k, 4200, unix_text)

    def test_fewest_moves_then_largest_base(self):
        # CONF 1100 + 4200 + BASE 52144 is 100 over: moving a.o (300) or b.o (2000, into
        # the empty OV2) is one move each; a.o leaves BASE the larger, 57144 -> 57152.
        p = self.problem({"a.o": 300, "b.o": 2000, "c.o": 49844})
        result = ilp.solve(p, 30)
        self.assertEqual((result["status"], result["moves"], result["base"]),
                         ("optimal", 1, 57152))

    def test_infeasible_when_nothing_fits(self):
        # c.o fits no overlay and makes BASE too big alone.
        p = self.problem({"a.o": 8000, "b.o": 8000, "c.o": 52100})
        self.assertEqual(ilp.solve(p, 30)["status"], "infeasible")

    def test_published_case_counts_thunks_and_rounds_after_them(self):
        # size unix: 58304; kern_subr.o (820 bytes, 4 functions) and ufs_dsort.o (272, 1)
        # moved to OV2 give 57280, where the text alone says 58304 - 1092 = 57212 -> 57216.
        sizes = {"a.o": 820, "b.o": 272, "c.o": 58304 - 1000 - 100 - 1092 - 30}
        p = self.problem(sizes, {"a.o": 4, "b.o": 1}, unix_text=58304)
        homes = list(p.homes)
        self.assertEqual(ilp.layout_base(p, homes), 58304)
        moved = [2 if size in (820, 272) else home for size, home in zip(p.sizes, homes)]
        self.assertEqual(ilp.layout_base(p, moved), 57280)
        text_only = self.problem(sizes, unix_text=58304)
        self.assertEqual(ilp.layout_base(text_only, moved), 57216)

    def test_unix_line_that_cannot_be_of_the_link_gives_way_to_the_enlargement(self):
        # ovlpack-cli sets such a line aside: above 16 bits, not rounded to 64, or below the
        # base as read (CONF 1100 + BASE 50000).
        sizes = {"a.o": 300, "b.o": 2000, "c.o": 47700}
        plain = self.problem(sizes)
        with_enlargement = ilp.layout_base(plain, list(plain.homes))
        for text in (70016, 57300, 50944):
            with self.subTest(text=text):
                p = self.problem(sizes, unix_text=text)
                self.assertEqual(ilp.layout_base(p, list(p.homes)), with_enlargement)
        p = self.problem(sizes, unix_text=57280)
        self.assertEqual(ilp.layout_base(p, list(p.homes)), 57280)


if __name__ == "__main__":
    unittest.main()
