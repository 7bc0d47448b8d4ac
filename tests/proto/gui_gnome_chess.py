#!/usr/bin/env python3
"""GNOME Chess, headless under Xvfb, plays morvane-proto (or, with "uci" as a third
argument, morvane-uci over the Universal Chess Interface): with the person as White
and as Black at the "hard" level (pondering on), each with a take-back, and at the
"easy" level (sd 1). The person's moves are mouse clicks on the board, found on a
screenshot; the take-back is GNOME Chess's own Undo (Ctrl+Z).

GNOME Chess never says which colour the engine plays: it sends force and the
person's move, then go (over UCI: the whole game as a position line, then go). It logs every line it writes to the engine and reads back
(G_MESSAGES_DEBUG=all), and that log is the oracle: the test passes when every go
is answered by a move, every engine move is legal for the side on move (the
project's own rules in tests/match/chessrules.py follow the game), GNOME Chess calls
none illegal, and at "easy" the engine searches no deeper than one ply.

GNOME Chess reads its engines only from /etc/gnome-chess/engines.conf: the test
adds the entry the package ships (data/gnome-chess-engines.conf) there and puts
the file back as it was afterwards, also after a failure or a signal; a copy left
by a run that was killed is put back at the next start. The engine runs under a
wrapper that records its exit status.
Logs and screenshots stay in the artifacts directory.
"""
import fcntl
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "match"))
import chessrules  # noqa: E402

GNOME_CHESS = "/usr/games/gnome-chess"
CONF = "/etc/gnome-chess/engines.conf"
STATE = "/var/tmp/morvane-gnome-chess-test"  # lock, and the copy of CONF while a run lasts
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


class Cecp:
    """morvane-proto as GNOME Chess drives it: the entry the package ships for users
    to add, and the lines of the log that show the game."""
    binary = "morvane-proto"
    entry = os.path.join(DATA, "gnome-chess-engines.conf")
    opponent = "Morvane"
    started = r"Writing line to engine: 'xboard'"
    move = r"Read from engine: '(?:move |My move is: )([a-h][1-8][a-h][1-8][qrbn]?)'"
    go = r"Writing line to engine: 'go'$"
    easy_sent = r"Writing line to engine: 'sd 1'"
    too_deep = r"Read from engine: 'Depth= ([2-9]|\d\d)"
    undo = r"Writing line to engine: 'undo'"

    @staticmethod
    def sent_move(word, moves):
        return r"Writing line to engine: '%s'" % word


class Uci(Cecp):
    """morvane-uci: every search gets the game as a position line; a take-back
    sends nothing, the next position line is shorter."""
    binary = "morvane-uci"
    entry = os.path.join(DATA, "gnome-chess-engines-uci.conf")
    opponent = "Morvane UCI"
    started = r"Writing line to engine: 'uci'"
    move = r"Read from engine: 'bestmove ([a-h][1-8][a-h][1-8][qrbn]?)"
    go = r"Writing line to engine: 'go\b"
    easy_sent = r"Writing line to engine: 'go .*depth 1"
    too_deep = r"Read from engine: 'info depth ([2-9]|\d\d)"
    undo = None

    @staticmethod
    def sent_move(word, moves):
        # The position line holds the whole game, the clicked move last.
        return r"Writing line to engine: 'position startpos moves %s'$" % " ".join(moves + [word])


PROFILE = Cecp
LIMIT = 240  # seconds for the whole run
REPLY = 40  # seconds for one engine move (the machine may be busy)
FRAME = b"\x2e\x34\x36"  # the dark frame around the board, #2e3436
SKIP = 77

# (name, the person's colour, level, person's moves, take back after that many)
GAMES = [
    ("white-hard", "white", "hard", 4, 2),
    ("black-hard", "black", "hard", 4, 2),
    ("white-easy", "white", "easy", 3, None),
]


class Failure(Exception):
    pass


def on_signal(sig, frame):
    raise Failure("stopped by signal %d" % sig)


# ----- engines.conf: the entry for the test, and the file put back -----

def restore_conf():
    backup = os.path.join(STATE, "engines.conf")
    missing = os.path.join(STATE, "engines.conf.missing")
    if os.path.exists(backup):
        with open(backup, "rb") as f:
            text = f.read()
        with open(CONF, "wb") as f:  # the same file: owner and mode stay
            f.write(text)
        os.remove(backup)
    elif os.path.exists(missing):
        if os.path.exists(CONF):
            os.remove(CONF)
        os.remove(missing)


def add_entry():
    with open(PROFILE.entry) as f:
        entry = "\n" + f.read()
    os.makedirs(STATE, exist_ok=True)
    if os.path.exists(CONF):
        shutil.copyfile(CONF, os.path.join(STATE, "engines.conf.tmp"))
        os.rename(os.path.join(STATE, "engines.conf.tmp"), os.path.join(STATE, "engines.conf"))
        with open(CONF, "a") as f:
            f.write(entry)
    else:
        open(os.path.join(STATE, "engines.conf.missing"), "w").close()
        os.makedirs(os.path.dirname(CONF), exist_ok=True)
        with open(CONF, "w") as f:
            f.write(entry)


# ----- the display, GNOME Chess and the engine -----

def start_xvfb():
    # -noreset: the games run one after the other on one display, and a server
    # that resets when the last window closes refuses the next game's start.
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as r:
        while not number.endswith(b"\n"):
            c = r.read(1)
            if not c:
                raise Failure("Xvfb did not start")
            number += c
    return proc, ":" + number.decode().strip()


def write_wrapper(engine, artifacts):
    bindir = os.path.join(artifacts, "bin")
    os.makedirs(bindir, exist_ok=True)
    path = os.path.join(bindir, PROFILE.binary)
    status = os.path.join(artifacts, "engine-status")
    with open(path, "w") as f:
        f.write('#!/bin/sh\n"%s" "$@"\ns=$?\necho "$$ $s" >> "%s"\nexit $s\n' % (engine, status))
    os.chmod(path, 0o755)
    return bindir, status


def settings(home, colour, level):
    d = os.path.join(home, ".config", "glib-2.0", "settings")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "keyfile"), "w") as f:
        f.write("[org/gnome/Chess]\nopponent='%s'\nplay-as='%s'\ndifficulty='%s'\n"
                "show-move-hints=false\nboard-side='white'\nwidth=700\nheight=600\n"
                % (PROFILE.opponent, colour, level))


class Gui:
    def __init__(self, display, bindir, home, log_path):
        self.display, self.log_path, self.home = display, log_path, home
        env = dict(os.environ, DISPLAY=display, HOME=home, GSETTINGS_BACKEND="keyfile",
                   GSK_RENDERER="cairo", LIBGL_ALWAYS_SOFTWARE="1", G_MESSAGES_DEBUG="all",
                   NO_AT_BRIDGE="1", XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
        env["GDK_BACKEND"] = "x11"  # the Xvfb display, whatever else the session has
        for name in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        self.out = open(log_path, "w")
        # Its own session: the bus, GNOME Chess and the engine end together.
        self.proc = subprocess.Popen(["dbus-run-session", "--", GNOME_CHESS], env=env, cwd=home,
                                     stdout=self.out, stderr=subprocess.STDOUT,
                                     start_new_session=True)

    def stop(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.proc.wait(timeout=3)
                break
            except subprocess.TimeoutExpired:
                pass
        self.out.close()

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read().splitlines()

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=dict(os.environ, DISPLAY=self.display, HOME=self.home),
                       check=True, timeout=10)

    def screenshot(self, path=None):
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                              env=dict(os.environ, DISPLAY=self.display, HOME=self.home), timeout=20).stdout
        if path:
            with open(path, "wb") as f:
                f.write(shot)
        return shot


def read_ppm(data):
    """Width, height and the rows of a binary PPM."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("unexpected screenshot format")
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return w, h, [pixels[y * w * 3:(y + 1) * w * 3] for y in range(h)]


def frame_runs(row):
    """Pixel positions where the row holds the frame colour."""
    return [x for x in range(0, len(row) // 3) if row[3 * x:3 * x + 3] == FRAME]


def find_board(shot):
    """The squares' area (left, top, size of a square), from the frame around it: the
    rows that are frame all across are its top and bottom borders, and along a row
    between them the frame's two inner edges bound the squares."""
    w, h, rows = read_ppm(shot)
    wide = [y for y in range(h) if rows[y].count(FRAME) > 200]
    if not wide:
        return None
    top_border = [y for y in wide if y <= wide[0] + (wide[-1] - wide[0]) // 2]
    bottom_border = [y for y in wide if y > top_border[-1]]
    if not bottom_border:
        return None
    top, bottom = top_border[-1] + 1, bottom_border[0]
    xs = frame_runs(rows[(top + bottom) // 2])
    inner = [x for i, x in enumerate(xs[:-1]) if xs[i + 1] - x > 8]
    if len(inner) != 1:
        return None
    left = inner[0] + 1
    right = xs[xs.index(inner[0]) + 1]
    size = (right - left) / 8
    if size < 10 or abs((bottom - top) - (right - left)) > 8:
        return None
    return left, top, size


def centre(board, square):
    left, top, size = board
    f, r = "abcdefgh".index(square[0]), int(square[1]) - 1
    return int(left + (f + 0.5) * size), int(top + (7.5 - r) * size)


# ----- one game -----

class Game:
    def __init__(self, gui, name, artifacts, deadline):
        self.gui, self.name, self.artifacts, self.deadline = gui, name, artifacts, deadline
        self.pos = chessrules.Position()
        self.history = []  # positions before each move, for take-backs
        self.moves = []  # the game's moves in coordinates
        self.read = 0  # log lines looked at so far
        self.engine_moves = 0

    def wait_log(self, pattern, seconds):
        """The first match of pattern in log lines not yet looked at."""
        end = min(time.monotonic() + seconds, self.deadline)
        while True:
            lines = self.gui.log()
            for i in range(self.read, len(lines)):
                self.check_line(lines[i])
                m = re.search(pattern, lines[i])
                if m:
                    self.read = i + 1
                    return m
            if self.gui.proc.poll() is not None:
                raise Failure("%s: GNOME Chess ended (status %s)" % (self.name, self.gui.proc.returncode))
            if time.monotonic() > end:
                return None
            time.sleep(0.2)

    def check_line(self, line):
        if re.search(r"is illegal|[Dd]esync|confused", line):
            raise Failure("%s: GNOME Chess refused a move: %s" % (self.name, line))

    def play(self, word):
        mv = self.pos.parse(word)
        if mv is None:
            raise Failure("%s: %s is not a legal move for %s in %s"
                          % (self.name, word, self.pos.side, self.pos.fen()))
        self.history.append(self.pos)
        self.moves.append(word)
        self.pos = self.pos.play(mv)

    def engine_move(self):
        m = self.wait_log(PROFILE.move, REPLY)
        if not m:
            raise Failure("%s: no engine move within %d s" % (self.name, REPLY))
        self.play(m.group(1))
        self.engine_moves += 1

    def board(self):
        # The first start on a fresh machine may build the font cache first.
        for attempt in range(60):
            try:
                b = find_board(self.gui.screenshot())
            except (Failure, ValueError, IndexError, subprocess.TimeoutExpired):
                b = None  # the window may still be coming up
            if b:
                return b
            time.sleep(0.5)
        self.gui.screenshot(os.path.join(self.artifacts, self.name + "-noboard.ppm"))
        raise Failure("%s: no board found on the screen" % self.name)

    def person_move(self, rng):
        moves = [m for m in self.pos.legal_moves() if not m[2]]  # no promotion dialogue
        if not moves:
            return False
        word = chessrules.mvword(rng.choice(moves))
        for attempt in range(3):
            b = self.board()
            for sq in (word[:2], word[2:4]):
                x, y = centre(b, sq)
                self.gui.xdotool("mousemove", str(x), str(y), "click", "1")
                time.sleep(0.3)
            if self.wait_log(PROFILE.sent_move(word, self.moves), 10):
                self.play(word)
                return True
            # A click lost during an animation: clear a selection and try again.
            self.gui.xdotool("key", "Escape")
        self.gui.screenshot(os.path.join(self.artifacts, self.name + "-click.ppm"))
        raise Failure("%s: GNOME Chess did not take the clicked move %s" % (self.name, word))

    def take_back(self):
        # A click on the frame gives the window the keyboard without touching a square.
        left, top, size = self.board()
        self.gui.xdotool("mousemove", str(int(left - size / 4)), str(int(top + 4 * size)), "click", "1")
        self.gui.xdotool("key", "ctrl+z")
        for _ in range(2):
            if PROFILE.undo and not self.wait_log(PROFILE.undo, 10):
                raise Failure("%s: GNOME Chess sent no undo" % self.name)
            self.pos = self.history.pop()
            self.moves.pop()
        if not PROFILE.undo:
            time.sleep(1)  # nothing goes to the engine until the next move


def play_game(engine_dir, display, artifacts, plan, seed, deadline):
    name, colour, level, moves, take_back_after = plan
    home = os.path.join(artifacts, name)
    os.makedirs(home)
    settings(home, colour, level)
    gui = Gui(display, engine_dir, home, os.path.join(artifacts, name + ".log"))
    game = Game(gui, name, artifacts, deadline)
    rng = random.Random(seed)
    started = time.monotonic()
    try:
        if not game.wait_log(PROFILE.started, 60):
            raise Failure("%s: GNOME Chess did not start %s" % (name, PROFILE.binary))
        if colour == "black":
            game.engine_move()
        for n in range(1, moves + 1):
            if not game.person_move(rng):
                break
            game.engine_move()
            if n == take_back_after:
                game.take_back()
                if not game.person_move(rng):
                    break
                game.engine_move()
        time.sleep(0.5)
        game.wait_log(r"$^", 0)  # check what has come in since
        gui.screenshot(os.path.join(artifacts, name + "-end.ppm"))
    finally:
        gui.stop()
    lines = gui.log()
    gos = sum(1 for l in lines if re.search(PROFILE.go, l))
    if gos != game.engine_moves:
        raise Failure("%s: %d go lines, %d engine moves" % (name, gos, game.engine_moves))
    if level == "easy":
        if not any(re.search(PROFILE.easy_sent, l) for l in lines):
            raise Failure("%s: GNOME Chess did not ask for depth 1" % name)
        deep = [l for l in lines if re.search(PROFILE.too_deep, l)]
        if deep:
            raise Failure("%s: the engine searched deeper than sd 1: %s" % (name, deep[0]))
    print("%s: %d engine moves, the last position %s, %.0f s"
          % (name, game.engine_moves, game.pos.fen(), time.monotonic() - started))


def engine_failures(status_file):
    if not os.path.exists(status_file):
        return []
    with open(status_file) as f:
        return [l.strip() for l in f if l.split()[1] not in ("0", "143", "137")]


def run(engine, artifacts):
    start = time.monotonic()
    deadline = start + LIMIT
    engine_dir, status_file = write_wrapper(engine, artifacts)
    xvfb, display = start_xvfb()
    try:
        for i, plan in enumerate(GAMES):
            play_game(engine_dir, display, artifacts, plan, 11 + i, deadline)
            bad = engine_failures(status_file)
            if bad:
                raise Failure("%s ended abnormally (pid, status): %s" % (PROFILE.binary, bad))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("GNOME Chess games took %.0f seconds" % (time.monotonic() - start))


def main():
    global PROFILE
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["uci"]):
        sys.exit("usage: gui_gnome_chess.py MORVANE-PROTO ARTIFACTS-DIR | MORVANE-UCI ARTIFACTS-DIR uci")
    engine, artifacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if sys.argv[3:] == ["uci"]:
        PROFILE = Uci
    for tool in (GNOME_CHESS, shutil.which("Xvfb"), shutil.which("xdotool"),
                 shutil.which("import"), shutil.which("dbus-run-session")):
        if not tool or not os.path.exists(tool):
            print("FAIL: needs Debian's gnome-chess, xvfb, xdotool, dbus-x11 and imagemagick")
            sys.exit(1)
    if os.geteuid() != 0:
        print("SKIP: adding the engine to %s needs root" % CONF)
        sys.exit(SKIP)
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, on_signal)
    os.makedirs(STATE, exist_ok=True)
    with open(os.path.join(STATE, "lock"), "w") as lock:
        # One run at a time edits the file.
        fcntl.flock(lock, fcntl.LOCK_EX)
        restore_conf()  # left by a run that was killed
        try:
            add_entry()
            run(engine, artifacts)
        except Failure as e:
            print("FAIL: " + str(e))
            sys.exit(1)
        finally:
            restore_conf()
    print("PASS; the logs are in " + artifacts)


if __name__ == "__main__":
    main()
