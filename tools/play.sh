#!/usr/bin/env bash
# Builds the terminal game and starts it from the folder that holds morvane.book.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
if [ ! -x build/terminal/morvane ]; then
  echo "The terminal game is not built yet: only the engine and its tests exist so far."
  exit 0
fi
exec build/terminal/morvane "$@"
