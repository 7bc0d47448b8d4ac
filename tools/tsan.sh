#!/usr/bin/env bash
# The tests that run threads, built and run under ThreadSanitizer: the shared
# transposition table hammered by several threads at once, and the helper
# threads' start and stop. Only the engine, records and unit tests are built
# (in build-tsan/); the threaded tests are the ones with "Thread" in their name.
# Exits non-zero on a data race or a failing test. TSAN_CXX picks the compiler
# (g++ by default).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-tsan
flags="-fsanitize=thread -O1 -g"
CXX=${TSAN_CXX:-g++} cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_WERROR=ON \
  -DMORVANE_TESTS_ONLY=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  >/dev/null
cmake --build "$out" --parallel "${TSAN_JOBS:-$(nproc)}" --target unit_tests
# halt_on_error: the first race fails the test that met it.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$out"/tests/unit_tests --gtest_filter='*Thread*'
