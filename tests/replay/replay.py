#!/usr/bin/env python3
"""Plays recorded games again and compares what the programs print, byte for
byte, with what they printed when the games were recorded.

Every case NAME of the corpus folder is four files:
  NAME.gam    the game
  NAME.in     the commands given to `orb-text --json` (one per line)
  NAME.out    what orb-text printed for them
  NAME.check  what `kiln --check` printed for the game

The cases are the games the tests play (with the events they play on them),
a walk through the demo game, and the fuzz targets' inputs put into games by
make_cases.py.

Each case runs in a folder of its own holding the game as "game.gam", so the
files a game names, saves and loads stay there and every run sees the same.

  replay.py --orb-text BIN --kiln BIN CORPUS [CASE...]            compare
  replay.py --orb-text BIN --kiln BIN --record CORPUS [CASE...]   record anew
"""

import argparse
import concurrent.futures
import difflib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

# A case that runs longer than this is a hang, and fails.
TIMEOUT_SECONDS = 120

# Everything the programs read from their surroundings is fixed.
ENVIRONMENT = {
    "ORB_DELAY": "500",
    "LC_ALL": "C.UTF-8",
    "QT_QPA_PLATFORM": "offscreen",
    "SDL_AUDIODRIVER": "dummy",
}


def run(command, folder, stdin=b""):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **ENVIRONMENT}
    env["HOME"] = env["XDG_CONFIG_HOME"] = str(folder)
    try:
        done = subprocess.run(command, input=stdin, cwd=folder, env=env,
                              capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return b"timed out\n"
    text = done.stdout
    if done.stderr:
        text += b"-- stderr\n" + done.stderr
    return text + b"-- exit %d\n" % done.returncode


def file_of(case, suffix):
    # Case names hold dots ("FlowTest.Jumps-1"), so no with_suffix.
    return case.parent / (case.name + suffix)


def play(case, tools):
    """The output of both programs for a case: {suffix: bytes}."""
    with tempfile.TemporaryDirectory(prefix="orb-replay-") as folder:
        folder = pathlib.Path(folder)
        shutil.copyfile(file_of(case, ".gam"), folder / "game.gam")
        commands = file_of(case, ".in").read_bytes()
        return {
            ".out": run([tools.orb_text, "--json", "--seed", "1", "--no-sleep", "game.gam"],
                        folder, commands),
            ".check": run([tools.kiln, "--check", "game.gam"], folder),
        }


def first_difference(expected, actual):
    diff = difflib.unified_diff(expected.decode("utf-8", "replace").splitlines(),
                                actual.decode("utf-8", "replace").splitlines(),
                                "recorded", "now", n=1, lineterm="")
    return "\n".join(list(diff)[:12])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orb-text", required=True)
    parser.add_argument("--kiln", required=True)
    parser.add_argument("--record", action="store_true")
    parser.add_argument("corpus", type=pathlib.Path)
    parser.add_argument("cases", nargs="*")
    tools = parser.parse_args()
    tools.orb_text = os.path.abspath(tools.orb_text)
    tools.kiln = os.path.abspath(tools.kiln)

    names = tools.cases or sorted(p.name[:-len(".gam")] for p in tools.corpus.glob("*.gam"))
    cases = [tools.corpus / name for name in names]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        for case, outputs in zip(cases, pool.map(lambda c: play(c, tools), cases)):
            for suffix, actual in outputs.items():
                file = file_of(case, suffix)
                if tools.record:
                    file.write_bytes(actual)
                    continue
                expected = file.read_bytes() if file.exists() else b""
                if actual != expected:
                    failed.append(file.name)
                    print(f"{file.name} differs:\n{first_difference(expected, actual)}\n")
    if tools.record:
        print(f"recorded {len(cases)} cases")
        return 0
    print(f"{len(cases) - len(set(f.rsplit('.', 1)[0] for f in failed))} of {len(cases)} "
          f"cases play as recorded")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
