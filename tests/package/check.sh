#!/usr/bin/env bash
# Installs the package built by tools/package.sh (dist/morvane_*.deb), checks
# it as a user would, from an empty folder with a user's PATH, and removes it
# again. Needs root (apt-get); takes well under a minute.
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=$(ls dist/morvane_*.deb)
export DEBIAN_FRONTEND=noninteractive
bash tools/deps.sh man-db tmux python3 pgn-extract
apt-get install -y -qq "./$deb" >/dev/null

work=$(mktemp -d /tmp/morvane-package-XXXXXX)
socket="morvane-package-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package check: $*" >&2
  apt-get remove -y -qq morvane >/dev/null || true
  exit 1
}

# A user's PATH has /usr/games; root's has not.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/games
for program in morvane morvane-proto morvane-uci morvane-pgn; do
  [ "$(command -v $program)" = "/usr/games/$program" ] || fail "$program is not on the PATH"
  $program --version >/dev/null || fail "$program --version failed"
done

# The engine: protover 2 and a book move, in a fresh folder without a book.
python3 tests/proto/transcript.py "$(command -v morvane-proto)" tests/package/installed.transcript ||
  fail "morvane-proto does not answer as installed"
python3 tests/proto/transcript.py "$(command -v morvane-uci)" tests/package/installed-uci.transcript ||
  fail "morvane-uci does not answer as installed"

# The terminal game in tmux from an empty folder: the board and the prompt,
# and no complaint about the book.
mkdir "$work/home" "$work/run"
tmux -L "$socket" -f /dev/null new-session -d -s t -x 80 -y 24 -c "$work/run" \
  "env HOME=$work/home PATH=$PATH morvane 5"
screen=""
for _ in $(seq 50); do
  screen=$(tmux -L "$socket" capture-pane -p -t t)
  grep -q "Your move is?" <<<"$screen" && break
  sleep 0.2
done
grep -q "Your move is?" <<<"$screen" || fail "morvane shows no prompt: $screen"
grep -q "can't find book" <<<"$screen" && fail "morvane finds no book: $screen"
grep -Eq 'R +N +B +Q +K +B +N +R' <<<"$screen" || fail "morvane shows no board: $screen"
tmux -L "$socket" send-keys -t t quit Enter

# A saved game out to PGN, which pgn-extract reads without a complaint.
morvane-pgn tests/pgn/games/castling-term.000 -o "$work/game.pgn" || fail "morvane-pgn failed"
[ -z "$(/usr/games/pgn-extract -s -r "$work/game.pgn" 2>&1)" ] || fail "pgn-extract refuses the game"

man -w morvane morvane-proto morvane-uci morvane-pgn >/dev/null || fail "a man page is missing"
for f in /usr/share/games/plugins/xboard/morvane-proto.eng \
  /usr/share/games/plugins/logos/morvane-proto.png \
  /usr/share/games/morvane/morvane.book \
  /usr/share/doc/morvane/gnome-chess-engines.conf \
  /usr/share/doc/morvane/gnome-chess-engines-uci.conf; do
  [ -f "$f" ] || fail "$f is missing"
done
grep -qx morvane-proto /usr/share/games/plugins/xboard/morvane-proto.eng || fail "bad engine list file"

apt-get remove -y -qq morvane >/dev/null
for f in /usr/games/morvane /usr/games/morvane-proto /usr/games/morvane-uci /usr/games/morvane-pgn \
  /usr/share/games/morvane /usr/share/games/plugins/xboard/morvane-proto.eng; do
  [ ! -e "$f" ] || fail "$f is left after removal"
done
echo "package check: installed, used and removed $deb"
