#!/usr/bin/env python3
"""The parking-jam generator's solver: lots it must clear, lots it must refuse, and the order it gives."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import gen_parking_jam as jam  # noqa: E402


def lot(cars, obstacles=(), blocked=(), size=(6, 6)):
    return {"size": size, "cars": list(cars), "obstacles": list(obstacles), "blocked": set(blocked)}


class Solver(unittest.TestCase):
    def test_cases(self):
        # (name, lot, the order expected as (car, direction) pairs by wave, or None when it cannot be cleared)
        cases = [
            ("one car, open edges", lot([(2, 2, "V", 1)]), [[(0, "up")]]),
            ("a car shut in waits for the one in its way",
             lot([(2, 2, "V", 1), (2, 4, "H", 1)], blocked=[("B", 2)]),
             [[(1, "right")], [(0, "up")]]),
            ("a barrier on one end sends it the other way", lot([(0, 0, "H", -1)], blocked=[("L", 0)]),
             [[(0, "right")]]),
            ("an obstacle is no way out", lot([(0, 3, "V", 1)], obstacles=[(0, 5)], blocked=[("B", 0)]), None),
            ("no car has a way out: a barrier, a car and an obstacle",
             lot([(0, 0, "H", 1), (2, 0, "V", 1)], blocked=[("L", 0), ("B", 2), ("T", 2), ("R", 0)],
                 obstacles=[(2, 2)]),
             None),
        ]
        for name, level, expected in cases:
            with self.subTest(name):
                solution = jam.solve(level)
                if expected is None:
                    self.assertIsNone(solution)
                    continue
                self.assertIsNotNone(solution)
                lookup = dict(solution["order"])
                self.assertEqual([[(car, lookup[car]) for car in wave] for wave in solution["waves"]], expected)
                self.assertEqual(len(solution["order"]), len(level["cars"]), "one swipe per car")

    def test_every_built_lot_can_be_cleared_in_one_swipe_per_car(self):
        for index in (0, 14, 29):
            with self.subTest(level=index + 1):
                level, solution = jam.design(index)
                self.assertEqual(len(level["cars"]), jam.PLAN[index][1])
                self.assertEqual(len(solution["order"]), len(level["cars"]))
                self.assertEqual(sorted(car for car, _ in solution["order"]), list(range(len(level["cars"]))))


if __name__ == "__main__":
    unittest.main()
