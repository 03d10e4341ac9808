#!/usr/bin/env python3
"""The thirty parking-jam lots as shipped, read from their level templates: none can be made unwinnable,
and they grow harder band by band of five levels.

It searches every lot's states and plays a thousand random games on each, a few seconds in all: that is
the proof that no swipe shuts a lot for good, so it runs on the files the game loads."""

import json
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

import gen_parking_jam as jam  # noqa: E402
from toolkit import parking_lot as pl  # noqa: E402

LEVELS = ROOT / "content" / "resources" / "ParkingJam" / "Levels"


def shipped():
    return [pl.read_lot(json.loads((LEVELS / ("Level_%d.json" % n)).read_text())) for n in range(1, 31)]


class ShippedLots(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lots = shipped()
        cls.rows, cls.faults = jam.check_lots(cls.lots)
        cls.measures = [m for _, m, _ in cls.rows]

    def test_the_generator_refuses_none_of_them(self):
        self.assertEqual(self.faults, [])

    def test_no_swipe_makes_a_lot_unwinnable(self):
        for n, (_, m, found) in enumerate(self.rows, 1):
            with self.subTest(level=n):
                self.assertIsNone(found["bad"], "a state no order clears")
                self.assertEqual(m["random_stuck"], 0, "random games that never cleared the lot")

    def test_every_lot_can_be_cleared_in_one_swipe_a_vehicle(self):
        for n, lot in enumerate(self.lots, 1):
            with self.subTest(level=n):
                solution = pl.solve(lot)
                self.assertIsNotNone(solution)
                self.assertEqual(len(solution["order"]), len(lot["cars"]))

    def test_no_lot_after_level_3_has_every_vehicle_free(self):
        for n, m in enumerate(self.measures[3:], 4):
            with self.subTest(level=n):
                self.assertLess(m["free"], m["vehicles"])

    def test_from_level_11_a_careless_slide_shuts_a_lane(self):
        for n, m in enumerate(self.measures[10:], 11):
            with self.subTest(level=n):
                self.assertGreaterEqual(m["shutting"], 1)
                self.assertGreater(m["after_slide"], m["vehicles"], "the slide costs swipes")

    def test_the_last_levels_have_chains_of_ten_or_more(self):
        for n, m in enumerate(self.measures[25:], 26):
            with self.subTest(level=n):
                self.assertGreaterEqual(m["chain"], 10)

    def test_levels_26_to_30_are_the_hardest_for_a_random_swiper(self):
        earlier = max(m["random_mean"] for m in self.measures[:25])
        for n, m in enumerate(self.measures[25:], 26):
            with self.subTest(level=n):
                self.assertGreater(m["random_mean"], earlier)

    def test_no_measure_falls_from_one_band_to_the_next(self):
        for key in ("chain", "shutting", "random_mean"):
            means = [sum(m[key] for m in self.measures[b:b + 5]) / 5 for b in range(0, 30, 5)]
            for band in range(1, 6):
                with self.subTest(key, band=band + 1):
                    self.assertGreaterEqual(means[band], means[band - 1])
            with self.subTest(key, rises=True):
                self.assertGreater(means[-1], means[0])


if __name__ == "__main__":
    unittest.main()
