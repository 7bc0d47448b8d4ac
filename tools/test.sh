#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# What the end-to-end tests drive: tmux for the terminal game, the real GUIs
# under Xvfb (xboard with fairymax and the UCI adapter polyglot, GNOME Chess and
# PyChess with a window manager, and what clicks, types and looks), nss_wrapper
# to give xboard a home of its own, pgn-extract to read what morvane-pgn writes
# and mandoc to check the manual pages.
bash tools/deps.sh tmux xboard xvfb fairymax polyglot pgn-extract mandoc libnss-wrapper
bash tools/deps.sh --no-recommends gnome-chess pychess openbox xdotool dbus-x11 imagemagick
bash tools/build.sh "$@"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
