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


def run_match(engine, artifacts):
    wrapper, status_file = write_wrapper(engine, artifacts)
    for d in ("morvane-dir", "fairymax-dir"):
        os.makedirs(os.path.join(artifacts, d), exist_ok=True)
    log = os.path.join(artifacts, "xboard.log")
    pgn = os.path.join(artifacts, "games.pgn")
    xvfb, display = start_xvfb()
    cmd = [XBOARD, "-fcp", wrapper, "-fd", os.path.join(artifacts, "morvane-dir"),
           "-scp", FAIRYMAX, "-sd", os.path.join(artifacts, "fairymax-dir"),
           "-mg", str(GAMES), "-mps", "40", "-tc", "1", "-autoflag", "-xexit",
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


def check_games(pgn):
    if not os.path.exists(pgn):
        fail("no PGN was saved")
    with open(pgn, errors="replace") as f:
        text = f.read()
    games = [g for g in re.split(r"(?=\[Event )", text) if g.strip()]
    if len(games) != GAMES:
        fail("%d games in the PGN, expected %d" % (len(games), GAMES))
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


# A perpetual check for White: after Qh5+ Black's king has only g8, after Qe8+
# only h7, and anything else loses to Black's queen and rook. The position comes
# back for the third time with morvane-proto's own check.
PERPETUAL = "8/p5pk/8/p7/8/8/qr3PPP/3Q2K1 w - - 0 1"
CLAIM_LIMIT = 150  # seconds


def run_draw_claim(engine, artifacts):
    """xboard checks the claims of engines (-testClaims is on by default): one game
    from the perpetual, morvane-proto against itself (Black's moves are forced;
    fairymax crashes now and then when given this position). It must end drawn on
    White's claim of the repetition, not on a false claim's forfeit or a flag."""
    wrapper, status_file = write_wrapper(engine, artifacts)
    for d in ("morvane-dir", "black-dir"):
        os.makedirs(os.path.join(artifacts, d), exist_ok=True)
    fen = os.path.join(artifacts, "perpetual.fen")
    with open(fen, "w") as f:
        f.write(PERPETUAL + "\n")
    log = os.path.join(artifacts, "xboard.log")
    pgn = os.path.join(artifacts, "games.pgn")
    xvfb, display = start_xvfb()
    cmd = [XBOARD, "-fcp", wrapper, "-fd", os.path.join(artifacts, "morvane-dir"),
           "-scp", wrapper, "-sd", os.path.join(artifacts, "black-dir"),
           "-mg", "1", "-mps", "40", "-tc", "1", "-lpf", fen, "-autoflag", "-xexit",
           "-debug", "-nameOfDebugFile", log, "-saveGameFile", pgn,
           "-soundProgram", "true", "-startupMessage", "", "-autoDisplayTags", "false"]
    with open(os.path.join(artifacts, "xboard.out"), "w") as out:
        gui = subprocess.Popen(cmd, env=dict(os.environ, DISPLAY=display, HOME=artifacts),
                               stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
    start = time.monotonic()
    try:
        while gui.poll() is None:
            if engine_failures(status_file):
                fail("morvane-proto ended abnormally: %s" % engine_failures(status_file))
            if time.monotonic() - start > CLAIM_LIMIT:
                fail("the game did not end within %d seconds" % CLAIM_LIMIT)
            time.sleep(1)
    finally:
        if gui.poll() is None:
            os.killpg(gui.pid, signal.SIGKILL)
            gui.wait()
        xvfb.terminate()
        xvfb.wait()
    if not os.path.exists(pgn):
        fail("no PGN was saved")
    with open(pgn, errors="replace") as f:
        game = f.read()
    result = re.search(r'\[Result "([^"]*)"\]', game)
    comments = re.findall(r"\{([^}]*)\}", game)
    end = comments[-1] if comments else ""
    if not result or result.group(1) != "1/2-1/2" or re.search(r"false|forfeit|time", end, re.I):
        fail("the game did not end drawn on the claim: %s {%s}" %
             (result.group(1) if result else "no result", end))
    # xboard ends the game on the first claim it reads, "game is a draw" or the
    # result line after it, and logs the end on the next line.
    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    ends = [i for i, l in enumerate(lines) if re.match(r"GameEnds\(\d+, [^(]", l)]
    before = lines[ends[0] - 1] if ends and ends[0] > 0 else ""
    if not re.search(r"<first : (game is a draw|1/2-1/2 \{Draw by repetition\})$", before):
        fail("the game did not end on morvane-proto's claim: %r, then {%s}" % (before, end))
    print("game: 1/2-1/2 {%s}, on morvane-proto's claim %r" % (end, before.split(" : ")[-1]))


def main():
    draw_claim = len(sys.argv) == 4 and sys.argv[3] == "--draw-claim"
    if len(sys.argv) != 3 and not draw_claim:
        sys.exit("usage: gui_match.py MORVANE-PROTO ARTIFACTS-DIR [--draw-claim]")
    engine, artifacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in (XBOARD, FAIRYMAX, shutil.which("Xvfb")):
        if not tool or not os.path.exists(tool):
            fail("needs Debian's xboard, fairymax and xvfb installed")
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    if draw_claim:
        run_draw_claim(engine, artifacts)
        print("PASS; the log and the game are in " + artifacts)
        return
    log, pgn = run_match(engine, artifacts)
    check_games(pgn)
    check_log(log)
    print("PASS; the log and the games are in " + artifacts)


if __name__ == "__main__":
    main()
