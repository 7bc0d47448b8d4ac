#!/usr/bin/env python3
"""Plays morvane-proto against another xboard engine (or against itself) over pipes
and checks every move of both sides with its own rules of chess.

  referee.py --engine PATH [--opponent PATH|morvane] [--games N] [--level "1 1 0"]
             [--opponent-args "st 1"] [--positions FILE] [--out DIR] [--move-timeout S]
             [--tc 30|120+1|40/60] [--ponder] [--paired] [--jobs J]
             [--cores N] [--opponent-cores N]

With --tc both programs play on real clocks, as under a graphical interface: each
gets the level, and time/otim in centiseconds before each of its moves; the
referee charges each side the wall time from those lines to its move, adds the
increment after the move and the base again after each control's moves, and a
side whose clock falls below zero loses on time. --cores and --opponent-cores
send "cores N" before each game to morvane-proto and to the opponent (also a
second morvane-proto), as a GUI does to an engine that announces smp=1. The summary gives the losses on
time and the least time morvane-proto had left after any of its moves.

Each game starts from the initial position or, with --positions, from the next
line of the file (a FEN, optionally followed by " | " and coordinate moves that
are played first in force mode, to reach the late stage of a long game). Colours
alternate. The engine gets the position through the protocol's edit mode.

A game is a fault when a program sends an illegal move, an empty move line, no
reply within the move timeout, exits, writes a sanitizer report, announces a mate
that is not one, claims a draw that the rules do not make, rejects a legal move,
or moves when it has no legal move. The referee ends games
by its own rules (mate, stalemate, fifty moves, threefold repetition, bare
material) or after --max-plies. It prints one line per game and a summary, writes
the protocol exchange of each faulty game into --out, and exits 1 on any fault or
when morvane-proto lost on time.
"""
import argparse
import concurrent.futures
import os
import queue
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chessrules import Position, mvword, other  # noqa: E402

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
SANITIZER = re.compile(r"AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|LeakSanitizer")


class Fault(Exception):
    pass


class Engine:
    """One engine process; its output lines arrive in a queue."""

    def __init__(self, name, path, args, is_morvane, workdir, log):
        self.name, self.is_morvane, self.log = name, is_morvane, log
        self.errpath = os.path.join(workdir, name + ".stderr")
        env = dict(os.environ, HOME=workdir,
                   ASAN_OPTIONS="detect_leaks=0:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1")
        self.err = open(self.errpath, "wb")
        self.proc = subprocess.Popen([path] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, cwd=workdir, env=env)
        self.lines = queue.Queue()
        self.features = {}  # those of the done=1 line, which the game set-up goes by
        self.announced = {}  # those of every feature line
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode(errors="replace").rstrip("\r\n"))
        self.lines.put(None)

    def send(self, text):
        self.log.append("%s< %s" % (self.name, text))
        try:
            self.proc.stdin.write((text + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise Fault("%s: input closed (process gone)" % self.name)

    def line(self, deadline):
        """The next output line; None at end of output; raises on timeout."""
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError
        try:
            text = self.lines.get(timeout=left)
        except queue.Empty:
            raise TimeoutError
        if text is not None:
            self.log.append("%s> %s" % (self.name, text))
        return text

    def wait_for(self, pattern, seconds, seen=None):
        """The first line that matches; with `seen`, the features of every feature
        line on the way (the matching one included) are kept there."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                text = self.line(deadline)
            except TimeoutError:
                raise Fault("%s: no %r within %gs" % (self.name, pattern, seconds))
            if text is None:
                raise Fault("%s: output ended while waiting for %r" % (self.name, pattern))
            if seen is not None and text.startswith("feature "):
                seen.update(re.findall(r'(\w+)=("[^"]*"|\S+)', text))
            m = re.match(pattern, text)
            if m:
                return m

    def drain(self, seconds):
        """Lines that arrive within the next few seconds (for trailing remarks)."""
        out, deadline = [], time.monotonic() + seconds
        while True:
            try:
                text = self.line(deadline)
            except TimeoutError:
                return out
            if text is None:
                return out
            out.append(text)

    def sanitizer_report(self):
        with open(self.errpath, "rb") as f:
            text = f.read().decode(errors="replace")
        return text if SANITIZER.search(text) else None

    def finish(self):
        try:
            self.send("quit")
        except Fault:
            pass
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.err.close()
        return self.proc.returncode


def edit_words(pos):
    words = ["edit", "#"]
    for side in "wb":
        if side == "b":
            words.append("c")
        for s, p in enumerate(pos.board):
            if p != "." and (p.isupper() == (side == "w")):
                words.append(p.upper() + "abcdefgh"[s % 8] + str(s // 8 + 1))
    return words + ["."]


def derived_castling(pos):
    """After edit every piece counts as unmoved: a king and rook on their home
    squares may castle."""
    b, rights = pos.board, ""
    for k, r, ks, rs, right in (("K", "R", 4, 7, "K"), ("K", "R", 4, 0, "Q"),
                                ("k", "r", 60, 63, "k"), ("k", "r", 60, 56, "q")):
        if b[ks] == k and b[rs] == r:
            rights += right
    return rights


class Game:
    def __init__(self, opts, white, black, fen, prefix, workdir, log):
        self.opts, self.log = opts, log
        self.engines = {"w": white, "b": black}
        pos = Position(fen)
        if fen != START:
            pos.castling, pos.ep = derived_castling(pos), None
        self.fen = fen
        self.prefix = []
        for word in prefix:
            mv = pos.parse(word)
            if mv is None:
                raise SystemExit("bad prefix move %s in %s" % (word, fen))
            self.prefix.append(word)
            pos = pos.play(mv)
        # History starts after the prefix: the prefix is only a way to reach a late
        # move number, so its positions do not count towards repetition.
        self.prefix_halfmove, pos.halfmove = pos.halfmove, 0
        self.pos = pos
        self.history = {}
        replay = Position(fen)
        for word in prefix:
            replay = replay.play(replay.parse(word))
            self.history[replay.key()] = self.history.get(replay.key(), 0) + 1
        self.seen = {pos.key(): 1}
        self.moves = []
        self.stack = []
        self.takebacks = 0
        self.rng = random.Random(len(fen) * 7919 + len(prefix))
        tc = opts.tc
        start_clock = tc[0] if tc else opts.clock
        self.clock = {"w": start_clock, "b": start_clock}
        # The moves played before the start count towards a moves-in-minutes
        # control, as an interface counts the moves of its opening book.
        first = Position(fen).side
        self.moves_made = {first: (len(prefix) + 1) // 2, other(first): len(prefix) // 2}
        self.flagged = None
        self.lost_on_time = None
        self.least = {"w": None, "b": None}  # least clock left after a move
        self.asked = time.monotonic()

    def setup(self, eng):
        eng.send("xboard")
        eng.send("protover 2")
        m = eng.wait_for(r"feature .*done=1", 20, seen=eng.announced)
        for k, v in re.findall(r'(\w+)=("[^"]*"|\S+)', m.string):
            eng.features[k] = v
        cores = self.opts.cores if eng.role == "morvane" else self.opts.opponent_cores
        if cores and eng.announced.get("smp") == "1":
            eng.send("cores %d" % cores)  # the last setting before new, as xboard does
        eng.send("new")
        eng.send("force")
        eng.send("level " + self.opts.level if eng.is_morvane else self.opts.opponent_args)
        if self.opts.ponder:
            eng.send("hard")
        if self.fen != START:
            # With Black to move, a first move a2a3 hands the move to Black before
            # the edit, the way the interface does it for engines without setboard.
            if Position(self.fen).side == "b" and eng.features.get("setboard") != "1":
                eng.send("a2a3")
            if eng.features.get("setboard") == "1":
                eng.send("setboard " + Position(self.fen).fen())
            else:
                for w in edit_words(Position(self.fen)):
                    eng.send(w)
        for word in self.prefix:
            eng.send(word)

    def take_back_now(self):
        # After an edit the engine's record starts at the first move, and remove
        # needs two moves recorded before the one it keeps.
        return (self.opts.takebacks > 0 and len(self.moves) >= 4 and
                self.rng.random() < self.opts.takebacks)

    def tell_clocks(self, eng, side):
        """What the interface sends before each move the engine is to make."""
        self.asked = time.monotonic()
        if (self.opts.clock and eng.is_morvane) or self.opts.tc:
            eng.send("time %d" % max(0, self.clock[side] * 100))
            eng.send("otim %d" % max(0, self.clock[other(side)] * 100))

    def charge(self, side):
        self.clock[side] -= time.monotonic() - self.asked
        left = self.clock[side]
        if self.least[side] is None or left < self.least[side]:
            self.least[side] = left
        if self.opts.tc:
            if left < 0 and not self.lost_on_time:
                self.lost_on_time, self.flag_left = side, left
            base, inc, moves = self.opts.tc
            self.moves_made[side] += 1
            self.clock[side] += inc
            if moves and self.moves_made[side] % moves == 0:
                self.clock[side] += base
            return
        if self.opts.clock and left < 0 and not self.flagged:
            self.flagged = "%s over its time by %.1fs at ply %d" % (
                self.engines[side].name, -left, len(self.moves))

    def start_engine(self, eng, side):
        """The first move of the game for the engine that is to move. "go" alone
        would leave morvane-proto playing the colour it had, so it is told its
        colour first."""
        if eng.is_morvane:
            eng.send("white" if side == "w" else "black")
        self.tell_clocks(eng, side)
        eng.send("go")

    def result_of(self):
        pos = self.pos
        if not pos.legal_moves():
            return ("0-1" if pos.side == "w" else "1-0", "mate") if pos.in_check() else \
                ("1/2-1/2", "stalemate")
        if pos.halfmove >= 100:
            return "1/2-1/2", "fifty moves"
        if self.seen[pos.key()] >= 3:
            return "1/2-1/2", "repetition"
        if pos.insufficient():
            return "1/2-1/2", "material"
        if len(self.moves) >= self.opts.max_plies:
            return "1/2-1/2", "ply limit"
        return None

    def engine_move(self, side):
        """Waits for the move of the engine playing `side`; returns a word or a
        claim ("resign", "draw", "mates")."""
        eng = self.engines[side]
        deadline = time.monotonic() + self.opts.move_timeout
        while True:
            try:
                text = eng.line(deadline)
            except TimeoutError:
                raise Fault("%s: no move within %ss (hang?)" % (eng.name, self.opts.move_timeout))
            if text is None:
                raise Fault("%s: output ended (exit status %s)" % (eng.name, eng.proc.wait()))
            if text.startswith("move"):
                word = text[4:].strip()
                if word:
                    return word
                # With no move to make, the engine says so with a result line.
                raise Fault("%s sent an empty move line" % eng.name)
            if text.strip() == "resign" or text.endswith("resign"):
                return "resign"
            if text.startswith("Illegal move"):
                if len(self.prefix) + len(self.moves) >= 800:
                    return "full"  # the game record holds 800 moves
                raise Fault("%s rejected a legal move: %s" % (eng.name, text))
            if text in ("game is a draw",) or re.match(r"1/2-1/2", text):
                return "draw"

    def check_trailer(self, side):
        """Remarks the engine prints right after its move."""
        eng = self.engines[side]
        if not eng.is_morvane:
            return None
        for text in eng.drain(0.05 if not self.opts.slow_drain else 0.5):
            if text == "computer mates":
                if not (self.pos.in_check() and not self.pos.legal_moves()):
                    raise Fault("%s announced a mate that is not one" % eng.name)
                return "mates"
            if text == "game is a draw":
                return "draw"
        return None

    def play(self):
        for side in "wb":
            self.setup(self.engines[side])
        mover = self.pos.side
        self.start_engine(self.engines[mover], mover)
        first_reply = True
        while True:
            res = self.result_of()
            if res:
                self.after_end(res)
                return res
            side = self.pos.side
            eng = self.engines[side]
            word = self.engine_move(side)
            if word == "resign":
                return ("0-1" if side == "w" else "1-0", "%s resigns" % eng.name)
            if word == "full":
                return ("1/2-1/2", "%s refuses moves past move 800" % eng.name)
            if word == "draw":
                return self.claim(eng)
            mv = self.pos.parse(word)
            if mv is None:
                raise Fault("%s played an illegal move %r in %s" % (eng.name, word, self.pos.fen()))
            self.charge(side)
            if self.lost_on_time:
                return ("0-1" if side == "w" else "1-0", "%s loses on time (%.3fs) at ply %d" % (
                    eng.name, self.flag_left, len(self.moves) + 1))
            self.stack.append(self.pos)
            self.pos = self.pos.play(mv)
            self.moves.append(mvword(mv))
            key = self.pos.key()
            self.seen[key] = self.seen.get(key, 0) + 1
            claim = self.check_trailer(side)
            res = self.result_of()
            if claim == "draw" and not res:
                return self.claim(eng)
            if res:
                self.after_end(res)
                return res
            if claim == "mates":
                raise Fault("%s announced mate but the game goes on" % eng.name)
            if eng.is_morvane and not first_reply and self.take_back_now():
                # As the interface does on a take-back: remove the engine's move
                # and the one before it, then play that one again; the engine
                # replies afresh in the position before its move.
                self.seen[self.pos.key()] -= 1
                self.pos = self.stack.pop()
                self.moves.pop()
                self.takebacks += 1
                eng.send("remove")
                self.tell_clocks(eng, side)
                eng.send(self.moves[-1])
                continue
            rival = self.engines[other(side)]
            if not first_reply:
                self.tell_clocks(rival, other(side))
            rival.send(mvword(mv))
            if first_reply:
                # The rival was left in force mode by the setup: "go" makes it play
                # the side now to move; from then on each move gets a reply.
                first_reply = False
                self.start_engine(rival, self.pos.side)

    def claim(self, eng):
        """A draw claim ends the game; one with no basis in the rules is a fault,
        as it is for a GUI that checks claims (the claimer loses)."""
        basis = self.draw_basis()
        if basis in ("no draw by the rules", "a position repeated once"):
            raise Fault("%s claimed a draw with %s in %s" % (eng.name, basis, self.pos.fen()))
        return ("1/2-1/2", "%s claims a draw (%s)" % (eng.name, basis))

    def draw_basis(self):
        """What the referee's rules say about a draw claimed now."""
        res = self.result_of()
        if res:
            return res[1]
        if self.seen[self.pos.key()] >= 2:
            return "a position repeated once"
        if (self.pos.halfmove == len(self.moves) and
                self.prefix_halfmove + self.pos.halfmove >= 99):
            return "fifty moves counting the moves before the start"
        if self.history.get(self.pos.key(), 0) >= 2:
            return "repeated in the moves before the start"
        return "no draw by the rules"

    def after_end(self, res):
        """With mate or stalemate on the board, the side to move has no move: give
        it the last move and make sure it does not play one."""
        if res[1] not in ("mate", "stalemate") or not self.moves:
            return
        eng = self.engines[self.pos.side]
        if len(self.moves) == 1:
            return
        for text in eng.drain(1.5):
            if text.startswith("move ") and text[5:].strip():
                raise Fault("%s moved %r with no legal move (%s)" % (eng.name, text, res[1]))


def load_positions(path):
    out = []
    if not path:
        return out
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fen, _, moves = line.partition("|")
            pos = Position(fen.strip())
            if pos.in_check(other(pos.side)) or None in (pos.king_square("w"),
                                                         pos.king_square("b")):
                raise SystemExit("not a legal position: " + line)
            out.append((fen.strip(), moves.split()))
    return out


def run_game(opts, n, fen, prefix, morvane_white):
    """Plays game n; a game in which the opponent crashed (fairymax dies of a
    segmentation fault now and then) tells nothing about morvane-proto and is
    played again, twice at most."""
    for attempt in (1, 2, 3):
        outcome = play_game(opts, n, fen, prefix, morvane_white, last_try=attempt == 3)
        if outcome is not None:
            return outcome
        print("game %d: the opponent crashed; the game is played again" % n, flush=True)


def play_game(opts, n, fen, prefix, morvane_white, last_try):
    log = []
    workdir = tempfile.mkdtemp(prefix="referee-")
    if opts.book:
        os.symlink(os.path.abspath(opts.book), os.path.join(workdir, os.path.basename(opts.book)))
    names = ("morvane", "opponent") if morvane_white else ("opponent", "morvane")
    engines = {}
    for side, name in zip("wb", names):
        if name == "morvane" or opts.opponent == "morvane":
            path, args, is_m = opts.engine, opts.morvane_args.split(), True
            label = "morvane-" + side if opts.opponent == "morvane" else "morvane"
        else:
            path, args, is_m = opts.opponent, opts.opponent_cmdline.split(), False
            label = os.path.basename(opts.opponent)
        engines[side] = Engine(label, path, args, is_m, workdir, log)
        engines[side].role = name
    fault, res = None, None
    game = None
    opponent_crashed = False
    try:
        game = Game(opts, engines["w"], engines["b"], fen, prefix, workdir, log)
        res = game.play()
        if game.takebacks:
            res = (res[0], res[1] + "; %d take-backs" % game.takebacks)
        if game.flagged:
            res = (res[0], res[1] + "; " + game.flagged)
    except Fault as e:
        fault = str(e)
    for side, eng in engines.items():
        for text in eng.drain(0.2):
            pass
        status = eng.finish()
        if not eng.is_morvane and status is not None and status < 0:
            opponent_crashed = True  # killed by a signal of its own
        if status not in (0, None) and eng.is_morvane and not fault:
            fault = "%s exited with status %s" % (eng.name, status)
        if eng.is_morvane:
            report = eng.sanitizer_report()
            if report:
                fault = (fault + "; " if fault else "") + "%s sanitizer report:\n%s" % (
                    eng.name, report[:3000])
    if fault and opponent_crashed and not last_try:
        return None
    plies = len(game.moves) if game else 0
    desc = "%s vs %s" % (engines["w"].name, engines["b"].name)
    least = None
    if game and (opts.tc or opts.clock):
        for side, eng in engines.items():
            if eng.is_morvane and game.least[side] is not None:
                least = game.least[side] if least is None else min(least, game.least[side])
    if fault or opts.keep_logs:
        os.makedirs(opts.out, exist_ok=True)
        path = os.path.join(opts.out, "game%03d.log" % n)
        with open(path, "w") as f:
            f.write("start %s\nprefix %s\nmoves %s\n\n" % (fen, " ".join(prefix),
                                                          " ".join(game.moves) if game else ""))
            f.write("\n".join(log) + "\n")
    clock_note = "" if least is None else "; least clock %.3fs" % least
    if fault:
        print("game %d: %s: FAULT after %d plies: %s [%s]" % (n, desc, plies, fault, path),
              flush=True)
    else:
        print("game %d: %s: %s (%s) after %d plies%s" % (n, desc, res[0], res[1], plies,
                                                       clock_note), flush=True)
    return fault, res, morvane_white, least


def parse_tc(text):
    """"30" (sudden death, seconds), "120+1" (with an increment), "40/60" (moves in
    seconds): (base, increment, moves)."""
    m = re.fullmatch(r"(?:(\d+)/)?(\d+(?:\.\d+)?)(?:\+(\d+))?", text)
    if not m:
        raise argparse.ArgumentTypeError("time control as 30, 120+1 or 40/60")
    return float(m.group(2)), int(m.group(3) or 0), int(m.group(1) or 0)


def level_words(tc):
    """The level command of a time control, the base in minutes:seconds."""
    base, inc, moves = tc
    minutes, seconds = divmod(int(base), 60)
    return "%d %s %d" % (moves, "%d:%02d" % (minutes, seconds) if seconds else str(minutes), inc)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--engine", required=True, help="morvane-proto")
    ap.add_argument("--opponent", default="/usr/games/fairymax",
                    help="another xboard engine, or 'morvane' for a second morvane-proto")
    ap.add_argument("--opponent-cmdline", default="", help="arguments for the opponent program")
    ap.add_argument("--opponent-args", default="st 1", help="time command for the opponent")
    ap.add_argument("--level", default="1 1 0", help="level arguments for morvane-proto")
    ap.add_argument("--games", type=int, default=2)
    ap.add_argument("--first", type=int, default=0, help="number of the first game")
    ap.add_argument("--positions", help="file of start positions")
    ap.add_argument("--book", help="opening book file to put beside the engine")
    ap.add_argument("--max-plies", type=int, default=300)
    ap.add_argument("--move-timeout", type=float, default=30)
    ap.add_argument("--morvane-args", default="", help="arguments for morvane-proto (-a: ponder)")
    ap.add_argument("--clock", type=float, default=0,
                    help="seconds per side for the game; morvane-proto then gets time/otim")
    ap.add_argument("--takebacks", type=float, default=0,
                    help="chance that a move of morvane-proto is taken back with remove")
    ap.add_argument("--keep-logs", action="store_true", help="write every game's log")
    ap.add_argument("--slow-drain", action="store_true")
    ap.add_argument("--out", default="referee-faults")
    ap.add_argument("--tc", type=parse_tc, help="real clocks for both sides: 30, 120+1, 40/60")
    ap.add_argument("--ponder", action="store_true", help="both programs think on the "
                    "opponent's time (hard)")
    ap.add_argument("--paired", action="store_true",
                    help="each start position twice, colours swapped")
    ap.add_argument("--jobs", type=int, default=1, help="games played at a time")
    ap.add_argument("--cores", type=int, default=0, help="cores N for morvane-proto")
    ap.add_argument("--opponent-cores", type=int, default=0, help="cores N for the opponent")
    opts = ap.parse_args()
    if opts.tc:
        opts.level = level_words(opts.tc)
        opts.opponent_args = "level " + opts.level
    if opts.opponent != "morvane" and not os.access(opts.opponent, os.X_OK):
        print("opponent %s is not installed: nothing to play" % opts.opponent)
        sys.exit(77)  # CTest's skip code
    positions = load_positions(opts.positions) or [(START, [])]
    faults, score = 0, {"morvane": 0.0, "opponent": 0.0}
    record = {1: 0, 0.5: 0, 0: 0}  # morvane-proto's wins, draws and losses
    tally = {}
    least, on_time = None, 0
    games = []
    for i in range(opts.games):
        n = opts.first + i
        fen, prefix = positions[(n // 2 if opts.paired else n) % len(positions)]
        games.append((n, fen, prefix, n % 2 == 0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        results = list(pool.map(lambda g: run_game(opts, *g), games))
    for fault, res, mw, game_least in results:
        if game_least is not None:
            least = game_least if least is None else min(least, game_least)
        if res and "morvane" in res[1] and "loses on time" in res[1]:
            on_time += 1
        if fault:
            faults += 1
            continue
        tally[res[1]] = tally.get(res[1], 0) + 1
        pts = {"1-0": (1, 0), "0-1": (0, 1)}.get(res[0], (0.5, 0.5))
        score["morvane"] += pts[0] if mw else pts[1]
        score["opponent"] += pts[1] if mw else pts[0]
        record[pts[0] if mw else pts[1]] += 1
    print("summary: %d games, %d faults, morvane %.1f - opponent %.1f, endings %s" % (
        opts.games, faults, score["morvane"], score["opponent"], tally))
    print("record: morvane +%d =%d -%d" % (record[1], record[0.5], record[0]))
    if opts.tc or opts.clock:
        print("clock: morvane lost %d on time; least time left after a move %s" % (
            on_time, "%.3fs" % least if least is not None else "-"))
    sys.exit(1 if faults or on_time else 0)


if __name__ == "__main__":
    main()
