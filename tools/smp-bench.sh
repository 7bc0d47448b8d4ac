#!/usr/bin/env bash
# Time to depth of the parallel search: search-bench's positions at one depth,
# searched with 1, 2, 4 and 8 threads, each count RUNS times. Prints per count the
# median total time, its speed-up over one thread, the median over the positions
# of each position's own speed-up (median times), and the nodes per second.
#   tools/smp-bench.sh [--bench PATH] [--depth D] [--runs R] [--threads "1 2 4 8"]
# A benchmark, not a test: the figures depend on the machine and its load, so
# run it on an idle machine with at least as many cores as the largest count.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/search-bench
depth=6
runs=5
counts="1 2 4 8"
while [ $# -gt 0 ]; do
  case "$1" in
  --bench) bench=$2; shift 2 ;;
  --depth) depth=$2; shift 2 ;;
  --runs) runs=$2; shift 2 ;;
  --threads) counts=$2; shift 2 ;;
  *) echo "usage: $0 [--bench PATH] [--depth D] [--runs R] [--threads \"1 2 4 8\"]" >&2; exit 2 ;;
  esac
done
[ -x "$bench" ] || { echo "$bench not built (cmake --build build)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The counts alternate within each round, so that a change in the machine's load
# spreads over all of them alike.
for ((r = 1; r <= runs; r++)); do
  for t in $counts; do
    "$bench" --threads "$t" "$depth" >"$out/t$t.r$r"
  done
done

python3 - "$out" "$runs" "$depth" $counts <<'PY'
import statistics, sys
out, runs, depth, counts = sys.argv[1], int(sys.argv[2]), sys.argv[3], [int(c) for c in sys.argv[4:]]

def read(path):
    """Per position (nodes, seconds), from search-bench's lines."""
    rows = []
    for line in open(path):
        f = line.split()
        if len(f) > 4 and "/" in f[0]:
            rows.append((int(f[-2]), float(f[-1])))
    return rows

data = {t: [read(f"{out}/t{t}.r{r}") for r in range(1, runs + 1)] for t in counts}
positions = len(data[counts[0]][0])
def position_time(t, p):
    return statistics.median(run[p][1] for run in data[t])
def total_time(t):
    return statistics.median(sum(s for _, s in run) for run in data[t])
def nps(t):
    return statistics.median(sum(n for n, _ in run) / max(sum(s for _, s in run), 1e-9)
                             for run in data[t])

base = counts[0]
print(f"depth {depth}, {positions} positions, median of {runs} runs")
print(f"{'threads':>7} {'seconds':>9} {'speed-up':>9} {'median pos':>11} {'nodes/s':>11}")
for t in counts:
    per_position = statistics.median(
        position_time(base, p) / max(position_time(t, p), 1e-9) for p in range(positions))
    print(f"{t:>7} {total_time(t):>9.3f} {total_time(base) / total_time(t):>8.2f}x "
          f"{per_position:>10.2f}x {nps(t):>11.0f}")
PY
