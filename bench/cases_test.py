#!/usr/bin/env python3
"""Checks that the bench's cases are made again from their seed and read back as written."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases  # noqa: E402
import ilp_reference as ilp  # noqa: E402


class CasesTest(unittest.TestCase):
    def test_a_case_comes_again_from_its_seed_and_index(self):
        first = cases.generated_cases(5, 7, corpus=None)
        again = cases.generated_cases(5, 7, corpus=None)
        self.assertEqual([(c.groups, c.sizes) for c in first], [(c.groups, c.sizes) for c in again])
        self.assertNotEqual(first[0].sizes, cases.generated_cases(1, 8, corpus=None)[0].sizes)

    def test_written_cases_read_back_with_their_groups_sizes_and_symbols(self):
        with tempfile.TemporaryDirectory() as folder:
            for case in cases.generated_cases(20, 3, corpus=None) + cases.shape_cases():
                makefile, listing = case.write(folder, linker=True)
                with open(makefile) as f:
                    kernel = ilp.read_makefile(f.read())
                with open(listing) as f:
                    text = f.read()
                unix_text = ilp.read_size_listing(kernel, text)
                ilp.read_nm_listing(kernel, text)
                self.assertEqual([(g, [f.name for f in kernel.files if f.group == g])
                                  for g in kernel.groups], case.groups, case.name)
                for f in kernel.files:
                    self.assertEqual((f.size, f.thunks),
                                     (case.sizes[f.name], case.symbols.get(f.name, 0)), f.name)
                if case.unix_constant is not None:
                    # The layout as read comes out at the linker's own figure.
                    problem = ilp.make_problem(kernel, 4200, unix_text)
                    self.assertEqual(ilp.layout_base(problem, problem.homes), unix_text)

    def test_overlay_sizes_print_as_2_11bsd_size_prints_them(self):
        # bin/size.c skips an empty overlay and prints ",0" for it once a used one follows.
        for sizes, printed in (([5000, 0, 300, 0, 0], "5000,0,300"),
                               ([0, 8019, 0, 7000], ",0,8019,0,7000"),
                               ([0, 0, 64], ",0,0,64")):
            self.assertEqual(cases.size_overlays(sizes), printed)

    def test_a_missing_corpus_gives_random_makefiles_only(self):
        made = cases.generated_cases(10, 1, corpus="/nonexistent/corpus")
        self.assertTrue(all("(random," in c.note for c in made))


if __name__ == "__main__":
    unittest.main()
