#!/usr/bin/env python3
"""A match in the real GUI: xboard, headless under Xvfb, plays two games between
morvane-proto and fairymax (colours alternate) at 40 moves in 1 minute.

xboard leaves pondering on (it sends `hard`), so morvane-proto thinks on the
opponent's time. Passes when both games end with a result, and xboard's debug log
shows that morvane-proto pondered, no illegal move from morvane-proto, no protocol
error, no feature timeout and no loss on time by morvane-proto. The engine runs under a small wrapper that records its exit
status, so that a crash ends the test at once instead of leaving xboard waiting.
xboard's debug log and the PGN stay in the artifacts directory.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

XBOARD = "/usr/games/xboard"
FAIRYMAX = "/usr/games/fairymax"
LIMIT = 840  # seconds for the whole match
GAMES = 2


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def start_xvfb():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as r:
        while not number.endswith(b"\n"):
            c = r.read(1)
            if not c:
                fail("Xvfb did not start")
            number += c
    return proc, ":" + number.decode().strip()


def write_wrapper(engine, artifacts):
    path = os.path.join(artifacts, "morvane-proto-watched")
    status = os.path.join(artifacts, "engine-status")
    with open(path, "w") as f:
        f.write('#!/bin/sh\n"%s" "$@"\ns=$?\necho "$$ $s" >> "%s"\nexit $s\n' % (engine, status))
    os.chmod(path, 0o755)
    return path, status


def engine_failures(status_file):
    if not os.path.exists(status_file):
        return []
    with open(status_file) as f:
        return [l.strip() for l in f if l.split()[1] != "0"]


def run_match(engine, artifacts, clock=("-mps", "40", "-tc", "1"), games=GAMES):
    wrapper, status_file = write_wrapper(engine, artifacts)
    for d in ("morvane-dir", "fairymax-dir"):
        os.makedirs(os.path.join(artifacts, d), exist_ok=True)
    log = os.path.join(artifacts, "xboard.log")
    pgn = os.path.join(artifacts, "games.pgn")
    xvfb, display = start_xvfb()
    cmd = [XBOARD, "-fcp", wrapper, "-fd", os.path.join(artifacts, "morvane-dir"),
           "-scp", FAIRYMAX, "-sd", os.path.join(artifacts, "fairymax-dir"),
           "-mg", str(games)] + list(clock) + ["-autoflag", "-xexit",
           # A won ending that drags on would only make the run long: xboard calls
           # a game that passes 100 moves a draw.
           "-adjudicateDrawMoves", "100",
           "-debug", "-nameOfDebugFile", log, "-saveGameFile", pgn,
           "-soundProgram", "true", "-startupMessage", "", "-autoDisplayTags", "false"]
    with open(os.path.join(artifacts, "xboard.out"), "w") as out:
        # xboard keeps its settings in $HOME/.xboardrc; a home of its own keeps
        # every run alike and leaves the user's settings alone.
        gui = subprocess.Popen(cmd, env=dict(os.environ, DISPLAY=display, HOME=artifacts),
                               stdout=out,
                               stderr=subprocess.STDOUT, start_new_session=True)
    start = time.monotonic()
    try:
        while gui.poll() is None:
            bad = engine_failures(status_file)
            if bad:
                fail("morvane-proto ended abnormally (pid, status): %s" % bad)
            if time.monotonic() - start > LIMIT:
                fail("the match did not finish within %d seconds" % LIMIT)
            time.sleep(1)
    finally:
        if gui.poll() is None:
            os.killpg(gui.pid, signal.SIGKILL)
            gui.wait()
        xvfb.terminate()
        xvfb.wait()
    print("match took %.0f seconds" % (time.monotonic() - start))
    bad = engine_failures(status_file)
    if bad:
        fail("morvane-proto ended abnormally (pid, status): %s" % bad)
    return log, pgn


def check_games(pgn, expected=GAMES):
    if not os.path.exists(pgn):
        fail("no PGN was saved")
    with open(pgn, errors="replace") as f:
        text = f.read()
    games = [g for g in re.split(r"(?=\[Event )", text) if g.strip()]
    if len(games) != expected:
        fail("%d games in the PGN, expected %d" % (len(games), expected))
    for n, game in enumerate(games, 1):
        result = re.search(r'\[Result "([^"]*)"\]', game)
        white = re.search(r'\[White "([^"]*)"\]', game)
        if not result or result.group(1) not in ("1-0", "0-1", "1/2-1/2"):
            fail("game %d has no result" % n)
        ours = "white" if white and white.group(1).startswith("Morvane") else "black"
        comments = re.findall(r"\{([^}]*)\}", game)
        end = comments[-1] if comments else ""
        lost = (result.group(1) == "0-1") == (ours == "white") and result.group(1) != "1/2-1/2"
        if lost and re.search(r"time|flag", end, re.I):
            fail("game %d: morvane-proto lost on time (%s)" % (n, end))
        if re.search(r"illegal", end, re.I):
            fail("game %d ended with an illegal move (%s)" % (n, end))
        print("game %d: morvane-proto %s, %s {%s}" % (n, ours, result.group(1), end))


def check_log(log):
    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    ours = [l for l in lines if "<first :" in l]
    sent = [l for l in lines if ">first :" in l]
    problems = []
    for l in ours:
        if re.search(r"Illegal move|Error|tellusererror", l):
            problems.append("morvane-proto said: " + l)
    for l in sent:
        if re.search(r"\brejected\b", l):
            problems.append("xboard rejected a feature: " + l)
    for l in lines:
        if "<second" in l or "<first" in l:
            continue
        if re.search(r"[Ii]llegal move.*first|first.*[Ii]llegal move|timed? ?out|protocol", l):
            problems.append("xboard: " + l)
    started = sum(1 for l in lines if "StartChildProcess" in l and "morvane" in l)
    announced = sum(1 for l in ours if l.endswith("feature done=1"))
    if announced != started:
        problems.append("%d morvane-proto processes, %d finished their features" %
                        (started, announced))
    if not any(re.search(r"<first : move [a-h][1-8][a-h][1-8]", l) for l in ours):
        problems.append("morvane-proto never moved")
    # A search under the pondering budget: the thinking on the opponent's time.
    if not any(re.search(r"<first : Move# .*Target= 99999", l) for l in ours):
        problems.append("morvane-proto never pondered")
    if problems:
        fail("\n  ".join(["xboard's log shows problems:"] + problems[:20]))


def sudden_death_game(engine, artifacts):
    """One game of one minute for each side and no increment (xboard's -tc 1 -inc
    0, the quick game of every interface), played to the end without a loss on
    time. xboard must have sent it as `level 0 1 0`."""
    log, pgn = run_match(engine, artifacts, clock=("-tc", "1", "-inc", "0"), games=1)
    check_games(pgn, expected=1)
    check_log(log)
    with open(log, errors="replace") as f:
        if not re.search(r">first : level 0 1 0\b", f.read()):
            fail("xboard did not send level 0 1 0")


def main():
    args = [a for a in sys.argv[1:] if a != "--sudden-death"]
    if len(args) != 2:
        sys.exit("usage: gui_match.py MORVANE-PROTO ARTIFACTS-DIR [--sudden-death]")
    engine, artifacts = os.path.abspath(args[0]), os.path.abspath(args[1])
    for tool in (XBOARD, FAIRYMAX, shutil.which("Xvfb")):
        if not tool or not os.path.exists(tool):
            fail("needs Debian's xboard, fairymax and xvfb installed")
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    if "--sudden-death" in sys.argv:
        sudden_death_game(engine, artifacts)
        print("PASS; the log and the game are in " + artifacts)
        return
    log, pgn = run_match(engine, artifacts)
    check_games(pgn)
    check_log(log)
    print("PASS; the log and the games are in " + artifacts)


if __name__ == "__main__":
    main()
