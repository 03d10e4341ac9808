"""References written by where the target sits in the file, turned into the relative paths the
loader reads.

    At("SubLevel2")                 the level's sub-level 2
    At("UnloadSetup/Dumper/Arrow")  an object inside it

An `At` is a path down from the file's root object. `resolve` walks the finished tree and writes each one
as the path from the object holding the component ("../../SubLevel2"), so moving a sub-level or a
machine never leaves a hand-typed "../.." pointing at the wrong thing.
"""


class At:
    def __init__(self, path):
        self.path = [p for p in path.split("/") if p]

    def __truediv__(self, more):
        return At("/".join(self.path + [more]))

    def __repr__(self):
        return "At(%r)" % "/".join(self.path)


def relative(holder, target):
    """The path from the object at `holder` to the one at `target` (both lists of names)."""
    k = 0
    while k < min(len(holder), len(target)) and holder[k] == target[k]:
        k += 1
    return "/".join([".."] * (len(holder) - k) + target[k:]) or "."


def name_of(o):
    return o.get("name") or o.get("template", "").split("/")[-1]


def each_value(o, fn, parent_path=()):
    """Calls fn(value, holder_path) on every field and override value below `o`, and puts back what it
    returns; holder_path is the names from the top object down to the object the value belongs to."""
    here = [*parent_path, name_of(o)]
    for c in o.get("components", ()):
        c["fields"] = _map(c.get("fields", {}), fn, here)
    for path, change in o.get("overrides", {}).items():
        held_by = here + [p for p in path.split("/") if p and p != "."]
        for key, value in list(change.items()):
            if key == "children":
                for ch in value:
                    each_value(ch, fn, held_by)
            elif key == "components":
                for c in value:
                    c["fields"] = _map(c.get("fields", {}), fn, held_by)
            else:
                change[key] = _map(value, fn, held_by)
    for ch in o.get("children", ()):
        each_value(ch, fn, here)
    return o


def _map(value, fn, holder):
    value = fn(value, holder)
    if isinstance(value, dict):
        return {k: _map(v, fn, holder) for k, v in value.items()}
    if isinstance(value, list):
        return [_map(v, fn, holder) for v in value]
    return value


def resolve(root):
    """Replaces every `At` below `root` (a file's top object) with its relative path; returns `root`."""
    def to_path(value, holder):
        # An At goes down from the file's root object, the first name of every holder's path.
        return relative(holder, holder[:1] + value.path) if isinstance(value, At) else value
    return each_value(root, to_path)
