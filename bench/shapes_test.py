#!/usr/bin/env python3
"""Checks that the shaped cases come again from their seed, keep their shape and read back."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ilp_reference as ilp  # noqa: E402
import shapes  # noqa: E402


class ShapesTest(unittest.TestCase):
    def test_a_case_comes_again_from_its_seed(self):
        first = shapes.shaped_cases(3, 5)
        again = shapes.shaped_cases(3, 5)
        self.assertEqual([(c.groups, c.sizes, c.symbols) for c in first],
                         [(c.groups, c.sizes, c.symbols) for c in again])
        self.assertNotEqual(first[0].sizes, shapes.shaped_cases(1, 6)[0].sizes)

    def test_every_shape_has_its_cases_with_even_sizes(self):
        made = shapes.shaped_cases(20, 1)
        self.assertEqual(sorted({shapes.shape_of(c) for c in made}), sorted(shapes.SHAPES))
        for case in made:
            self.assertTrue(all(size > 0 and size % 2 == 0 for size in case.sizes.values()),
                            case.name)
            overlays = [g for g, _ in case.groups if g.startswith("OV")]
            self.assertLessEqual(len(overlays), shapes.MAX_OVERLAY, case.name)
        for case in made:
            if shapes.shape_of(case) == "nearly-full":
                for group, files in case.groups:
                    if group.startswith("OV"):
                        # 30 to 400 bytes free, and what rounding to even sizes leaves.
                        free = shapes.OVERLAY_MAX - sum(case.sizes[f] for f in files)
                        self.assertTrue(0 <= free <= 420, (case.name, group, free))

    def test_written_cases_read_back_with_their_groups_and_sizes(self):
        with tempfile.TemporaryDirectory() as folder:
            for case in shapes.shaped_cases(2, 3):
                makefile, listing = case.write(folder, linker=True)
                with open(makefile) as f:
                    kernel = ilp.read_makefile(f.read())
                with open(listing) as f:
                    ilp.read_size_listing(kernel, f.read())
                self.assertEqual([(g, [f.name for f in kernel.files if f.group == g])
                                  for g in kernel.groups], case.groups, case.name)
                for f in kernel.files:
                    self.assertEqual(f.size, case.sizes[f.name], f.name)


if __name__ == "__main__":
    unittest.main()
