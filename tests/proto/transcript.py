#!/usr/bin/env python3
"""Runs a program (morvane-proto, morvane-uci) through pipes and checks its replies
against a transcript.

The program runs in a fresh empty directory (no opening book there, so play is
deterministic), with HOME pointing at it. Options: --run CMD runs the program
through CMD (wine for a Windows build); --home DIR is where the program keeps
saved games when it does not take HOME (wine gives USERPROFILE itself: tests that
look at saved files then run one at a time); --crlf ends every line sent with
CR LF, as Windows interfaces do; --output-crlf takes the CR of the program's CR LF
line ends (a Windows program's text mode) as part of the line end. Transcript lines, one directive each:

  args A B ...      command-line arguments (before the first send)
  send TEXT         write TEXT and a line end ("send" alone: an empty line);
                    $NAME in TEXT is replaced by a value kept with "keep"
  sendcrlf TEXT     write TEXT and a CR LF line end, as some systems do
  sendother NAME A B  send A, or B when A is the value kept as NAME
  sendfill N TEXT   write TEXT N times, then a line end (after the text of a
                    "prefix" directive, when one came before it)
  prefix TEXT       the next sendfill starts its line with TEXT
  sleep S           wait S seconds before the next directive (to let the
                    program finish what it does by itself)
  expect TEXT       wait for an output line equal to TEXT
  next TEXT         the very next output line must equal TEXT
  match RE          wait for an output line matching RE as a whole
  nextmatch RE      the very next output line must match RE
  keep NAME RE      wait for an output line matching RE and keep its first group
  absent TEXT       no line equal to TEXT until the next expectation is met
  absentmatch RE    no line matching RE until the next expectation is met
  started           wait for the end of the start-up lines (the banner, then
                    the warning that there is no book)
  filematch F RE    a line of file F (in the working directory) matches RE;
                    sync on a reply first, so that the file is complete
  filenomatch F RE  no line of file F matches RE
  timeout S         seconds to wait for each later expectation (default 10)
  close             close the program's standard input
  exit N            wait for the program to end with status N
  # ...             a comment; blank lines are ignored
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time


class Output:
    """Lines the program writes, collected by a reader thread."""

    def __init__(self, stream, crlf):
        self.crlf = crlf
        self.lines = []
        self.partial = b""
        self.ended = False
        self.cond = threading.Condition()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        while True:
            data = os.read(stream.fileno(), 4096)
            with self.cond:
                if not data:
                    if self.partial:
                        self.lines.append(self.partial.decode(errors="replace"))
                    self.ended = True
                    self.cond.notify_all()
                    return
                self.partial += data
                *done, self.partial = self.partial.split(b"\n")
                if self.crlf:
                    done = [d[:-1] if d.endswith(b"\r") else d for d in done]
                self.lines.extend(d.decode(errors="replace") for d in done)
                self.cond.notify_all()

    def wait_line(self, index, deadline):
        """The line at index, or None when the output ends or time runs out."""
        with self.cond:
            while len(self.lines) <= index and not self.ended:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(left)
            return self.lines[index] if index < len(self.lines) else None


class Failure(Exception):
    pass


class Runner:
    def __init__(self, program, path, run=(), home=None, crlf=False, output_crlf=False):
        self.program = program
        self.path = path
        self.run_through = list(run)
        self.home = home
        self.line_end = b"\r\n" if crlf else b"\n"
        self.output_crlf = output_crlf
        self.args = []
        self.proc = None
        self.out = None
        self.cursor = 0
        self.timeout = 10.0
        self.absent = []
        self.kept = {}
        self.prefix = ""

    def start(self, workdir):
        env = dict(os.environ, HOME=workdir)
        self.proc = subprocess.Popen(self.run_through + [self.program] + self.args, cwd=workdir,
                                     env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.out = Output(self.proc.stdout, self.output_crlf)

    def send(self, text, end=b"\n"):
        try:
            self.proc.stdin.write(text.encode() + (self.line_end if end == b"\n" else end))
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Failure("the program closed its input (status %s)" % self.proc.poll())

    def check_absent(self, upto):
        for i in range(self.cursor, upto):
            for what, test in self.absent:
                if test(self.out.lines[i]):
                    raise Failure("unwanted line %r (%s)" % (self.out.lines[i], what))
        self.absent = []

    def expand(self, text):
        return re.sub(r"\$(\w+)", lambda m: self.kept[m.group(1)], text)

    def wait_for(self, test, what, only_next):
        deadline = time.monotonic() + self.timeout
        i = self.cursor
        while True:
            line = self.out.wait_line(i, deadline)
            if line is None:
                state = "output ended" if self.out.ended else "timed out"
                raise Failure("%s waiting for %s" % (state, what))
            if test(line):
                self.check_absent(i)
                self.cursor = i + 1
                return line
            if only_next:
                raise Failure("expected %s, got %r" % (what, line))
            i += 1

    def wait_exit(self, status):
        try:
            code = self.proc.wait(self.timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %ss" % self.timeout)
        deadline = time.monotonic() + 2
        while not self.out.ended and time.monotonic() < deadline:
            time.sleep(0.05)
        self.check_absent(len(self.out.lines))
        if code != status:
            raise Failure("exit status %d, expected %d" % (code, status))

    def directive(self, cmd, arg):
        if cmd == "args":
            self.args = arg.split()
            return
        if self.proc is None:
            self.start(self.workdir)
        if cmd == "send":
            self.send(self.expand(arg))
        elif cmd == "sendcrlf":
            self.send(self.expand(arg), b"\r\n")
        elif cmd == "sendother":
            name, first, second = arg.split()
            self.send(second if self.kept.get(name) == first else first)
        elif cmd == "sendfill":
            count, text = arg.split(" ", 1)
            self.send(self.prefix + text * int(count))
            self.prefix = ""
        elif cmd == "prefix":
            self.prefix = arg
        elif cmd == "sleep":
            time.sleep(float(arg))
        elif cmd in ("expect", "next"):
            self.wait_for(lambda l: l == arg, repr(arg), cmd == "next")
        elif cmd in ("match", "nextmatch"):
            rx = re.compile(arg)
            self.wait_for(lambda l: rx.fullmatch(l) is not None, "/%s/" % arg,
                          cmd == "nextmatch")
        elif cmd == "started":
            self.wait_for(lambda l: l == "warning: can't find book.", "the start-up", False)
        elif cmd == "keep":
            name, regex = arg.split(" ", 1)
            rx = re.compile(regex)
            line = self.wait_for(lambda l: rx.fullmatch(l) is not None, "/%s/" % regex, False)
            self.kept[name] = rx.fullmatch(line).group(1)
        elif cmd == "absent":
            self.absent.append((repr(arg), lambda l: l == arg))
        elif cmd == "absentmatch":
            rx = re.compile(arg)
            self.absent.append(("/%s/" % arg, lambda l: rx.fullmatch(l) is not None))
        elif cmd in ("filematch", "filenomatch"):
            name, regex = arg.split(" ", 1)
            path = os.path.join(self.home or self.workdir, name)
            if not os.path.exists(path):
                raise Failure("no file %s" % name)
            with open(path, errors="replace") as f:
                lines = f.read().splitlines()
            found = [l for l in lines if re.fullmatch(regex, l)]
            if (cmd == "filematch") != bool(found):
                raise Failure("%s: %s /%s/ in:\n    %s" % (
                    name, "no line matches" if not found else "unwanted line matches", regex,
                    "\n    ".join(lines)))
        elif cmd == "timeout":
            self.timeout = float(arg)
        elif cmd == "close":
            self.proc.stdin.close()
        elif cmd == "exit":
            self.wait_exit(int(arg))
        else:
            raise Failure("unknown directive %r" % cmd)

    def run(self):
        with open(self.path) as f:
            script = f.read().splitlines()
        with tempfile.TemporaryDirectory(prefix="morvane-proto-") as workdir:
            self.workdir = workdir
            self.forget_saved(script)
            number = 0
            try:
                for number, text in enumerate(script, 1):
                    if not text.strip() or text.startswith("#"):
                        continue
                    cmd, _, arg = text.partition(" ")
                    self.directive(cmd, arg)
                if self.proc is not None and self.proc.poll() is None:
                    raise Failure("the transcript ends with the program still running")
            except Failure as e:
                self.report(number, script, e)
                return 1
            finally:
                if self.proc is not None and self.proc.poll() is None:
                    self.proc.kill()
                    self.proc.wait()
        return 0

    def forget_saved(self, script):
        """Removes what an earlier run left in a home folder that is not our own, so
        that only files this run writes are looked at."""
        if not self.home:
            return
        for text in script:
            if text.startswith(("filematch ", "filenomatch ")):
                path = os.path.join(self.home, text.split()[1])
                if os.path.isfile(path):
                    os.remove(path)

    def report(self, number, script, error):
        print("%s:%d: %s" % (self.path, number, error))
        print("  directive: %s" % (script[number - 1] if number else ""))
        lines = self.out.lines if self.out else []
        print("  output (%d lines, cursor at %d), last lines:" % (len(lines), self.cursor))
        for i in range(max(0, len(lines) - 60), len(lines)):
            print("  %4d%s %s" % (i, ">" if i == self.cursor else " ", lines[i]))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Checks a program's replies against a transcript.")
    parser.add_argument("--run", action="append", default=[], metavar="CMD",
                        help="run the program through CMD (repeat for its arguments)")
    parser.add_argument("--home", help="where the program saves files, when not in HOME")
    parser.add_argument("--crlf", action="store_true", help="end the lines sent with CR LF")
    parser.add_argument("--output-crlf", action="store_true",
                        help="the program ends its lines with CR LF")
    parser.add_argument("program")
    parser.add_argument("transcript")
    opts = parser.parse_args()
    sys.exit(Runner(os.path.abspath(opts.program), opts.transcript, opts.run, opts.home,
                    opts.crlf, opts.output_crlf).run())
