"""The parking jam's puzzle: the moves a swipe makes on a lot, the solver and the measures of a lot.

A lot is {"size": (w, h), "cars": [(col, row, axis, facing)], "obstacles": [(col, row)], "blocked": {end}}.
A car with axis "H" fills (col, row) and (col + 1, row), "V" fills (col, row) and (col, row + 1); facing +1
points right (H) or up (V). Lane ends a car cannot leave by (a barrier stands there) are ("L", row),
("R", row), ("B", col), ("T", col).

A swipe sends a car along its own axis until the next thing in its lane stops it, next to it (a slide), or
out over the edge when nothing is in the way and the end is open (it leaves). A car stopped by the barrier
on a blocked end stands in the last cells of its lane.

A state is a tuple of each car's place along its lane (its lowest cell's column for "H", row for "V"),
None once it has left. Cells are bits of one integer, bit row * w + col, so a car's lane ahead is a mask and
the first thing in it the lowest or highest set bit.
"""

import random
from collections import deque

GONE = None
CELL = 0.8  # a cell's width in world units


def cells_of(car):
    col, row, axis, _ = car
    return [(col, row), (col + 1, row)] if axis == "H" else [(col, row), (col, row + 1)]


def screen_direction(axis, step):
    if axis == "H":
        return "right" if step > 0 else "left"
    return "up" if step > 0 else "down"


def lane_of(w, h, car, blocked):
    """The cells of a car's lane as bits, lowest first, its place along it, and whether each end is open."""
    col, row, axis, _ = car
    if axis == "H":
        lane, place, hi, lo = [row * w + c for c in range(w)], col, ("R", row), ("L", row)
    else:
        lane, place, hi, lo = [r * w + col for r in range(h)], row, ("T", col), ("B", col)
    return lane, place, hi not in blocked, lo not in blocked


def car_masks(w, h, car, blocked):
    """A car where it stands, as masks: (its cells, its lane ahead upwards, that end open, its lane ahead
    downwards, that end open); "upwards" is right for "H", up for "V"."""
    lane, p, open_hi, open_lo = lane_of(w, h, car, blocked)
    bits = [1 << b for b in lane]
    return bits[p] | bits[p + 1], sum(bits[p + 2:]), open_hi, sum(bits[:p]), open_lo


def gets_out(masks, occ):
    _, hi, open_hi, lo, open_lo = masks
    return (open_hi and not occ & hi) or (open_lo and not occ & lo)


def wave_count(cars, fixed):
    """The rounds of taking out free cars that empty the lot, for cars as `car_masks`, or 0 when they
    do not empty it."""
    occ = fixed
    for masks in cars:
        occ |= masks[0]
    left, rounds = list(cars), 0
    while left:
        free = [masks for masks in left if gets_out(masks, occ)]
        if not free:
            return 0
        for masks in free:
            occ &= ~masks[0]
        left = [masks for masks in left if masks not in free]
        rounds += 1
    return rounds


class Lot:
    """A lot compiled to masks: what every swipe does from any state."""

    def __init__(self, level):
        w, h = level["size"]
        self.size = (w, h)
        self.fixed = 0
        for c, r in level["obstacles"]:
            self.fixed |= 1 << (r * w + c)
        self.axes, self.cells, self.ahead_hi, self.ahead_lo, self.bit_to_place = [], [], [], [], []
        self.open_hi, self.open_lo = [], []
        start = []
        for car in level["cars"]:
            lane, place, open_hi, open_lo = lane_of(w, h, car, level["blocked"])
            n = len(lane)
            bits = [1 << b for b in lane]
            self.axes.append(car[2])
            self.cells.append([bits[p] | bits[p + 1] for p in range(n - 1)])
            self.ahead_hi.append([sum(bits[p + 2:]) for p in range(n - 1)])
            self.ahead_lo.append([sum(bits[:p]) for p in range(n - 1)])
            self.bit_to_place.append({b: k for k, b in enumerate(lane)})
            self.open_hi.append(open_hi)
            self.open_lo.append(open_lo)
            start.append(place)
        self.start = tuple(start)
        self.lane_length = [len(c) + 1 for c in self.cells]

    def occupied(self, state):
        occ = self.fixed
        for i, p in enumerate(state):
            if p is not GONE:
                occ |= self.cells[i][p]
        return occ

    def swipe(self, occ, i, p, step):
        """Where car i at place p ends up after a swipe `step` (+1 right/up, -1 left/down): GONE when it
        leaves, p when it cannot move."""
        if step > 0:
            m = occ & self.ahead_hi[i][p]
            if not m:
                return GONE if self.open_hi[i] else self.lane_length[i] - 2
            return self.bit_to_place[i][(m & -m).bit_length() - 1] - 2
        m = occ & self.ahead_lo[i][p]
        if not m:
            return GONE if self.open_lo[i] else 0
        return self.bit_to_place[i][m.bit_length() - 1] + 1

    def free_way(self, occ, i, p):
        """The step that takes car i out from place p, or 0 when both ways are shut."""
        if self.open_hi[i] and not occ & self.ahead_hi[i][p]:
            return 1
        if self.open_lo[i] and not occ & self.ahead_lo[i][p]:
            return -1
        return 0

    def moves(self, state, occ=None):
        """Every swipe that changes the state: (car, step, new place)."""
        if occ is None:
            occ = self.occupied(state)
        out = []
        for i, p in enumerate(state):
            if p is GONE:
                continue
            for step in (1, -1):
                q = self.swipe(occ, i, p, step)
                if q != p:
                    out.append((i, step, q))
        return out

    def waves(self, state, held=None):
        """Takes out free cars, round by round, without sliding any: the rounds as lists of (car, step),
        and the cars left that never get free. Car `held` stays where it is."""
        left = [i for i, p in enumerate(state) if p is not GONE and i != held]
        occ = self.occupied(state)
        rounds = []
        while left:
            wave = []
            for i in left:
                step = self.free_way(occ, i, state[i])
                if step:
                    wave.append((i, step))
            if not wave:
                break
            for i, _ in wave:
                occ &= ~self.cells[i][state[i]]
            gone = {i for i, _ in wave}
            left = [i for i in left if i not in gone]
            rounds.append(wave)
        return rounds, left

    def clears_by_exits(self, state):
        return not self.waves(state)[1]


def solve(level):
    """The shortest solving order, as (car index, screen direction) pairs, and the waves; None when the lot
    cannot be cleared by taking out free cars.

    Without slides a swipe either takes its car out or does nothing, and taking a car out never blocks
    another, so the cars that ever get free do not depend on the order: taking out every free car, round by
    round, clears the lot whenever taking out free cars can. A car leaves with one swipe at best, so one
    swipe per car is the shortest any solution can be."""
    lot = Lot(level)
    rounds, stuck = lot.waves(lot.start)
    if stuck:
        return None
    order = [(i, screen_direction(lot.axes[i], step)) for wave in rounds for i, step in wave]
    return {"order": order, "waves": [[i for i, _ in wave] for wave in rounds]}


# --------------------------------------------------------------------------------------------------------
# the measures of a lot
# --------------------------------------------------------------------------------------------------------

def shutting_slides(lot, state):
    """The slides from `state` that shut a lane: the car moves without leaving, and some other car that
    could get out with it standing where it was cannot get out with it standing where it went, until it is
    moved again. As (car, from, to)."""
    occ = lot.occupied(state)
    out = []
    for i, p, in enumerate(state):
        if p is GONE:
            continue
        before = None
        for step in (1, -1):
            q = lot.swipe(occ, i, p, step)
            if q is GONE or q == p:
                continue
            if before is None:
                before = set(range(len(state))) - set(lot.waves(state, held=i)[1])
            moved = state[:i] + (q,) + state[i + 1:]
            after = set(range(len(state))) - set(lot.waves(moved, held=i)[1])
            if before - after:
                out.append((i, p, q))
    return out


def after_exits(lot, state):
    """The state once every car that gets free without a slide has left."""
    _, stuck = lot.waves(state)
    keep = set(stuck)
    return tuple(p if i in keep else GONE for i, p in enumerate(state))


def fewest_slides(lot, state, limit=3):
    """The fewest slides a clearing needs from `state`, taking out free cars before any slide; None when
    `limit` slides do not do it."""
    frontier = {after_exits(lot, state)}
    for slides in range(limit + 1):
        if any(all(p is GONE for p in s) for s in frontier):
            return slides
        if slides == limit:
            return None
        nxt = set()
        for s in frontier:
            for i, _, q in lot.moves(s):
                if q is not GONE:
                    nxt.add(after_exits(lot, s[:i] + (q,) + s[i + 1:]))
        frontier = nxt
    return None


def lane_shutting(lot):
    """The lane-shutting slides a player meets on the way: in the lot as it starts and between the waves
    of free cars leaving; and the fewest swipes that clear the lot after the costliest of them."""
    cars = len(lot.start)
    state, left = lot.start, cars
    rounds, _ = lot.waves(state)
    seen, worst = set(), cars
    for wave in [None] + rounds:
        if wave is not None:
            gone = {i for i, _ in wave}
            state = tuple(GONE if i in gone else p for i, p in enumerate(state))
            left -= len(wave)
        for i, p, q in shutting_slides(lot, state):
            if (i, p, q) in seen:
                continue
            seen.add((i, p, q))
            slid = state[:i] + (q,) + state[i + 1:]
            extra = fewest_slides(lot, slid)
            # The cars gone, the slide, every car left once, and each slide it takes to clear them.
            total = (cars - left) + 1 + left + (extra if extra is not None else 99)
            worst = max(worst, total)
    return len(seen), worst


def random_swiper(lot, games=1000, seed=1, cap_per_car=400):
    """A player who swipes a random car still in the lot a random way, every swipe counted whether it
    moves the car or not: the mean swipes over `games` seeded games, and the games that had not cleared
    the lot after `cap_per_car` swipes a car (stuck: a state nothing clears, or a very long walk)."""
    rng = random.Random(seed)
    rand = rng.random
    swipe = lot.swipe
    total, stuck = 0, 0
    cars = len(lot.start)
    cap = cap_per_car * cars
    start_occ = lot.occupied(lot.start)
    cells = lot.cells
    for _ in range(games):
        state = list(lot.start)
        left = list(range(cars))
        occ = start_occ
        n = 0
        while left and n < cap:
            n += 1
            k = int(rand() * len(left))
            i = left[k]
            p = state[i]
            q = swipe(occ, i, p, 1 if rand() < 0.5 else -1)
            if q == p:
                continue
            occ &= ~cells[i][p]
            if q is GONE:
                left[k] = left[-1]
                left.pop()
            else:
                occ |= cells[i][q]
            state[i] = q
        if left:
            stuck += 1
        total += n
    return total / games, stuck


def clearable(lot, state, cap):
    """Whether some order of swipes clears `state`: True, False, or None when `cap` states did not settle
    it. Free cars are taken out first: the search runs on the cars that cannot get out without a slide."""
    start = after_exits(lot, state)
    if all(p is GONE for p in start):
        return True
    seen = {start}
    queue = deque([start])
    while queue:
        s = queue.popleft()
        for i, _, q in lot.moves(s):
            t = after_exits(lot, s[:i] + (q,) + s[i + 1:])
            if t in seen:
                continue
            if all(p is GONE for p in t):
                return True
            if len(seen) >= cap:
                return None
            seen.add(t)
            queue.append(t)
    return False


def unwinnable_search(lot, states=8000, cap=400):
    """Searches the states swipes reach from the start, nearest first, for one that no order clears, until
    `states` of them are found. A state a search of `cap` states cannot settle counts as such a state.
    Returns {"states": found, "complete": whether that was all there are, "depth": the swipes from the
    start within which every state was searched, "bad": the swipes to the first such state or None}."""
    seen = {lot.start: None}
    depth = {lot.start: 0}
    queue = deque([lot.start])
    whole_depth = None
    while queue:
        s = queue.popleft()
        if clearable(lot, s, cap) is not True:
            path = []
            while seen[s] is not None:
                s, move = seen[s]
                path.append(move)
            return {"states": len(seen), "complete": False, "depth": whole_depth, "bad": path[::-1]}
        for i, step, q in lot.moves(s):
            t = s[:i] + (q,) + s[i + 1:]
            if t in seen or all(p is GONE for p in t):
                continue
            if len(seen) >= states:
                if whole_depth is None:
                    whole_depth = depth[s]
                continue
            seen[t] = (s, (i, screen_direction(lot.axes[i], step)))
            depth[t] = depth[s] + 1
            queue.append(t)
    complete = whole_depth is None
    return {"states": len(seen), "complete": complete, "depth": max(depth.values()) if complete else whole_depth,
            "bad": None}


def measure(level, games=1000):
    """The difficulty of a lot, as the levels' table shows it."""
    lot = Lot(level)
    rounds, stuck = lot.waves(lot.start)
    shutting, after_slide = lane_shutting(lot)
    mean, stuck_games = random_swiper(lot, games)
    return {
        "vehicles": len(lot.start),
        "free": len(rounds[0]) if rounds else 0,
        "chain": len(rounds),
        "clears": not stuck,
        "shutting": shutting,
        "after_slide": after_slide,
        "random_mean": mean,
        "random_stuck": stuck_games,
    }


# --------------------------------------------------------------------------------------------------------
# a lot read back from its level template
# --------------------------------------------------------------------------------------------------------

def read_lot(template):
    """The lot a written level template holds, from what the game reads of it: the surface's size, the
    slots' places and turns, the obstacles' places and the barriers on the edge."""
    parts = {child["name"]: child for child in template.get("children", [])}
    surface = next(c for c in parts["Lot"]["children"] if c["name"] == "Surface")
    sx, _, sz = surface["transform"]["scale"]
    w, h = round(sx / CELL), round(sz / CELL)

    def cell(x, z):
        return round(x / CELL + (w - 1) / 2), round(z / CELL + (h - 1) / 2)

    cars = []
    for slot in parts["Slots"]["children"]:
        x, _, z = slot["transform"]["position"]
        yaw = round(slot["transform"].get("rotation", [0, 0, 0])[1]) % 360
        if yaw in (90, 270):
            col, row = cell(x - CELL / 2, z)
            cars.append((col, row, "H", 1 if yaw == 90 else -1))
        elif yaw in (0, 180):
            col, row = cell(x, z - CELL / 2)
            cars.append((col, row, "V", 1 if yaw == 0 else -1))
        else:
            raise ValueError("%s: turned %d degrees, across the lot's axes" % (slot["name"], yaw))
    obstacles = [cell(o["transform"]["position"][0], o["transform"]["position"][2])
                 for o in parts["Obstacles"].get("children", [])]
    blocked = set()
    hx, hz = w * CELL / 2, h * CELL / 2
    for piece in parts["Borders"]["children"]:
        if not any(c["type"] == "BlockBox" for c in piece.get("components", [])):
            continue
        x, _, z = piece["transform"]["position"]
        col, row = cell(x, z)
        if abs(x) > hx:
            blocked.add(("R" if x > 0 else "L", row))
        elif abs(z) > hz:
            blocked.add(("T" if z > 0 else "B", col))
    return {"size": (w, h), "cars": cars, "obstacles": sorted(obstacles), "blocked": blocked}
