#!/usr/bin/env python3
"""The agreement checks of the side-by-side bench, on answers whose faults are known."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from side_by_side import above_best_known, disagreements, gap_line, packing_faults  # noqa: E402


def cli(outcome, moves=None, base=None, bound=None):
    return {"outcome": outcome, "moves": moves, "base": base, "lowerBound": bound, "faults": []}


def ilp(status, moves=None, base=None, proven=False, bound=None):
    return {"status": status, "moves": moves, "base": base, "movesProven": proven,
            "lowerBound": bound}


class DisagreementTest(unittest.TestCase):
    def test_table(self):
        table = [
            ("both proven alike", cli("proven", 3, 57344, 3), ilp("optimal", 3, 57344, True, 3), 0),
            ("proven BASE below HiGHS's", cli("proven", 3, 57280, 3),
             ilp("optimal", 3, 57344, True, 3), 1),
            ("proven moves above HiGHS's", cli("proven", 4, 57344, 4),
             ilp("optimal", 3, 57344, True, 3), 2),
            ("no packing said, one exists", cli("impossible"), ilp("feasible", 9, 57344, False, 7), 1),
            ("a packing where none exists", cli("found", 5, 57344, 2), ilp("infeasible"), 1),
            ("bound above a packing", cli("none", bound=8), ilp("feasible", 7, 57344, False, 5), 1),
            ("both out of time", cli("found", 9, 57344, 8), ilp("timelimit"), 0),
            ("both unproven", cli("found", 10, 57280, 8), ilp("feasible", 10, 57344, False, 9), 0),
            ("fewer moves than HiGHS proves", cli("found", 7, 57344, 6),
             ilp("optimal", 8, 57344, True, 8), 2),
            ("larger BASE than HiGHS proves", cli("found", 8, 57344, 6),
             ilp("optimal", 8, 57280, True, 8), 1),
            ("both refute", cli("impossible"), ilp("infeasible"), 0),
        ]
        for name, c, i, count in table:
            with self.subTest(name):
                self.assertEqual(len(disagreements(c, i)), count, disagreements(c, i))

    def test_packing_faults_from_the_report(self):
        def group(name, effective, size=1):
            return {"name": name, "effective": effective, "objects": [{"size": size}]}
        valid = {"groups": [group("CONF", 6000), group("BASE", 57344), group("OV1", 8192)]}
        self.assertEqual(packing_faults(valid), [])
        gap = {"groups": [group("BASE", 49216), group("OV1", 0, 0), group("OV2", 64)]}
        self.assertEqual(len(packing_faults(gap)), 1)
        over = {"groups": [group("BASE", 49152), group("OV1", 8256)]}
        self.assertEqual(len(packing_faults(over)), 2)


class BestKnownTest(unittest.TestCase):
    def test_the_best_of_every_method(self):
        table = [
            ("HiGHS better", {"cli": cli("found", 9, 57344, 6), "ilp": ilp("feasible", 8)}, 1),
            ("long HiGHS better", {"cli": cli("found", 9, 57344, 6), "ilp": ilp("timelimit"),
                                   "ilpLong": ilp("feasible", 7)}, 2),
            ("local search better", {"cli": cli("found", 9, 57344, 6), "ilp": ilp("timelimit"),
                                     "local": {"status": "found", "moves": 8}}, 1),
            ("ovlpack-cli best", {"cli": cli("found", 7, 57344, 6), "ilp": ilp("feasible", 9),
                                  "local": {"status": "none", "moves": None}}, 0),
            ("no packing", {"cli": cli("none", bound=6), "ilp": ilp("feasible", 9)}, None),
        ]
        for name, result, above in table:
            with self.subTest(name):
                self.assertEqual(above_best_known(result), above)

    def test_gap_of_unproven_packings_only(self):
        results = [{"cli": cli("found", 9, 57344, 6)}, {"cli": cli("found", 12, 57344, 11)},
                   {"cli": cli("proven", 5, 57344, 5)}, {"cli": cli("none", bound=4)}]
        self.assertIn("gap N - L of 2 unproven packings: median 2, p90 3, max 3; no packing in "
                      "time: 1", gap_line(results))


if __name__ == "__main__":
    unittest.main()
