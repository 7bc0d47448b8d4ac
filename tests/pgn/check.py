#!/usr/bin/env python3
"""morvane-pgn run as a user runs it: check.py MORVANE_PGN GAMES_DIR.

Every save file GAMES_DIR/NAME.000 (written by morvane or morvane-proto) is
exported and compared with NAME.pgn; the output is then read back by a PGN
reader written here on the referee's own rules of chess (tests/match/chessrules.py),
which replays the SAN, recomputes check, mate and the result, and compares the
moves with the save file's own move list. With pgn-extract installed, it must
accept the output too. Then the error cases: status 1, one line, no game.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "match"))
import chessrules  # noqa: E402

ROSTER = ["Event", "Site", "Date", "Round", "White", "Black", "Result"]
failures = []


def san(pos, mv, legal):
    f, t, promo = mv
    piece = pos.board[f].upper()
    if piece == "K" and abs(t - f) == 2:
        text = "O-O" if t > f else "O-O-O"
    else:
        takes = pos.board[t] != "." or (piece == "P" and t == pos.ep)
        dest = chessrules.sqname(t)
        if piece == "P":
            text = (chessrules.sqname(f)[0] + "x" if takes else "") + dest
            if promo:
                text += "=" + promo.upper()
        else:
            rivals = [m for m in legal if m[1] == t and m[0] != f and pos.board[m[0]] == pos.board[f]]
            hint = ""
            if rivals:
                if all(m[0] % 8 != f % 8 for m in rivals):
                    hint = chessrules.sqname(f)[0]
                elif all(m[0] // 8 != f // 8 for m in rivals):
                    hint = chessrules.sqname(f)[1]
                else:
                    hint = chessrules.sqname(f)
            text = piece + hint + ("x" if takes else "") + dest
    after = pos.play(mv)
    if after.in_check():
        text += "#" if not after.legal_moves() else "+"
    return text


def read_pgn(text):
    """The tags and the moves of one game; raises ValueError on any fault."""
    lines = text.split("\n")
    tags = []
    while lines and lines[0].startswith("["):
        m = re.fullmatch(r'\[(\w+) "([^"]*)"\]', lines.pop(0))
        if not m:
            raise ValueError("bad tag line")
        tags.append((m.group(1), m.group(2)))
    if [t for t, _ in tags[:7]] != ROSTER:
        raise ValueError("not the seven-tag roster in order: %s" % tags)
    tag = dict(tags)
    if lines.pop(0) != "":
        raise ValueError("no empty line after the tags")
    for line in lines:
        if len(line) >= 80:
            raise ValueError("line of %d characters" % len(line))
    body = " ".join(lines)
    comments = re.findall(r"\{([^}]*)\}", body)
    tokens = re.sub(r"\{[^}]*\}", " ", body).split()
    fen = tag.get("FEN")
    if (tag.get("SetUp") == "1") != (fen is not None):
        raise ValueError("SetUp and FEN disagree")
    pos = chessrules.Position(fen) if fen else chessrules.Position()
    played, number = [], pos.fullmove
    result = tokens.pop()
    for tok in tokens:
        m = re.fullmatch(r"(\d+)\.(\.\.)?", tok)
        if m:
            if int(m.group(1)) != pos.fullmove or bool(m.group(2)) != (pos.side == "b"):
                raise ValueError("move number %s out of place" % tok)
            continue
        legal = pos.legal_moves()
        found = [mv for mv in legal if san(pos, mv, legal) == tok]
        if len(found) != 1:
            raise ValueError("%s is not a legal move in %s" % (tok, pos.fen()))
        played.append(chessrules.mvword(found[0]))
        pos = pos.play(found[0])
        number += 1
    if result != tag["Result"]:
        raise ValueError("result token %s, tag %s" % (result, tag["Result"]))
    expected = "*"
    if not pos.legal_moves():
        expected = "1/2-1/2" if not pos.in_check() else ("0-1" if pos.side == "w" else "1-0")
    elif pos.halfmove >= 100:
        expected = "1/2-1/2"
    else:
        keys, p = [], chessrules.Position(fen) if fen else chessrules.Position()
        keys.append(p.key())
        for w in played:
            p = p.play(p.parse(w))
            keys.append(p.key())
        if keys.count(keys[-1]) >= 3 or pos.insufficient():
            expected = "1/2-1/2"
    if result != expected:
        raise ValueError("result %s, the moves give %s" % (result, expected))
    if (expected != "*") != bool(comments):
        raise ValueError("termination comment %s for %s" % (comments, expected))
    return tag, played


def saved_moves(path):
    with open(path) as f:
        lines = f.read().split("\n")[17:]
    return [l.split()[0] for l in lines if l.strip()]


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=30)


def check_games(tool, games):
    names = sorted(n[:-4] for n in os.listdir(games) if n.endswith(".000"))
    for name in names:
        save = os.path.join(games, name + ".000")
        out = run(tool, save)
        with open(os.path.join(games, name + ".pgn")) as f:
            if out.returncode != 0 or out.stderr or out.stdout != f.read():
                failures.append("%s: status %d, %r, output differs:\n%s" %
                                (name, out.returncode, out.stderr, out.stdout))
                continue
        try:
            _, played = read_pgn(out.stdout.rstrip("\n"))
        except ValueError as e:
            failures.append("%s: %s" % (name, e))
            continue
        moves = saved_moves(save)
        if played != moves:
            failures.append("%s: moves %s, the save file has %s" % (name, played, moves))
    return names


def check_pgn_extract(tool, games, names):
    extract = shutil.which("pgn-extract") or shutil.which("/usr/games/pgn-extract")
    if not extract:
        print("pgn-extract is not installed; skipped")
        return
    with tempfile.TemporaryDirectory() as tmp:
        both = os.path.join(tmp, "all.pgn")
        again = os.path.join(tmp, "again.pgn")
        out = run(tool, *[os.path.join(games, n + ".000") for n in names], "-o", both)
        if out.returncode != 0:
            failures.append("several files: status %d %s" % (out.returncode, out.stderr))
            return
        report = subprocess.run([extract, "-s", "-Wsan", "-o", again, both], capture_output=True,
                                text=True, timeout=30)
        if report.returncode != 0 or report.stdout.strip() or report.stderr.strip():
            failures.append("pgn-extract: %s %s" % (report.stdout, report.stderr))
            return
        ours = re.sub(r"\{[^}]*\}", "", open(both).read()).split()
        theirs = re.sub(r"\{[^}]*\}", "", open(again).read()).split()
        if ours != theirs:
            failures.append("pgn-extract writes the games differently:\n%s" % open(again).read())


# (what, file contents or how to change mate.000, or None for a missing file;
# the message)
ERRORS = [
    ("missing file", None, "cannot open the file"),
    ("empty file", "", "empty file"),
    ("not a save file", "[Event \"x\"]\n\n1. e4 *\n", "not a Morvane save file"),
    ("cut in the board", "CUT:9", "cut short before its move list"),
    ("garbage on the board", "REPLACE:8 RNB.>8 RN?.", "rank 8 of the board is not readable"),
    ("square off the board", "REPLACE:f2f3 >z9z9 ", "not a save file the programs can load"),
    ("more moves than the record", "MOVES:801", "not a save file the programs can load"),
    # The same board and moves, two of them swapped: White moves twice.
    ("an illegal move", "REPLACE:e7e5 >tmp1 |g2g4 >e7e5 |tmp1 >g2g4 ", "move 2 (g2g4) is not legal"),
    ("no take-back", "REPLACE:d8h4 >d8h5 ", "move 4 cannot be taken back on the saved board"),
    ("a king taken back onto the board", "REPLACE:d8h4     0     0       0     0     0>"
     "d8h4     0     0       0     0   512   K   White", "the moves do not start from a position of chess"),
    ("binary", "\x00\x01\xff" * 50, "not a Morvane save file"),
]


def error_file(tmp, name, recipe, base):
    path = os.path.join(tmp, name.replace(" ", "-"))
    if recipe is None:
        return path
    text = recipe
    if recipe.startswith("CUT:"):
        text = "\n".join(base.split("\n")[:int(recipe[4:])])
    elif recipe.startswith("REPLACE:"):
        text = base
        for pair in recipe[8:].split("|"):
            old, new = pair.split(">")
            text = text.replace(old, new, 1)
    elif recipe.startswith("MOVES:"):
        head = base.split("\n")[:17]
        pair = ["g1f3     0     0       0     0     0", "g8f6     0     0       0     0     0",
                "f3g1     0     0       0     0     0", "f6g8     0     0       0     0     0"]
        text = "\n".join(head + [pair[i % 4] for i in range(int(recipe[6:]))]) + "\n"
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)
    return path


def check_errors(tool, games):
    base = open(os.path.join(games, "mate.000")).read()
    with tempfile.TemporaryDirectory() as tmp:
        for what, recipe, message in ERRORS:
            path = error_file(tmp, what, recipe, base)
            out = run(tool, path)
            want = "morvane-pgn: %s: %s\n" % (path, message)
            if out.returncode != 1 or out.stdout or out.stderr != want:
                failures.append("%s: status %d, stdout %r, stderr %r, expected %r" %
                                (what, out.returncode, out.stdout, out.stderr, want))
        # A bad file among good ones: the good games are written, the status is 1.
        good = os.path.join(games, "mate.000")
        out = run(tool, good, os.path.join(tmp, "missing-file"), good)
        if out.returncode != 1 or out.stdout != open(os.path.join(games, "mate.pgn")).read() * 2:
            failures.append("a bad file among good ones: status %d, %r" % (out.returncode, out.stdout))


def main():
    tool, games = sys.argv[1], sys.argv[2]
    names = check_games(tool, games)
    check_pgn_extract(tool, games, names)
    check_errors(tool, games)
    for f in failures:
        print(f)
    return 1 if failures else 0


sys.exit(main())
