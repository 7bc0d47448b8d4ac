#!/usr/bin/env bash
# Head-to-head: morvane-proto told "cores A" against morvane-proto told "cores B"
# under tests/match/referee.py, on real clocks, from the paired openings of
# tests/match/match-openings.txt (each opening once with either colour). Prints
# the referee's summary, then the score of the A side, the Elo difference and
# its 95 % error bar.
#   tools/smp-match.sh [--engine PATH] [--games N] [--tc 40/30] [--cores A]
#                      [--against B] [--jobs J] [--out DIR]
# Defaults: 100 games at 40 moves in 30 s, cores 4 against cores 1, as many
# games at a time as the machine has room for (each side thinks only on its own
# time, so a game keeps at most A threads busy). A benchmark, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
engine=build/protocol/morvane-proto
games=100
tc=40/30
cores=4
against=1
jobs=""
out=build/smp-match
while [ $# -gt 0 ]; do
  case "$1" in
  --engine) engine=$2; shift 2 ;;
  --games) games=$2; shift 2 ;;
  --tc) tc=$2; shift 2 ;;
  --cores) cores=$2; shift 2 ;;
  --against) against=$2; shift 2 ;;
  --jobs) jobs=$2; shift 2 ;;
  --out) out=$2; shift 2 ;;
  *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
[ -x "$engine" ] || { echo "$engine not built (cmake --build build)" >&2; exit 2; }
engine=$(realpath "$engine") # the referee runs it in a folder of its own
if [ -z "$jobs" ]; then
  busy=$((cores > against ? cores : against))
  jobs=$(($(nproc) / (busy + 1)))
  [ "$jobs" -ge 1 ] || jobs=1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The referee exits 1 on a fault or a loss on time, which the summary reports.
python3 tests/match/referee.py --engine "$engine" --opponent morvane --paired \
  --positions tests/match/match-openings.txt --tc "$tc" --games "$games" --jobs "$jobs" \
  --cores "$cores" --opponent-cores "$against" --out "$out" | tee "$log" || true

python3 - "$log" "$cores" "$against" <<'PY'
import math, re, sys
text = open(sys.argv[1]).read()
m = re.search(r"record: morvane \+(\d+) =(\d+) -(\d+)", text)
if not m:
    sys.exit("no record line from the referee")
w, d, l = map(int, m.groups())
n = w + d + l
if n == 0:
    sys.exit("no game finished")
p = (w + d / 2) / n
# The standard error of the mean score per game, from the spread of the
# results actually seen (wins, draws and losses).
var = (w * (1 - p) ** 2 + d * (0.5 - p) ** 2 + l * p ** 2) / n
margin = 1.96 * math.sqrt(var / n)

def elo(score):
    score = min(max(score, 1e-6), 1 - 1e-6)
    return -400 * math.log10(1 / score - 1) + 0.0  # no "-0" for an even score

print("cores %s against cores %s: +%d =%d -%d of %d games, score %.1f%%" %
      (sys.argv[2], sys.argv[3], w, d, l, n, 100 * p))
if p in (0, 1):
    print("Elo difference: unbounded (every game went one way)")
else:
    print("Elo difference: %+.0f, 95%% error bar +/- %.0f (%+.0f to %+.0f)" %
          (elo(p), (elo(p + margin) - elo(p - margin)) / 2, elo(p - margin), elo(p + margin)))
PY
