#!/usr/bin/env bash
# Fuzzes the game loaders: builds the libFuzzer targets for GetGame and GetXGame
# with clang++ and the address and undefined-behaviour sanitizers in build-fuzz/,
# then runs each from its seed files for a bounded time (FUZZ_SECONDS per target,
# 30 by default). Exits non-zero when a target crashes, trips a sanitizer or finds
# a file that does not load again after saving. Without clang++ it does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
seconds=${FUZZ_SECONDS:-30}
out=build-fuzz
mkdir -p "$out/obj"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Iengine -Irecords -Itests/support
       -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The header the build writes with the installed book's path (none here).
mkdir -p "$out/generated"
echo 'constexpr const char *InstalledBookFile = "/nonexistent/morvane.book";' >"$out/generated/installed.h"
flags+=(-I"$out/generated")
sources=(engine/*.cpp records/*.cpp terminal/variant.cpp protocol/variant.cpp
         tests/support/testfrontend.cpp)

# Everything but the fuzz target, eight compiles at a time.
objects=() pids=() failed=0
for src in "${sources[@]}"; do
  [ "$src" = engine/main.cpp ] && continue
  obj=$out/obj/$(echo "$src" | tr / _).o
  objects+=("$obj")
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
  pids+=($!)
  if [ ${#pids[@]} -ge 8 ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || { echo "fuzz: build failed"; exit 1; }
# An archive, as in the main build, so that only the parts a target uses are linked.
rm -f "$out/libcore.a"
ar rcs "$out/libcore.a" "${objects[@]}"

status=0
for target in getgame getxgame; do
  define=()
  [ "$target" = getxgame ] && define=(-DFUZZ_XGAME)
  clang++ "${flags[@]}" -fsanitize=fuzzer "${define[@]}" tests/fuzz/gamefile_fuzz.cpp \
    "$out/libcore.a" -o "$out/fuzz-$target"
  corpus=$out/corpus-$target
  rm -rf "$corpus"
  cp -r "tests/fuzz/seeds/$target" "$corpus"
  log=$out/fuzz-$target.log
  if "$out/fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/crash-$target-" "$corpus" >"$log" 2>&1; then
    echo "fuzz: $target clean ($(grep -o 'Done [0-9]* runs' "$log" || echo 'no summary'))"
  else
    echo "fuzz: $target FAILED, the input is in $out/crash-$target-*"
    sed -n '/ERROR\|runtime error\|deadly signal/,$p' "$log" | head -n 60
    status=1
  fi
done

# morvane-pgn's reading: the loader, the take-back to the start and the replay.
clang++ "${flags[@]}" -Ipgn -Itools -fsanitize=fuzzer tests/fuzz/pgn_fuzz.cpp pgn/export.cpp \
  tools/position.cpp "$out/libcore.a" -o "$out/fuzz-pgn"
rm -rf "$out/corpus-pgn"
cp -r tests/fuzz/seeds/pgn "$out/corpus-pgn"
if "$out/fuzz-pgn" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crash-pgn-" "$out/corpus-pgn" >"$out/fuzz-pgn.log" 2>&1; then
  echo "fuzz: pgn clean ($(grep -o 'Done [0-9]* runs' "$out/fuzz-pgn.log" || echo 'no summary'))"
else
  echo "fuzz: pgn FAILED, the input is in $out/crash-pgn-*"
  sed -n '/ERROR\|runtime error\|deadly signal/,$p' "$out/fuzz-pgn.log" | head -n 60
  status=1
fi
exit $status
