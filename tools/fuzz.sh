#!/usr/bin/env bash
# Fuzzes what the programs read from outside. Configures build-fuzz/ with clang++
# and -DMORVANE_FUZZ=ON, which builds everything under the address and
# undefined-behaviour sanitizers, and builds the libFuzzer targets there
# (tests/cmake/fuzz.cmake names what each one reads):
#   getgame getxgame protocol moveentry book pgn
# and morvane-proto itself, which then runs the transcripts of numbers from outside
# (tests/proto/numbers*.transcript) so that the sanitizers watch that arithmetic.
# Each target runs from its seeds in tests/fuzz/seeds/TARGET for FUZZ_SECONDS
# (30 by default), FUZZ_JOBS targets at a time (all of them by default, at most the
# number of processors); FUZZ_TARGETS names a subset, FUZZ_ARGS adds libFuzzer
# options (say -runs=10000000), FUZZ_KEEP=1 keeps each corpus as it grew and
# FUZZ_BUILD_JOBS sets how many compilers run at once (the number of processors).
# Exits non-zero when a target crashes, trips a sanitizer or breaks one of its
# checks; the input is left in build-fuzz/crash-TARGET-*. Without clang++ it does
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
seconds=${FUZZ_SECONDS:-30}
targets=(${FUZZ_TARGETS:-getgame getxgame protocol moveentry book pgn})
jobs=${FUZZ_JOBS:-$(nproc)}
[ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}
out=build-fuzz

# No installed book is looked for under the prefix given here.
mkdir -p "$out"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$out" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DMORVANE_FUZZ=ON -DCMAKE_INSTALL_PREFIX=/nonexistent >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; echo "fuzz: configure failed"; exit 1; }
cmake --build "$out" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" \
  --target morvane-proto "${targets[@]/#/fuzz-}" >"$out/build.log" 2>&1 ||
  { grep -B2 -A20 'error\|FAILED' "$out/build.log" | head -n 80; echo "fuzz: build failed"; exit 1; }

status=0
for transcript in tests/proto/numbers*.transcript; do
  [ -e "$transcript" ] || continue
  if ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      python3 tests/proto/transcript.py "$out/protocol/morvane-proto" "$transcript" \
      >"$out/$(basename "$transcript").log" 2>&1; then
    echo "fuzz: $transcript clean under the sanitizers"
  else
    echo "fuzz: $transcript FAILED under the sanitizers"
    tail -n 40 "$out/$(basename "$transcript").log"
    status=1
  fi
done

run() { # TARGET
  local target=$1 corpus=$out/corpus-$1 log=$out/fuzz-$1.log
  if [ "${FUZZ_KEEP:-0}" != 1 ] || [ ! -d "$corpus" ]; then
    rm -rf "$corpus"
    cp -r "tests/fuzz/seeds/$target" "$corpus"
  fi
  # -timeout: one input of the protocol target may run several short searches.
  "$out/tests/fuzz-$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crash-$target-" ${FUZZ_ARGS:-} "$corpus" >"$log" 2>&1
}

report() { # TARGET STATUS
  local log=$out/fuzz-$1.log
  if [ "$2" -eq 0 ]; then
    echo "fuzz: $1 clean ($(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" || echo 'no summary'))"
  else
    echo "fuzz: $1 FAILED, the input is in $out/crash-$1-*"
    sed -n '/ERROR\|runtime error\|deadly signal\|fuzz: /,$p' "$log" | head -n 60
  fi
}

# The targets run side by side, FUZZ_JOBS at a time.
names=() pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!) names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    rc=0; wait "${pids[0]}" || rc=$?
    report "${names[0]}" $rc; [ $rc -eq 0 ] || status=1
    pids=("${pids[@]:1}") names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  rc=0; wait "${pids[$i]}" || rc=$?
  report "${names[$i]}" $rc; [ $rc -eq 0 ] || status=1
done
exit $status
