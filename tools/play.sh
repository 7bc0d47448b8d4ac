#!/usr/bin/env bash
# Builds the terminal game and starts it from the repository root, where the
# opening book morvane.book is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
exec build/terminal/morvane "$@"
