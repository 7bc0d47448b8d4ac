#!/usr/bin/env python3
"""How much of the time a go command gives morvane-uci uses: uci-time.py PROGRAM [RUNS].

For each limit, a few middle-game and opening positions are searched RUNS times
(default 5); printed are the answer times (from the go line written to the
bestmove line read, pipe included) as min / median / max in milliseconds, and
the deepest iteration reported. A measurement for a person to read, not a test.
"""
import statistics
import subprocess
import sys
import time

LIMITS = ["movetime 50", "movetime 200", "movetime 500", "movetime 1000",
          "wtime 100 btime 100", "wtime 1000 btime 1000 winc 100 binc 100"]
POSITIONS = [
    "startpos moves e2e4 e7e5 g1f3 b8c6",
    "fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "fen 8/5pk1/6p1/3R4/7P/6P1/r4PK1/8 b - - 0 40",
]


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                         bufsize=1)

    def send(line):
        p.stdin.write(line + "\n")
        p.stdin.flush()

    def until(prefix):
        depth = 0
        while True:
            line = p.stdout.readline()
            if not line:
                sys.exit("the program ended")
            words = line.split()
            if len(words) > 2 and words[0] == "info" and words[1] == "depth":
                depth = max(depth, int(words[2]))
            if line.startswith(prefix):
                return depth

    send("uci")
    until("uciok")
    send("setoption name OwnBook value false")
    print("%-42s %8s %8s %8s %6s" % ("go", "min ms", "median", "max", "depth"))
    for limit in LIMITS:
        times, depths = [], []
        for _ in range(runs):
            for position in POSITIONS:
                send("ucinewgame")
                send("position " + position)
                send("isready")
                until("readyok")
                start = time.monotonic()
                send("go " + limit)
                depths.append(until("bestmove"))
                times.append((time.monotonic() - start) * 1000)
        print("%-42s %8.1f %8.1f %8.1f %6d" % (limit, min(times), statistics.median(times),
                                                max(times), statistics.median(depths)))
    send("quit")
    p.wait()


if __name__ == "__main__":
    main()
