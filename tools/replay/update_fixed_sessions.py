#!/usr/bin/env python3
"""Runs every session of the fixed sessions' test (tests/game/bot/fixed_sessions_test.cpp) with the
given game binary and writes each one's gameplay hash and runs into its table, in place.
Usage: update_fixed_sessions.py GAME TEST_FILE   (scripts/record-sessions runs it)"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# {"what", "args", "hash", "runs" "runs"...},
ENTRY = re.compile(r'\{("[^"]*"),\s*"([^"]*)",\s*"[0-9a-f]{16}",\s*((?:"[^"]*"\s*)+)\}')


def runs_of(stats):
    out = []
    for run in stats["game"]["runs"]:
        ended = run["endedBy"] if run["endedBy"] is not None else "-"
        out.append(f'{run["distance"]}/{run["coins"]}/{run["continues"]}/{ended}')
    return " ".join(out)


def main(game, test_file):
    source = Path(test_file).read_text()

    def replace(match):
        what, args = match.group(1), match.group(2)
        with tempfile.TemporaryDirectory() as work:
            stats = Path(work) / "stats.json"
            subprocess.run([game, "--headless", *args.split(), "--data-dir", f"{work}/data", "--stats", str(stats)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            result = json.loads(stats.read_text())
        print(f"update_fixed_sessions: {what}: {result['gameplayHash']} {runs_of(result)}")
        return f'{{{what}, "{args}", "{result["gameplayHash"]}", "{runs_of(result)}"}}'

    updated, count = ENTRY.subn(replace, source)
    if count == 0:
        sys.exit(f"update_fixed_sessions: no sessions found in {test_file}")
    Path(test_file).write_text(updated)
    # The runs may have grown past a line: the file gets its usual layout back.
    subprocess.run(["clang-format-16", "-i", test_file], check=False)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
