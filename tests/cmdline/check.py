#!/usr/bin/env python3
"""--help, --version and a bad option, run as a user runs them: check.py PROGRAM.

Each must answer before the program starts its game (no banner, no curses
screen) and leave with the stated status.
"""
import os
import subprocess
import sys

program = sys.argv[1]
name = os.path.basename(program)
failures = []

# (arguments, status, stdout starts with, stderr starts with)
CASES = [
    (["--help"], 0, f"Usage: {name} [options] [seconds | moves minutes]\n", ""),
    (["--version"], 0, f"{name} 3.1 (Rev 05) KX\n", None),
    (["-a", "-h", "--help"], 0, f"Usage: {name} ", ""),
    (["-t"], 2, "", f"Usage: {name} "),
    # The thread count: 1 to 64, anything else a bad option.
    (["-t", "4", "--help"], 0, f"Usage: {name} ", ""),
    (["-t8", "--help"], 0, f"Usage: {name} ", ""),
    (["-t", "0"], 2, "", f"Usage: {name} "),
    (["-t", "65", "40", "5"], 2, "", f"Usage: {name} "),
    (["-t", "two"], 2, "", f"Usage: {name} "),
    (["--hash", "40", "5"], 2, "", f"Usage: {name} "),
]

for args, status, out, err in CASES:
    run = subprocess.run([program, *args], stdin=subprocess.DEVNULL, capture_output=True,
                         timeout=20, text=True, env={**os.environ, "TERM": "xterm"})
    what = " ".join(args)
    if run.returncode != status:
        failures.append(f"{what}: status {run.returncode}, expected {status}")
    if out == "" and run.stdout or not run.stdout.startswith(out):
        failures.append(f"{what}: stdout {run.stdout[:120]!r}")
    if err == "" and run.stderr or err and not run.stderr.startswith(err):
        failures.append(f"{what}: stderr {run.stderr[:120]!r}")
    if err is None and (run.stdout != out or run.stderr):
        failures.append(f"{what}: output {run.stdout!r} {run.stderr!r}")
    if "\x1b" in run.stdout:
        failures.append(f"{what}: the screen was started")
    for option in ("-a", "+a", "-h", "+h", "-s savefile", "-l listfile", "-xN", "-t N",
                   "--version"):
        text = run.stdout if status == 0 else run.stderr
        if args[-1] != "--version" and option not in text:
            failures.append(f"{what}: the usage does not name {option}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
