#!/usr/bin/env python3
"""The plain local search of the side-by-side bench on kernels whose answers are known."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ilp_reference as ilp  # noqa: E402
import local_search  # noqa: E402


def problem(base_sizes, overlay_sizes, fixed_base):
    sizes = base_sizes + overlay_sizes
    homes = [0] * len(base_sizes) + [1] * len(overlay_sizes)
    return ilp.Problem(sizes, [1] * len(sizes), homes, [fixed_base] + [0] * (ilp.GROUPS - 1),
                       [False] * ilp.GROUPS)


class LocalSearchTest(unittest.TestCase):
    def test_finds_the_one_move(self):
        # BASE over by 100 (its thunks counted); a.o (300) fits into OV1's room alone.
        found = local_search.anneal(problem([300, 5000], [7000], 52000 + 8 + 100), 2.0)
        self.assertEqual(found["status"], "found")
        self.assertEqual(found["moves"], 1)

    def test_none_where_nothing_fits(self):
        # BASE over by 4000 and OV1 has 192 bytes free: nothing can pack.
        found = local_search.anneal(problem([3000, 3000], [8000], 55352 + 8 + 4000), 0.5)
        self.assertEqual(found["status"], "none")


if __name__ == "__main__":
    unittest.main()
