"""Writing the generated files, and checking that the committed ones are what the generators write."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"
LEVELS = CONTENT / "resources" / "Levels"


def render(value, indent=0):
    # One line where it fits, else one member a line: short enough to read, long enough to diff.
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 116 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + render(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + render(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def resource(path):
    """The file of the template named `path` ("Prefabs/Dumper", "Levels/Level_2")."""
    return CONTENT / "resources" / (path + ".json")


def asset(name):
    return CONTENT / "assets" / (name + ".json")


def scene(name):
    return CONTENT / "scenes" / (name + ".json")


def write_or_check(files, argv, script):
    """Writes each file (path -> JSON value, or bytes for a picture); with --check only says which
    committed files differ (exit status 1)."""
    check = "--check" in argv
    stale = []
    for path, value in files.items():
        content = value if isinstance(value, bytes) else (render(value) + "\n").encode()
        if check:
            if not path.exists() or path.read_bytes() != content:
                stale.append(path.relative_to(ROOT))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
    for path in stale:
        print("out of date: %s (run %s)" % (path, script))
    return 1 if stale else 0


def main(outputs, script):
    """A generator's command line: `outputs()` gives its files."""
    sys.exit(write_or_check(outputs(), sys.argv[1:], script))
