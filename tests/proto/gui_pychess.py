#!/usr/bin/env python3
"""PyChess, headless under Xvfb (with openbox), plays morvane-proto: the person is
White, and takes a move back while the engine thinks on its reply, then plays on.
PyChess's take-back sends force and undo while the search runs; the engine must
stop without a move and take the replayed move for White.

PyChess keeps its engines in ~/.config/pychess/engines.json and its settings in
~/.config/pychess/config: the test writes both in a scratch home (the engine as the
only one, its own opening book off, plain board colours that the screenshot shows
exactly). The person's moves are clicks on the board, found on a screenshot by
those colours; the take-back is Ctrl+Z. PyChess's debug log holds every line it
writes to the engine and reads back: the test passes when the engine's replies
are moves PyChess accepts (no "can't validate", no parsing error, no illegal move
and no discarded move), the take-back was sent while it thought, and the engine
never ended abnormally. The logs and screenshots stay in the artifacts directory.
"""
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gui_gnome_chess import read_ppm  # noqa: E402
from gui_match import engine_failures, start_xvfb, write_wrapper  # noqa: E402

PYCHESS = "/usr/games/pychess"
LIGHT, DARK = b"\xff\x80\x80", b"\x80\x80\xff"
LIMIT = 240  # seconds for the whole run
SKIP = 77
# What PyChess logs when the engine's board and its own part.
PROBLEM = r"can't validate|ParsingError|illegal move|Discarding engine's move|Engine.*died"


class Failure(Exception):
    pass


def write_home(home, wrapper, engine_dir):
    config = os.path.join(home, ".config", "pychess")
    os.makedirs(config)
    with open(os.path.join(config, "engines.json"), "w") as f:
        json.dump([{"name": "Morvane", "protocol": "xboard", "command": wrapper,
                    "workingDirectory": engine_dir, "recheck": True, "country": "unknown",
                    "comment": "", "level": 20}], f)
    with open(os.path.join(config, "config"), "w") as f:
        f.write("[General]\n"
                "book_depth_max = 0\n"            # no moves from PyChess's own book
                "analyzer_check = False\n"        # no hint and spy analysers
                "inv_analyzer_check = False\n"
                "opening_check = False\n"
                "show_tip_at_startup = False\n"
                "dont_show_externals_at_startup = True\n"
                "board_style = 0\n"               # squares in plain colours
                "lightcolour = #ff8080\n"
                "darkcolour = #8080ff\n"
                # The New Game dialog: a person as White, the first engine as
                # Black at full strength (no depth limit).
                "whitePlayerCombobox = 0\n"
                "blackPlayerCombobox = 1\n"
                "skillSlider2 = 20\n"
                # Five minutes each: the engine thinks long enough on its
                # replies to be interrupted.
                "notimeRadio = 0\n"
                "blitzRadio = 1\n")


class PyChess:
    def __init__(self, artifacts, engine):
        self.artifacts = artifacts
        home = os.path.join(artifacts, "home")
        engine_dir = os.path.join(artifacts, "engine-dir")
        os.makedirs(engine_dir)
        wrapper, self.status_file = write_wrapper(engine, artifacts)
        write_home(home, wrapper, engine_dir)
        self.xvfb, self.display = start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        GSK_RENDERER="cairo", LIBGL_ALWAYS_SOFTWARE="1", NO_AT_BRIDGE="1")
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.out = open(os.path.join(artifacts, "pychess.out"), "w")
        # A session bus of its own, which goes with the process group: otherwise
        # GTK starts one through dbus-launch that outlives the test.
        self.gui = subprocess.Popen(["dbus-run-session", "--", PYCHESS, "--no-version-check",
                                     "--log-debug"], env=self.env,
                                    stdout=self.out, stderr=subprocess.STDOUT,
                                    start_new_session=True)
        self.logdir = os.path.join(home, ".local", "share", "pychess")
        self.start = time.monotonic()

    def close(self):
        for proc in (self.gui, self.wm):
            if proc.poll() is None:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.out.close()

    def log(self):
        lines = []
        for path in sorted(glob.glob(os.path.join(self.logdir, "*.log"))):
            with open(path, errors="replace") as f:
                lines += f.read().splitlines()
        return lines

    def engine_lines(self):
        """The lines PyChess logged for the engine's process, without the prefix."""
        out = []
        for l in self.log():
            m = re.match(r"\S+ \('Morvane[^']*', '[^']*'\) \w+: (.*)$", l)
            if m:
                out.append(m.group(1))
        return out

    def problems(self):
        return [l for l in self.log() if re.search(PROBLEM, l, re.I)]

    def check(self, what):
        if self.problems():
            raise Failure("\n  ".join(["PyChess's log shows problems:"] + self.problems()[:20]))
        bad = engine_failures(self.status_file)
        if bad:
            raise Failure("morvane-proto ended abnormally (pid, status): %s" % bad)
        if self.gui.poll() is not None:
            raise Failure("PyChess ended while waiting for " + what)
        if time.monotonic() - self.start > LIMIT:
            raise Failure("timed out waiting for " + what)

    def wait(self, what, test):
        while True:
            found = test()
            if found:
                return found
            self.check(what)
            time.sleep(0.3)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, check=True, timeout=10,
                              stdout=subprocess.PIPE, text=True).stdout.split()

    def window(self, name):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
        return found[0] if found else None

    def key(self, name, keys):
        w = self.wait("the window " + name, lambda: self.window(name))
        self.xdotool("windowactivate", "--sync", w)
        self.xdotool("key", keys)

    def open_with(self, name, keys, shown, patience=10):
        """Presses keys in the window `name` until the window `shown` opens: a key
        pressed while PyChess is still starting up (a busy machine) can be lost."""
        while True:
            self.key(name, keys)
            end = time.monotonic() + patience
            while time.monotonic() < end:
                if self.window(shown):
                    return
                self.check("the window " + shown)
                time.sleep(0.3)

    def screenshot(self, name=None):
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, env=self.env, timeout=20).stdout
        if name:
            with open(os.path.join(self.artifacts, name + ".ppm"), "wb") as f:
                f.write(shot)
        return shot

    def board(self):
        """The board's area (left, top, size of a square) from its two square colours."""
        w, h, rows = read_ppm(self.screenshot())
        xs, ys = [], []
        for y in range(0, h, 2):
            row = rows[y]
            for colour in (LIGHT, DARK):
                start = row.find(colour)
                while start >= 0 and start % 3:
                    start = row.find(colour, start + 1)
                if start < 0:
                    continue
                end = row.rfind(colour)
                while end >= 0 and end % 3:
                    end = row.rfind(colour, 0, end)
                xs += [start // 3, end // 3]
                ys.append(y)
        if not xs:
            return None
        left, right, top, bottom = min(xs), max(xs) + 1, min(ys), max(ys) + 2
        size = (right - left) / 8
        if size < 20 or abs((bottom - top) - (right - left)) > 0.1 * (right - left):
            return None
        return left, top, size

    def click(self, square):
        board = self.wait("the board", self.board)
        left, top, size = board
        f, r = "abcdefgh".index(square[0]), int(square[1]) - 1
        x, y = int(left + (f + 0.5) * size), int(top + (7.5 - r) * size)
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        time.sleep(0.4)

    def move(self, move):
        self.click(move[:2])
        self.click(move[2:4])


def sent_count(p, line):
    return sum(1 for l in p.engine_lines() if l == line)


def replies(p):
    return [l for l in p.engine_lines() if re.match(r"move [a-h][1-8][a-h][1-8]", l)]


def run(engine, artifacts):
    p = PyChess(artifacts, engine)
    try:
        p.wait("the engine's features", lambda: "feature done=1" in p.engine_lines())
        # The welcome page's Start Game, with Morvane as the opponent.
        p.open_with("PyChess", "ctrl+n", "New Game")
        time.sleep(1)
        p.screenshot("new-game")
        p.key("New Game", "Return")
        p.wait("the game to start", lambda: any("game_started" in l for l in p.log())
               and p.board())
        time.sleep(1)
        p.screenshot("board")
        # PyChess sends the person's move; the engine, not in force mode, thinks.
        p.move("e2e4")
        p.wait("the engine to think", lambda: sent_count(p, "e2e4") >= 1)
        time.sleep(1.5)
        # The take-back while it thinks.
        p.key("PyChess", "ctrl+z")
        p.wait("the take-back", lambda: sent_count(p, "undo") >= 1)
        time.sleep(1)
        p.screenshot("after-undo")
        p.move("d2d4")
        p.wait("the engine's reply", lambda: replies(p))
        p.move("g1f3")
        p.wait("the engine's second reply", lambda: len(replies(p)) >= 2)
        time.sleep(1)
        p.screenshot("end")
        lines, log = p.engine_lines(), p.log()
    finally:
        p.close()
    problems = [l for l in log if re.search(PROBLEM, l, re.I)]
    problems += [l for l in lines if re.match(r"(Illegal move|Error|tellusererror)", l)]
    undo = lines.index("undo")
    if "force" not in lines[:undo] or any(re.match(r"move ", l) for l in lines[undo - 2:undo]):
        problems.append("the take-back was not sent while the engine thought")
    if problems:
        raise Failure("\n  ".join(["PyChess's log shows problems:"] + problems[:20]))
    print("engine replies: %s" % ", ".join(replies_of(lines)))


def replies_of(lines):
    return [l.split()[1] for l in lines if re.match(r"move [a-h][1-8][a-h][1-8]", l)]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gui_pychess.py MORVANE-PROTO ARTIFACTS-DIR")
    engine, artifacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in (PYCHESS, shutil.which("Xvfb"), shutil.which("openbox"), shutil.which("xdotool"),
                 shutil.which("import"), shutil.which("dbus-run-session")):
        if not tool or not os.path.exists(tool):
            print("SKIP: needs Debian's pychess, xvfb, openbox, xdotool, imagemagick and dbus")
            sys.exit(SKIP)
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    try:
        run(engine, artifacts)
    except Failure as e:
        print("FAIL: %s" % e)
        sys.exit(1)
    print("PASS; the logs are in " + artifacts)


if __name__ == "__main__":
    main()
