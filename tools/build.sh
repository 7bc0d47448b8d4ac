#!/usr/bin/env bash
# Configures and builds the project into build/ (Release by default). Options
# given (say -DMORVANE_WERROR=ON) are applied to build/ even when it was
# configured before, and stay in its cache for later builds; without options an
# existing build/ is built as it was configured.
set -euo pipefail
cd "$(dirname "$0")/.."
# A configure that failed half-way leaves a cache but no build files: configure again.
if [ ! -f build/CMakeCache.txt ] || { [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; }; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@"
fi
cmake --build build --parallel
