#!/usr/bin/env python3
"""The parking-jam puzzle toolkit and generator: what a swipe does, the solver, the lane-shutting slides,
lots that can become unwinnable, reading a written lot back, and the curve check."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import gen_parking_jam as jam  # noqa: E402
from toolkit import parking_lot as pl  # noqa: E402
from toolkit.output import render  # noqa: E402


def lot(cars, obstacles=(), blocked=(), size=(6, 6)):
    return {"size": size, "cars": list(cars), "obstacles": list(obstacles), "blocked": set(blocked)}


# Four cars round an empty cell on a 3 x 3 lot, each stopped one way by the next and the other way by a
# barrier: nothing can ever move out.
PINWHEEL = lot([(0, 0, "H", 1), (2, 0, "V", 1), (1, 2, "H", 1), (0, 1, "V", 1)],
               blocked=[("L", 0), ("B", 2), ("R", 2), ("T", 0)], size=(3, 3))


class Swipes(unittest.TestCase):
    def test_where_a_swipe_takes_a_car(self):
        # Row 0 of a 9-wide lot, its left end barred: cars at columns 1-2, 5-6 and 7-8.
        # Column 4: car 2 at rows 2-3, an obstacle at row 6, the bottom end open.
        level = lot([(1, 0, "H", 1), (5, 0, "H", 1), (4, 2, "V", 1), (7, 0, "H", 1)], obstacles=[(4, 6)],
                    blocked=[("L", 0)], size=(9, 9))
        cases = [
            ("slides up to the car ahead", 0, 1, 3),
            ("stops at the barrier in the last cells", 0, -1, 0),
            ("slides back to the car behind", 1, -1, 3),
            ("next to the car ahead, it does not move", 1, 1, 5),
            ("leaves over an open end", 3, 1, None),
            ("slides up to the obstacle", 2, 1, 4),
            ("leaves downwards", 2, -1, None),
        ]
        compiled = pl.Lot(level)
        occ = compiled.occupied(compiled.start)
        for name, car, step, expected in cases:
            with self.subTest(name):
                self.assertEqual(compiled.swipe(occ, car, compiled.start[car], step), expected)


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
                solution = pl.solve(level)
                if expected is None:
                    self.assertIsNone(solution)
                    continue
                self.assertIsNotNone(solution)
                lookup = dict(solution["order"])
                self.assertEqual([[(car, lookup[car]) for car in wave] for wave in solution["waves"]], expected)
                self.assertEqual(len(solution["order"]), len(level["cars"]), "one swipe per car")


class Measures(unittest.TestCase):
    def test_a_slide_into_a_lane_shuts_it_until_it_is_undone(self):
        # Car 0 (vertical, column 3) is free upwards; car 1 (row 3) slides left up to the cone at column 2,
        # into column 3, and stands in car 0's way until it backs off.
        level = lot([(3, 0, "V", 1), (4, 3, "H", 1)], obstacles=[(2, 3)], blocked=[("B", 3)])
        compiled = pl.Lot(level)
        self.assertEqual(pl.shutting_slides(compiled, compiled.start), [(1, 4, 3)])
        count, after_slide = pl.lane_shutting(compiled)
        self.assertEqual(count, 1)
        self.assertEqual(after_slide, 3, "the slide, then each car out once")

    def test_a_slide_that_blocks_nothing_does_not_count(self):
        level = lot([(3, 0, "V", 1), (4, 5, "H", 1)], blocked=[("L", 5)])
        compiled = pl.Lot(level)
        self.assertEqual(pl.shutting_slides(compiled, compiled.start), [])

    def test_a_lot_nothing_can_clear(self):
        compiled = pl.Lot(PINWHEEL)
        self.assertIs(pl.clearable(compiled, compiled.start, 100), False)
        found = pl.unwinnable_search(compiled)
        self.assertEqual(found["bad"], [], "the start itself")
        mean, stuck = pl.random_swiper(compiled, games=5, cap_per_car=10)
        self.assertEqual(stuck, 5)
        self.assertEqual(mean, 40)

    def test_a_lot_whose_every_state_can_be_cleared_is_searched_to_the_end(self):
        compiled = pl.Lot(lot([(0, 0, "H", 1), (3, 2, "V", 1)], blocked=[("L", 0)], size=(4, 4)))
        found = pl.unwinnable_search(compiled)
        self.assertIsNone(found["bad"])
        self.assertTrue(found["complete"])

    def test_the_random_swiper_is_seeded(self):
        compiled = pl.Lot(jam.design(9))
        self.assertEqual(pl.random_swiper(compiled, 50, seed=3), pl.random_swiper(compiled, 50, seed=3))


class WrittenLots(unittest.TestCase):
    def test_a_template_reads_back_as_the_lot_it_was_written_from(self):
        level = dict(lot([(0, 0, "H", -1), (8, 1, "V", 1), (3, 4, "H", 1), (5, 2, "V", -1)], obstacles=[(2, 2), (6, 4)],
                         blocked=[("L", 0), ("R", 3), ("B", 8), ("T", 1)], size=(9, 6)),
                     path="ThreeByTwo_Path", vehicles="Tractors", environment="House_Enviorment")
        written = json.loads(render(jam.level_template(0, level)))
        back = pl.read_lot(written)
        self.assertEqual(back["size"], (9, 6))
        self.assertEqual(back["cars"], level["cars"])
        self.assertEqual(back["obstacles"], sorted(level["obstacles"]))
        self.assertEqual(back["blocked"], level["blocked"])

    def test_a_slot_turned_across_the_axes_is_refused(self):
        level = dict(lot([(0, 0, "H", 1)]), path="TwoByTwo_Path", vehicles="Tractors", environment="House_Enviorment")
        written = json.loads(render(jam.level_template(0, level)))
        written["children"][-1]["children"][0]["transform"]["rotation"] = [0, 45, 0]
        with self.assertRaisesRegex(ValueError, "Slot1: turned 45 degrees"):
            pl.read_lot(written)


class Curve(unittest.TestCase):
    @staticmethod
    def rising(level):
        i = level - 1
        return {"vehicles": 10 + i, "free": 2, "chain": 2 + i // 2, "shutting": 0 if level < 11 else 1 + i // 5,
                "random_mean": 10.0 + 5 * i}

    def test_a_rising_curve_passes(self):
        self.assertEqual(jam.curve_faults([self.rising(n) for n in range(1, 31)]), [])

    def test_faults_name_the_level_and_why(self):
        cases = [
            ("a lot after level 3 with every vehicle free", [4], {"free": 13}, "level 4: every vehicle is free"),
            ("a level from 11 on with no lane-shutting slide", [12], {"shutting": 0}, "level 12: 0 lane-shutting"),
            ("a last level with a short chain", [30], {"chain": 9}, "level 30: a chain of 9 blockers"),
            ("a last level easier than an earlier one", [27], {"random_mean": 100.0}, "level 27: a random swiper"),
            ("a band whose random swipes fall", range(16, 21), {"random_mean": 50.0},
             "levels 16-20: the random swiper's mean falls"),
            ("a band whose chains fall", range(21, 26), {"chain": 7}, "levels 21-25: the chain of blockers falls"),
        ]
        for name, levels, change, fault in cases:
            with self.subTest(name):
                measures = [self.rising(n) for n in range(1, 31)]
                for level in levels:
                    measures[level - 1].update(change)
                faults = jam.curve_faults(measures)
                self.assertTrue(any(f.startswith(fault) for f in faults), faults)


class BuiltLots(unittest.TestCase):
    def test_every_built_lot_has_its_vehicles_and_can_be_cleared_in_one_swipe_per_car(self):
        for index in (0, 14, 29):
            with self.subTest(level=index + 1):
                level = jam.design(index)
                solution = pl.solve(level)
                self.assertEqual(len(level["cars"]), jam.PLAN[index][1])
                self.assertEqual(sorted(car for car, _ in solution["order"]), list(range(len(level["cars"]))))


if __name__ == "__main__":
    unittest.main()
