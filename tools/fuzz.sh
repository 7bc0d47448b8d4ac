#!/usr/bin/env bash
# Fuzzes what the programs read from outside. Builds with clang++ and the address
# and undefined-behaviour sanitizers in build-fuzz/:
#   getgame, getxgame  the game loaders (GetGame, GetXGame) on an arbitrary file;
#   protocol           the protocol program's command interpreter on arbitrary lines;
#   moveentry          move entry as the terminal program uses it, on an arbitrary word;
#   book               the opening-book reader on an arbitrary file;
#   pgn                morvane-pgn's reading of a save file (loader, take-back, replay);
# and morvane-proto itself, which then runs the transcripts of numbers from outside
# (tests/proto/numbers*.transcript) so that the sanitizers watch that arithmetic.
# Each target runs from its seeds in tests/fuzz/seeds/TARGET for FUZZ_SECONDS
# (30 by default), FUZZ_JOBS targets at a time (all of them by default, at most the
# number of processors); FUZZ_TARGETS names a subset, FUZZ_ARGS adds libFuzzer
# options (say -runs=10000000), FUZZ_KEEP=1 keeps each corpus as it grew and
# FUZZ_BUILD_JOBS sets how many compilers run at once (8).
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
mkdir -p "$out/obj"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Iengine -Irecords -Iprotocol -Itests/support
       -Itests/fuzz -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The header the build writes with the installed book's path (none here).
mkdir -p "$out/generated"
echo 'constexpr const char *InstalledBookFile = "/nonexistent/morvane.book";' >"$out/generated/installed.h"
# And the one saying what the build checks: the fuzzers check the position tables.
echo 'constexpr bool kCheckPositions = true;' >"$out/generated/checks.h"
flags+=(-I"$out/generated")

# Compiles one source into $out/obj; prints the object's name.
object() { echo "$out/obj/$(echo "$1" | tr / _).o"; }

core=() proto=() pids=() failed=0
for src in engine/*.cpp records/*.cpp terminal/variant.cpp protocol/*.cpp \
           tests/support/testfrontend.cpp; do
  obj=$(object "$src")
  case $src in
    engine/main.cpp | tests/support/*) ;;
    protocol/variant.cpp) core+=("$obj") ;;
    protocol/*) proto+=("$obj") ;;
    *) core+=("$obj") ;;
  esac
  # The search and evaluation compare numbers everywhere; tracing each comparison
  # for the fuzzer cost two thirds of a protocol run and guides nothing.
  extra=()
  case $src in engine/*) extra=(-fno-sanitize-coverage=trace-cmp) ;; esac
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link "${extra[@]}" -c "$src" -o "$obj" &
  pids+=($!)
  if [ ${#pids[@]} -ge "${FUZZ_BUILD_JOBS:-8}" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || { echo "fuzz: build failed"; exit 1; }
# Archives, as in the main build, so that only the parts a target uses are linked.
rm -f "$out/libcore.a" "$out/libtestfe.a"
ar rcs "$out/libcore.a" "${core[@]}"
ar rcs "$out/libtestfe.a" "$(object tests/support/testfrontend.cpp)"

# The protocol target runs the real front end; the routines it watches are wrapped.
wraps=()
for symbol in _Z9ExitChessv _Z10VerifyMovePcsPt _Z10SelectMovess _Z11ElapsedTimes \
              _Z8ReadWordPci _Z8SaveGamev _Z8is_inputv _Z9TestSpeedPFvssE time; do
  wraps+=("-Wl,--wrap=$symbol")
done

link() { # TARGET SOURCE [defines...]
  local target=$1 src=$2
  shift 2
  if [ "$target" = protocol ]; then
    clang++ "${flags[@]}" -fsanitize=fuzzer "$@" "$src" "${proto[@]}" "$out/libcore.a" \
      "${wraps[@]}" -o "$out/fuzz-$target"
  elif [ "$target" = pgn ]; then
    clang++ "${flags[@]}" -Ipgn -Itools -fsanitize=fuzzer "$src" pgn/export.cpp tools/position.cpp \
      -Wl,--start-group "$out/libtestfe.a" "$out/libcore.a" -Wl,--end-group -o "$out/fuzz-$target"
  else
    clang++ "${flags[@]}" -fsanitize=fuzzer "$@" "$src" -Wl,--start-group "$out/libtestfe.a" \
      "$out/libcore.a" -Wl,--end-group -o "$out/fuzz-$target"
  fi
}

for target in "${targets[@]}"; do
  case $target in
    getgame) link getgame tests/fuzz/gamefile_fuzz.cpp ;;
    getxgame) link getxgame tests/fuzz/gamefile_fuzz.cpp -DFUZZ_XGAME ;;
    *) link "$target" "tests/fuzz/${target}_fuzz.cpp" ;;
  esac &
  pids+=($!)
done
# The program itself with the sanitizers, for the transcripts of outside numbers.
clang++ "${flags[@]}" engine/main.cpp "${proto[@]}" "$out/libcore.a" -o "$out/morvane-proto" &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()
[ $failed -eq 0 ] || { echo "fuzz: link failed"; exit 1; }

status=0
for transcript in tests/proto/numbers*.transcript; do
  [ -e "$transcript" ] || continue
  if ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      python3 tests/proto/transcript.py "$out/morvane-proto" "$transcript" \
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
  "$out/fuzz-$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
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
