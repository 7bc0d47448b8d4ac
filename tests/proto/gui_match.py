#!/usr/bin/env python3
"""A match in the real GUI: xboard, headless under Xvfb, plays two games between
morvane-proto and fairymax (colours alternate) at 40 moves in 1 minute. With
"retract" as a third argument the test plays the person's side itself and takes
moves back; with "fast", one game at 40 moves in 30 seconds with four cores; with
"polyglot", the program given is morvane-uci, which plays one quick game through
polyglot, the adapter that puts a UCI engine into xboard (see those functions).

xboard leaves pondering on (it sends `hard`), so morvane-proto thinks on the
opponent's time. Passes when both games end with a result, and xboard's debug log
shows that morvane-proto pondered, no illegal move from morvane-proto, no protocol
error, no feature timeout and no loss on time by morvane-proto. The engine runs under a small wrapper that records its exit
status, so that a crash ends the test at once instead of leaving xboard waiting.
xboard's debug log and the PGN stay in the artifacts directory.
"""
import glob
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


def watched(artifacts, name):
    """The path of the wrapper that runs engine `name`: xboard starts it by this path."""
    return os.path.join(artifacts, name + "-watched")


def write_wrapper(engine, artifacts, name="morvane-proto"):
    path = watched(artifacts, name)
    status = os.path.join(artifacts, name + "-status")
    with open(path, "w") as f:
        f.write('#!/bin/sh\n"%s" "$@"\ns=$?\necho "$$ $s" >> "%s"\nexit $s\n' % (engine, status))
    os.chmod(path, 0o755)
    return path, status


NSS_WRAPPER = next(iter(sorted(glob.glob("/usr/lib/*/libnss_wrapper.so"))), "")
# Options that keep a run of xboard away from the user's settings file: it saves
# nothing on exit.
SCRATCH_SETTINGS = ["-saveSettingsOnExit", "false"]


def xboard_env(display, artifacts):
    """The environment of one run of xboard. xboard reads and writes its settings
    in ~/.xboardrc with ~ taken from the user's password entry, not from $HOME:
    under nss_wrapper (Debian's libnss-wrapper) that entry names a scratch home in
    the artifacts directory, so the user's file is not even read. Without it the
    user's settings are read, and the command line overrides what the test needs."""
    home = os.path.join(artifacts, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, DISPLAY=display, HOME=home)
    if NSS_WRAPPER:
        passwd, group = os.path.join(artifacts, "passwd"), os.path.join(artifacts, "group")
        with open(passwd, "w") as f:
            f.write("tester:x:%d:%d:tester:%s:/bin/sh\n" % (os.getuid(), os.getgid(), home))
        with open(group, "w") as f:
            f.write("tester:x:%d:\n" % os.getgid())
        env.update(LD_PRELOAD=NSS_WRAPPER, NSS_WRAPPER_PASSWD=passwd, NSS_WRAPPER_GROUP=group)
    else:
        print("NOTE: without libnss-wrapper xboard reads the user's ~/.xboardrc")
    return env


class OpponentDied(Exception):
    """fairymax crashed (it does now and then, with a segmentation fault at its
    start); the game tells nothing about morvane-proto and is played again."""


def opponent_crashed(status_file):
    # 128 + SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV: the shell's status of a crash.
    return [l for l in engine_failures(status_file) if l.split()[1] in ("132", "134", "135", "136", "139")]


def engine_failures(status_file):
    if not os.path.exists(status_file):
        return []
    with open(status_file) as f:
        return [l.strip() for l in f if l.split()[1] != "0"]


def run_match(engine, artifacts, control=("-mps", "40", "-tc", "1"), games=GAMES):
    """Plays the match, once more (twice at most) when fairymax crashes in it."""
    for attempt in (1, 2, 3):
        try:
            return play_match(engine, artifacts, control, games)
        except OpponentDied as e:
            if attempt == 3:
                fail("fairymax crashed in three attempts: %s" % e)
            print("NOTE: fairymax crashed (%s); the match is played again" % e)
            for name in ("games.pgn", "xboard.log", "morvane-proto-status", "fairymax-status"):
                if os.path.exists(os.path.join(artifacts, name)):
                    os.remove(os.path.join(artifacts, name))


def play_match(engine, artifacts, control, games, opponent=FAIRYMAX, limit=LIMIT):
    """One run of xboard, morvane-proto first against `opponent` (fairymax, or
    morvane-proto itself under a name of its own)."""
    wrapper, status_file = write_wrapper(engine, artifacts)
    name = "fairymax" if opponent == FAIRYMAX else "opponent"
    second, opponent_status = write_wrapper(opponent, artifacts, name)
    for d in ("morvane-dir", name + "-dir"):
        os.makedirs(os.path.join(artifacts, d), exist_ok=True)
    log = os.path.join(artifacts, "xboard.log")
    pgn = os.path.join(artifacts, "games.pgn")
    xvfb, display = start_xvfb()
    cmd = [XBOARD, "-fcp", wrapper, "-fd", os.path.join(artifacts, "morvane-dir"),
           "-scp", second, "-sd", os.path.join(artifacts, name + "-dir"),
           "-mg", str(games)] + list(control) + ["-autoflag", "-xexit",
           # fairymax often crashes on the `computer` command that tells it its
           # opponent is an engine; it does not need to know.
           "-secondComputerString", "",
           # A won ending that drags on would only make the run long: xboard calls
           # a game that passes 100 moves a draw.
           "-adjudicateDrawMoves", "100",
           "-debug", "-nameOfDebugFile", log, "-saveGameFile", pgn,
           "-soundProgram", "true", "-startupMessage", "", "-autoDisplayTags", "false"]
    cmd += SCRATCH_SETTINGS
    with open(os.path.join(artifacts, "xboard.out"), "w") as out:
        # A home of its own keeps every run alike and leaves the user's settings alone.
        gui = subprocess.Popen(cmd, env=xboard_env(display, artifacts),
                               stdout=out,
                               stderr=subprocess.STDOUT, start_new_session=True)
    start = time.monotonic()
    try:
        while gui.poll() is None:
            bad = engine_failures(status_file)
            if bad:
                fail("morvane-proto ended abnormally (pid, status): %s" % bad)
            if opponent_crashed(opponent_status):
                raise OpponentDied(opponent_crashed(opponent_status))
            if time.monotonic() - start > limit:
                fail("the match did not finish within %d seconds" % limit)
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
    if opponent_crashed(opponent_status):
        raise OpponentDied(opponent_crashed(opponent_status))
    return log, pgn


def check_games(pgn, games_expected=GAMES, time_loss_fails=True):
    if not os.path.exists(pgn):
        fail("no PGN was saved")
    with open(pgn, errors="replace") as f:
        text = f.read()
    games = [g for g in re.split(r"(?=\[Event )", text) if g.strip()]
    if len(games) != games_expected:
        fail("%d games in the PGN, expected %d" % (len(games), games_expected))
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
            if time_loss_fails:
                fail("game %d: morvane-proto lost on time (%s)" % (n, end))
            print("NOTE: game %d: morvane-proto lost on time (%s)" % (n, end))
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
    # The first engine's starts, told by the wrapper's own path: a word of the
    # path would also count fairymax wherever the directories above hold it.
    first = watched(os.path.dirname(log), "morvane-proto")
    started = sum(1 for l in lines if started_as(l, first))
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


def started_as(line, program):
    """Whether xboard's log line records a start of `program`: xboard writes
    StartChildProcess (dir="DIR") COMMAND-LINE."""
    m = re.match(r'StartChildProcess \(dir=".*"\) (.*)$', line)
    return m is not None and (m.group(1) == program or m.group(1).startswith(program + " "))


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
    fen = os.path.join(artifacts, "perpetual.fen")
    with open(fen, "w") as f:
        f.write(PERPETUAL + "\n")
    log, pgn = play_match(engine, artifacts, ("-mps", "40", "-tc", "1", "-lpf", fen), 1,
                          opponent=engine, limit=CLAIM_LIMIT)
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


RETRACT_LIMIT = 180  # seconds for the game with take-backs


class XboardGame:
    """xboard against morvane-proto alone, the test as the person at the board: it
    types moves into xboard's move box and uses the keyboard equivalents of the
    menu (Ctrl-M Move Now, which sends `?`; Ctrl-X Retract Move, which sends
    `remove`). xboard's debug log tells what went to the engine and back."""

    def __init__(self, engine, artifacts, extra=(), title="Morvane"):
        self.title = title
        wrapper, self.status_file = write_wrapper(engine, artifacts)
        os.makedirs(os.path.join(artifacts, "morvane-dir"), exist_ok=True)
        self.log = os.path.join(artifacts, "xboard.log")
        self.xvfb, self.display = start_xvfb()
        self.env = xboard_env(self.display, artifacts)
        cmd = [XBOARD, "-fcp", wrapper, "-fd", os.path.join(artifacts, "morvane-dir"),
               "-mps", "40", "-tc", "5", "-debug", "-nameOfDebugFile", self.log,
               "-saveGameFile", os.path.join(artifacts, "game.pgn"),
               "-soundProgram", "true", "-startupMessage", "", "-autoDisplayTags", "false"]
        cmd += SCRATCH_SETTINGS
        cmd += list(extra)
        with open(os.path.join(artifacts, "xboard.out"), "w") as out:
            self.gui = subprocess.Popen(cmd, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.start = time.monotonic()

    def close(self):
        if self.gui.poll() is None:
            os.killpg(self.gui.pid, signal.SIGKILL)
            self.gui.wait()
        self.xvfb.terminate()
        self.xvfb.wait()

    def lines(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as f:
            return f.read().splitlines()

    def wait_for(self, what, test, count=1):
        """Waits until `count` lines of xboard's log pass `test`."""
        while sum(1 for l in self.lines() if test(l)) < count:
            bad = engine_failures(self.status_file)
            if bad:
                fail("morvane-proto ended abnormally (pid, status): %s" % bad)
            if self.gui.poll() is not None:
                fail("xboard ended while waiting for " + what)
            if time.monotonic() - self.start > RETRACT_LIMIT:
                fail("timed out waiting for " + what)
            time.sleep(0.2)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout.split()

    def focus(self):
        # The main window carries the engine's name once xboard has its features
        # (the name of a loaded position file instead).
        while True:
            found = subprocess.run(["xdotool", "search", "--name", self.title],
                                   env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
            if found:
                break
            if time.monotonic() - self.start > RETRACT_LIMIT:
                fail("no xboard window")
            time.sleep(0.2)
        self.xdotool("windowfocus", "--sync", found[0])

    def key(self, keys):
        self.focus()
        self.xdotool("key", keys)

    def type_move(self, move):
        self.focus()
        self.xdotool("type", "--delay", "100", move)
        self.xdotool("key", "Return")
        self.wait_for("xboard to send " + move, lambda l: l.endswith(">first : " + move))


def engine_moves(lines):
    return sum(1 for l in lines if re.search(r"<first : move [a-h][1-8][a-h][1-8]", l))


def retract_game(engine, artifacts):
    """Moves taken back in the middle of a game, and Move Now: morvane-proto's board
    stays xboard's, so every move it plays after them is legal for xboard."""
    if not shutil.which("xdotool"):
        fail("needs Debian's xdotool installed")
    g = XboardGame(engine, artifacts)
    try:
        g.wait_for("morvane-proto's features", lambda l: l.endswith("<first : feature done=1"))
        # At the second move the person plays g1f3, d2d4 and b1c3 in turn: each is
        # legal whatever Black answered to e2e4.
        moves = 0
        for n, move in enumerate(["e2e4", "g1f3", "d2d4", "b1c3"]):
            if n >= 2:
                # The engine has answered: Retract Move takes back the pair.
                removes = sum(1 for l in g.lines() if l.endswith(">first : remove"))
                g.key("ctrl+x")
                g.wait_for("xboard to send remove", lambda l: l.endswith(">first : remove"),
                           removes + 1)
            g.type_move(move)
            if n == 3:
                # Move Now while the engine thinks: xboard sends ?.
                g.key("ctrl+m")
                g.wait_for("xboard to send ?", lambda l: l.endswith(">first : ?"))
            moves += 1
            g.wait_for("morvane-proto's move", lambda l: re.search(
                r"<first : move [a-h][1-8][a-h][1-8]", l) is not None, moves)
        # One more move, so that xboard has checked the last answer on its board.
        g.type_move("a2a3")
        g.wait_for("morvane-proto's move", lambda l: re.search(
            r"<first : move [a-h][1-8][a-h][1-8]", l) is not None, moves + 1)
        lines = g.lines()
    finally:
        g.close()
    print("the game with take-backs took %.0f seconds" % (time.monotonic() - g.start))
    problems = [l for l in lines if "<first :" in l and re.search(r"Illegal move|Error", l)]
    problems += [l for l in lines if "<first" not in l and re.search(r"[Ii]llegal|desync", l)]
    if problems:
        fail("\n  ".join(["xboard's log shows problems:"] + problems[:20]))


# Black to move, with castling and en passant on the board: the position goes to
# the engine by setboard.
ANALYSIS_FEN = "rnbqkbnr/ppp1pppp/8/8/3pP3/5N2/PPPP1PPP/RNBQKB1R b KQkq e3 0 3"


def thinking_lines(lines, after=0):
    return [l for l in lines[after:] if re.search(
        r"<first :\s+\d+\s+-?\d+\s+\d+\s+\d+\s+([a-h][1-8][a-h][1-8] *)+$", l)]


def analysis_mode(engine, artifacts):
    """xboard's Analysis Mode on a position loaded from a FEN: morvane-proto
    declares analyze and setboard, gets the position by setboard, and shows its
    thinking for the side on move; a move typed in (d4e3, the en passant capture)
    is played and analysed in turn, and xboard's periodic status requests are
    answered. Nothing it says is an error, and it never plays a move."""
    if not shutil.which("xdotool"):
        fail("needs Debian's xdotool installed")
    fen = os.path.join(artifacts, "analysis.fen")
    with open(fen, "w") as f:
        f.write(ANALYSIS_FEN + "\n")
    g = XboardGame(engine, artifacts, ["-lpf", fen, "-mode", "Analysis", "-periodicUpdates", "true"],
                   title="analysis.fen")
    try:
        g.wait_for("xboard to send analyze", lambda l: l.endswith(">first : analyze"))
        g.wait_for("thinking lines", lambda l: bool(thinking_lines([l])), 2)
        before = len(g.lines())
        g.type_move("d4e3")
        while len(thinking_lines(g.lines(), before)) < 2:
            g.wait_for("thinking lines after the move", lambda l: True, len(g.lines()) + 1)
        time.sleep(6)  # for xboard's periodic updates
        lines = g.lines()
    finally:
        g.close()
    problems = [l for l in lines if "<first :" in l and re.search(r"Illegal move|Error|tellusererror", l)]
    problems += [l for l in lines if re.search(r"<first : move ", l)]
    if not any(l.startswith(">first : setboard " + ANALYSIS_FEN) or
               (">first : setboard " + ANALYSIS_FEN.split()[0]) in l for l in lines):
        problems.append("xboard did not send the position by setboard")
    if not any("<first : feature analyze=1" in l for l in lines):
        problems.append("morvane-proto did not declare analyze=1")
    after = [i for i, l in enumerate(lines) if l.endswith(">first : d4e3")]
    if not after:
        problems.append("xboard did not send the typed move")
    elif not any(re.search(r"<first :.* 1:\s+White", l) for l in lines[after[0]:]):
        problems.append("no analysis for White after the move")
    if any(l.endswith(">first : .") for l in lines) and not any("<first : stat01:" in l for l in lines):
        problems.append("xboard's status requests were not answered")
    if problems:
        fail("\n  ".join(["xboard's log shows problems:"] + problems[:20]))
    print("analysis: %d thinking lines, %d status requests" %
          (len(thinking_lines(lines)), sum(1 for l in lines if l.endswith(">first : ."))))


def fast_match(engine, artifacts):
    """One game against fairymax at 40 moves in 30 seconds, xboard's sub-minute
    control (it sends `level 40 0:30 0`), with four cores for the engine: xboard
    sends `cores 4` before the game because morvane-proto announces smp=1."""
    log, pgn = run_match(engine, artifacts,
                         control=("-mps", "40", "-tc", "0:30", "-smpCores", "4"), games=1)
    check_games(pgn, games_expected=1, time_loss_fails=False)
    check_log(log)
    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    if not any(l.endswith(">first : level 40 0:30 0") for l in lines):
        fail("xboard did not send the control as level 40 0:30 0")
    # The cores come as the last setting before new, and the engine keeps them.
    sent = [l.split(">first : ", 1)[1] for l in lines if ">first : " in l]
    if "cores 4" not in sent:
        fail("xboard did not send cores 4")
    if "new" not in sent[sent.index("cores 4"):]:
        fail("xboard sent no new after cores 4")


def sudden_death_game(engine, artifacts):
    """One game of one minute for each side and no increment (xboard's -tc 1 -inc
    0, the quick game of every interface), played to the end without a loss on
    time. xboard must have sent it as `level 0 1 0`."""
    log, pgn = run_match(engine, artifacts, control=("-tc", "1", "-inc", "0"), games=1)
    check_games(pgn, games_expected=1)
    check_log(log)
    with open(log, errors="replace") as f:
        if not re.search(r">first : level 0 1 0\b", f.read()):
            fail("xboard did not send level 0 1 0")


POLYGLOT = "/usr/games/polyglot"


def polyglot_game(engine, artifacts):
    """morvane-uci through polyglot: one game of 30 seconds a side and a second a
    move against fairymax, with pondering on (polyglot turns xboard's `hard` into
    go ponder and ponderhit) and four threads (xboard's -smpCores 4).
    Passes when the game ends with a result, with no illegal move and no loss on
    time by morvane-uci, and polyglot's log shows that it pondered and that
    morvane-uci never ended abnormally."""
    if not os.path.exists(POLYGLOT):
        fail("needs Debian's polyglot installed")
    uci, uci_status = write_wrapper(engine, artifacts, "morvane-uci")
    polyglot_log = os.path.join(artifacts, "polyglot.log")
    adapter = os.path.join(artifacts, "polyglot-morvane-uci")
    engine_dir = os.path.join(artifacts, "uci-dir")
    os.makedirs(engine_dir, exist_ok=True)
    with open(adapter, "w") as f:
        f.write('#!/bin/sh\nexec "%s" -noini -ec "%s" -ed "%s" -log true -lf "%s"\n'
                % (POLYGLOT, uci, engine_dir, polyglot_log))
    os.chmod(adapter, 0o755)
    # Four cores: polyglot announces smp=1 for an engine with a Threads option and
    # turns xboard's cores 4 into that option.
    log, pgn = run_match(adapter, artifacts,
                         control=("-tc", "0:30", "-inc", "1", "-smpCores", "4"), games=1)
    check_games(pgn, games_expected=1)
    bad = engine_failures(uci_status)
    if bad:
        fail("morvane-uci ended abnormally (pid, status): %s" % bad)
    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    problems = [l for l in lines if "<first :" in l and re.search(r"Illegal move|Error", l)]
    problems += [l for l in lines if "<first" not in l and "<second" not in l and
                 re.search(r"[Ii]llegal move.*first|first.*[Ii]llegal move", l)]
    if not any(re.search(r"<first : move [a-h][1-8][a-h][1-8]", l) for l in lines):
        problems.append("morvane-uci never moved")
    with open(polyglot_log, errors="replace") as f:
        text = f.read()
    if not re.search(r"Adapter->Engine: go\b.*\bponder\b", text):
        problems.append("morvane-uci never pondered")
    if not re.search(r"Adapter->Engine: setoption name Threads value 4\b", text):
        problems.append("morvane-uci was never given Threads 4")
    if problems:
        fail("\n  ".join(["the logs show problems:"] + problems[:20]))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: gui_match.py MORVANE-PROTO|MORVANE-UCI ARTIFACTS-DIR "
                 "[match|retract|fast|sudden-death|draw-claim|polyglot|analysis]")
    engine, artifacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    kind = sys.argv[3] if len(sys.argv) == 4 else "match"
    for tool in (XBOARD, FAIRYMAX, shutil.which("Xvfb")):
        if not tool or not os.path.exists(tool):
            fail("needs Debian's xboard, fairymax and xvfb installed")
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    if kind != "match":
        {"retract": retract_game, "fast": fast_match,
         "sudden-death": sudden_death_game,
         "draw-claim": run_draw_claim, "polyglot": polyglot_game,
         "analysis": analysis_mode}[kind](engine, artifacts)
        print("PASS; the log is in " + artifacts)
        return
    log, pgn = run_match(engine, artifacts)
    check_games(pgn)
    check_log(log)
    print("PASS; the log and the games are in " + artifacts)


if __name__ == "__main__":
    main()
