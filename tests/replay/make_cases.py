#!/usr/bin/env python3
"""Turns inputs of the fuzz targets into cases of the replay corpus.

Code texts (as fuzz_run_code takes them) or expressions (as fuzz_evaluate
takes them) are put into games like the fuzz targets' own: the locations
"Начало", "a" and "b", and one location per input. The commands start a new
game before each input, run it with `gosub` from the command mode and show
the state.

  make_cases.py code|expression NAME CORPUS FILE...

writes NAME-1.gam/.in, NAME-2.gam/.in, ... (CASES_PER_GAME inputs each);
replay.py --record then records what the programs print for them.
"""

import pathlib
import sys

CASES_PER_GAME = 100
ACTION_SLOTS = 20
HEADER_LINES = 30
START = "Начало".encode("cp1251")


def coded(text):
    """The five-byte coding of game files; bytes 0-4 have no coded form."""
    return bytes(b - 5 for b in text if b >= 5)


def file_line(text):
    # A CR right before an LF inside a line would end it early.
    return text.replace(b"\r\n", b"\n") + b"\r\n"


def game_file(locations):
    """locations: (name, description, visit, [(caption, code)]) in bytes."""
    out = file_line(str(len(locations)).encode()) + file_line(coded(b"No"))
    out += file_line(b"replay") + file_line(b"")
    out += b"\r\n" * (HEADER_LINES - 4)
    for name, description, visit, actions in locations:
        actions = actions + [(b"", b"")] * (ACTION_SLOTS - len(actions))
        for text in [name, description, visit] + [t for pair in actions for t in pair]:
            out += file_line(coded(text))
    return out


def harness():
    return [(name, b"<<x>>", b"p '" + name + b"'", [(b"go", b"goto 'a'")])
            for name in (START, b"a", b"b")]


def main():
    kind, name, corpus, files = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), sys.argv[4:]
    inputs = [pathlib.Path(f).read_bytes() for f in sorted(files)]
    prefix = b"pl " if kind == "expression" else b""
    for first in range(0, len(inputs), CASES_PER_GAME):
        chunk = inputs[first:first + CASES_PER_GAME]
        locations = harness()
        commands = []
        for k, text in enumerate(chunk, 1):
            locations.append((b"case %d" % k, b"", prefix + text, []))
            commands += ["restart", f"enter #gosub 'case {k}'", "state"]
        stem = f"{name}-{first // CASES_PER_GAME + 1}"
        (corpus / (stem + ".gam")).write_bytes(game_file(locations))
        (corpus / (stem + ".in")).write_text("\n".join(commands) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
