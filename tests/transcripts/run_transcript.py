#!/usr/bin/env python3
"""Plays one transcript test: a small game in SCRIBE text with the session
it must give, through orb-text's machine mode.

A test file is a SCRIBE text (UTF-8): every "#Name" line opens a location
whose on-visit code runs up to a line starting with "-". The lines outside
the locations, which the game ignores, hold the session:

    > COMMAND                  a command of `orb-text --json` (act 1, enter x, tick, state, ...)
    < TYPE field=value ...     an event it must print, fields as JSON values

Any other line outside the locations is a comment. The game is built with
orb-build-game and played with `orb-text --json --seed 1 --no-sleep`. The
events printed before the game is ready are compared with the expected lines
before the first command, and the events of each command with the lines
that follow it. Only the fields written are compared; an event that is not
written, or one too many, fails the test. A new game always begins by
hiding the picture and closing every sound: those two events are checked
here and left out of the session.

    run_transcript.py --orb-text PATH --build-game PATH TEST.txt
    run_transcript.py --orb-text PATH --build-game PATH --show TEST.txt

--show prints the session as it is now, every field written, for writing a
new test (check each line before keeping it).
"""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

GAME_START = [{"type": "picture", "file": ""}, {"type": "sound", "op": "close all", "file": ""}]


class TestFileError(Exception):
    pass


def read_test(path):
    """The commands of a test and the events expected before the first
    command and after each one."""
    commands = []
    expected = [[]]
    in_location = False
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if in_location:
            in_location = not line.startswith("-")
        elif line.startswith("#"):
            in_location = True
        elif line.startswith("> "):
            commands.append(line[2:])
            expected.append([])
        elif line.startswith("< "):
            expected[-1].append((number, parse_event(line[2:], number)))
    return commands, expected


def parse_event(text, number):
    """`type field=value ...` as a dict of the fields written."""
    kind, _, rest = text.partition(" ")
    event = {"type": kind}
    decoder = json.JSONDecoder()
    rest = rest.strip()
    while rest:
        key, equals, rest = rest.partition("=")
        if not equals or not key or " " in key:
            raise TestFileError(f"line {number}: expected field=value at {key!r}")
        try:
            value, end = decoder.raw_decode(rest)
        except json.JSONDecodeError as error:
            raise TestFileError(f"line {number}: the value of {key} is no JSON value: {error}")
        event[key] = value
        rest = rest[end:].strip()
    return event


def render(event, fields=None):
    """An event as a line of a test: its type, then its fields as JSON."""
    shown = [event["type"]]
    for key, value in event.items():
        if key != "type" and (fields is None or key in fields):
            shown.append(f"{key}={json.dumps(value, ensure_ascii=False, separators=(',', ':'))}")
    return " ".join(shown)


def play(test, orb_text, build_game, commands):
    """The events of the start and of each command, as orb-text prints them."""
    with tempfile.TemporaryDirectory() as folder:
        game = pathlib.Path(folder) / "game.gam"
        built = subprocess.run([build_game, str(test), str(game)], capture_output=True,
                               encoding="utf-8")
        if built.returncode != 0:
            raise TestFileError(f"orb-build-game: {built.stderr.strip()}")
        run = subprocess.run(
            [orb_text, "--json", "--seed", "1", "--no-sleep", str(game)],
            input="".join(command + "\n" for command in commands) + "quit\n",
            capture_output=True, encoding="utf-8", cwd=folder, timeout=60)
    if run.returncode != 0:
        raise TestFileError(f"orb-text ended with status {run.returncode}: {run.stdout}{run.stderr}")
    segments = [[]]
    for line in run.stdout.splitlines():
        event = json.loads(line)
        if event["type"] in ("ready", "ok"):
            segments.append([])
        else:
            segments[-1].append(event)
    if segments[0][:2] != GAME_START:
        raise TestFileError("the game did not begin by hiding the picture and closing the sounds")
    segments[0] = segments[0][2:]
    return segments[:len(commands) + 1]  # the last is the "quit" that ends the run


def compare(commands, expected, actual):
    failures = []
    for index, (wanted, got) in enumerate(zip(expected, actual)):
        where = "at the start" if index == 0 else f"after > {commands[index - 1]}"
        for position in range(max(len(wanted), len(got))):
            if position >= len(got):
                number, event = wanted[position]
                failures.append(f"line {number}, {where}: missing  < {render(event)}")
            elif position >= len(wanted):
                failures.append(f"{where}: unexpected  < {render(got[position])}")
            else:
                number, event = wanted[position]
                shown = render(got[position], event.keys())
                if got[position]["type"] != event["type"] or any(
                        got[position].get(key) != value for key, value in event.items()):
                    failures.append(f"line {number}, {where}:\n"
                                    f"    expected < {render(event)}\n"
                                    f"    printed  < {shown}")
    return failures


def show(commands, actual):
    for index, events in enumerate(actual):
        if index > 0:
            print(f"> {commands[index - 1]}")
        for event in events:
            print(f"< {render(event)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--orb-text", required=True, type=pathlib.Path)
    parser.add_argument("--build-game", required=True, type=pathlib.Path)
    parser.add_argument("--show", action="store_true")
    parser.add_argument("test", type=pathlib.Path)
    arguments = parser.parse_args()
    try:
        commands, expected = read_test(arguments.test)
        actual = play(arguments.test.resolve(), arguments.orb_text.resolve(),
                      arguments.build_game.resolve(), commands)
    except (TestFileError, OSError, subprocess.SubprocessError) as error:
        print(f"{arguments.test}: {error}", file=sys.stderr)
        return 1
    if arguments.show:
        show(commands, actual)
        return 0
    failures = compare(commands, expected, actual)
    for failure in failures:
        print(f"{arguments.test}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
