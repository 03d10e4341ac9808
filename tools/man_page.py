#!/usr/bin/env python3
"""Writes the manual page roadcrew.6 from what the built game's --help says, so the two never differ.

    tools/man_page.py BINARY OUT

The options and commands come from `BINARY --help` and each command's own --help; the sections --help
has no room for (the environment, the files, the exit status) are written here.
"""

import re
import subprocess
import sys


def help_of(binary, command):
    return subprocess.run([binary, *command, "--help"], check=True, capture_output=True, text=True).stdout


def sections(text):
    """{"Options": [(name, description)], ...} and the usage line, from one CLI help text."""
    found, current, usage = {}, None, ""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("Usage: "):
            usage = line[len("Usage: "):]
        elif re.match(r"^[A-Z][A-Za-z ]*:$", line):
            current = found.setdefault(line[:-1], [])
        elif current is not None and line.startswith("  ") and not line.startswith("    "):
            m = re.match(r"^  (\S.*?)(?:\s{2,}(\S.*))?$", line)
            name, description = m.group(1).strip(), m.group(2) or ""
            if not description and i + 1 < len(lines) and lines[i + 1].startswith(" " * 8):
                description = lines[i + 1].strip()
            current.append((name, description))
    return found, usage


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def entries(items):
    out = []
    for name, description in items:
        if name.startswith("-h,--help"):
            continue
        out += [".TP", "\\fB" + roff(name) + "\\fR", roff(description)]
    return out


def main(argv):
    binary, target = argv
    top, usage = sections(help_of(binary, []))
    lines = [
        '.TH ROADCREW 6 "" "roadcrew" "Games"',
        ".SH NAME",
        "roadcrew \\- a construction\\-simulator game",
        ".SH SYNOPSIS",
        "\\fB" + roff(usage) + "\\fR",
        ".SH DESCRIPTION",
        "You drive and work construction machines through chains of short tasks that build a city road or a",
        "bridge: three modes of eleven levels (road, bridge, and a transport mode where the machines first come",
        "in on a trailer), plus a parking\\-jam puzzle of thirty levels. Without options the game opens its",
        "window; \\fB\\-\\-headless \\-\\-autoplay \\-\\-campaign\\fR plays every level with the built\\-in player,",
        "without a display.",
        ".SH OPTIONS",
    ]
    lines += entries(top.get("Options", []))
    lines.append(".SH COMMANDS")
    for command, summary in top.get("Subcommands", []):
        found, sub_usage = sections(help_of(binary, [command]))
        lines += [".SS " + roff(command), roff(summary), ".PP", "\\fB" + roff(sub_usage) + "\\fR"]
        for sub, sub_summary in found.get("Subcommands", []):
            inner, inner_usage = sections(help_of(binary, [command, sub]))
            lines += [".TP", "\\fB" + roff(inner_usage) + "\\fR", roff(sub_summary)]
            extra = [(n, d) for n, d in inner.get("Options", []) if not n.startswith("-h,")]
            if extra:
                lines += [".RS"] + entries(extra) + [".RE"]
    lines += [
        ".SH ENVIRONMENT",
        ".TP", "\\fBROADCREW_CONTENT_DIR\\fR",
        "The content folder (scenes, levels, assets). Without it the game reads share/roadcrew beside the",
        "folder of its binary, as installed, or a content folder beside or above the binary, as built.",
        ".TP", "\\fBXDG_DATA_HOME\\fR",
        "The data folder is roadcrew in it (default ~/.local/share/roadcrew) unless \\fB\\-\\-data\\-dir\\fR names one.",
        ".SH FILES",
        ".TP", "\\fIDATA/prefs.sqlite\\fR", "The progress store.",
        ".TP", "\\fIDATA/settings.json\\fR", "The settings file.",
        ".TP", "\\fIDATA/analytics.jsonl\\fR, \\fIDATA/attribution.jsonl\\fR",
        "The game's analytics events and ad\\-revenue reports, one JSON object a line.",
        ".SH EXIT STATUS",
        "0 on success; 1 on a game failure, a time\\-out, or a run whose progress was not kept; 2 on bad usage",
        "or bad input; 130 when stopped by an interrupt (Ctrl\\-C), 143 by SIGTERM. The progress stored before",
        "the stop is kept.",
    ]
    with open(target, "w") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
