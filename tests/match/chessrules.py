"""The rules of chess, written independently of the engine, for the referee.

A position is a Position object: board is a list of 64 characters (a1 = 0,
h1 = 7, a8 = 56; "PNBRQK" White, "pnbrqk" Black, "." empty), the side to move
"w" or "b", the castling rights as a subset of "KQkq", the en passant target
square or None, and the half-move clock. Moves are coordinate words: "e2e4",
"e7e8q"; castling is the king's two-square step.
"""

FILES = "abcdefgh"
KNIGHT = [(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]
KING = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)]
ROOK_DIRS = [(1, 0), (-1, 0), (0, 1), (0, -1)]
BISHOP_DIRS = [(1, 1), (1, -1), (-1, 1), (-1, -1)]


def sqname(s):
    return FILES[s % 8] + str(s // 8 + 1)


def sqindex(name):
    return FILES.index(name[0]) + 8 * (int(name[1]) - 1)


def colour(p):
    if p == ".":
        return None
    return "w" if p.isupper() else "b"


def other(side):
    return "b" if side == "w" else "w"


def step(s, dc, dr):
    c, r = s % 8 + dc, s // 8 + dr
    if 0 <= c < 8 and 0 <= r < 8:
        return r * 8 + c
    return None


class Position:
    def __init__(self, fen="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"):
        parts = fen.split()
        self.board = ["."] * 64
        for i, rank in enumerate(parts[0].split("/")):
            c = 0
            for ch in rank:
                if ch.isdigit():
                    c += int(ch)
                else:
                    self.board[(7 - i) * 8 + c] = ch
                    c += 1
        self.side = parts[1] if len(parts) > 1 else "w"
        self.castling = "" if len(parts) < 3 or parts[2] == "-" else parts[2]
        self.ep = None if len(parts) < 4 or parts[3] == "-" else sqindex(parts[3])
        self.halfmove = int(parts[4]) if len(parts) > 4 else 0
        self.fullmove = int(parts[5]) if len(parts) > 5 else 1

    def copy(self):
        p = Position.__new__(Position)
        p.board = self.board[:]
        p.side, p.castling, p.ep = self.side, self.castling, self.ep
        p.halfmove, p.fullmove = self.halfmove, self.fullmove
        return p

    def fen(self):
        rows = []
        for r in range(7, -1, -1):
            row, empty = "", 0
            for c in range(8):
                p = self.board[r * 8 + c]
                if p == ".":
                    empty += 1
                else:
                    row += (str(empty) if empty else "") + p
                    empty = 0
            rows.append(row + (str(empty) if empty else ""))
        ep = sqname(self.ep) if self.ep is not None else "-"
        return "%s %s %s %s %d %d" % ("/".join(rows), self.side, self.castling or "-", ep,
                                      self.halfmove, self.fullmove)

    def key(self):
        """What makes two positions the same for the repetition rule. The en passant
        square counts only when a capture there is actually possible."""
        ep = None
        if self.ep is not None and any(m[1] == self.ep and self.board[m[0]].upper() == "P"
                                       for m in self.legal_moves()):
            ep = self.ep
        return ("".join(self.board), self.side, self.castling, ep)

    def attacked(self, s, by):
        """Is square s attacked by colour `by`?"""
        b = self.board
        pawn = "P" if by == "w" else "p"
        dr = -1 if by == "w" else 1  # a white pawn attacks from the row below
        for dc in (-1, 1):
            t = step(s, dc, dr)
            if t is not None and b[t] == pawn:
                return True
        kn, kg = ("N", "K") if by == "w" else ("n", "k")
        for dc, dr2 in KNIGHT:
            t = step(s, dc, dr2)
            if t is not None and b[t] == kn:
                return True
        for dc, dr2 in KING:
            t = step(s, dc, dr2)
            if t is not None and b[t] == kg:
                return True
        for dirs, pieces in ((ROOK_DIRS, "RQ"), (BISHOP_DIRS, "BQ")):
            if by == "b":
                pieces = pieces.lower()
            for dc, dr2 in dirs:
                t = step(s, dc, dr2)
                while t is not None:
                    if b[t] != ".":
                        if b[t] in pieces:
                            return True
                        break
                    t = step(t, dc, dr2)
        return False

    def king_square(self, side):
        k = "K" if side == "w" else "k"
        return self.board.index(k) if k in self.board else None

    def in_check(self, side=None):
        side = side or self.side
        k = self.king_square(side)
        return k is not None and self.attacked(k, other(side))

    def pseudo_moves(self):
        """(from, to, promotion letter or "") for every move ignoring checks."""
        b, me = self.board, self.side
        out = []
        for s in range(64):
            p = b[s]
            if colour(p) != me:
                continue
            u = p.upper()
            if u == "P":
                dr = 1 if me == "w" else -1
                last = 7 if me == "w" else 0
                first = 1 if me == "w" else 6
                targets = []
                t = step(s, 0, dr)
                if t is not None and b[t] == ".":
                    targets.append(t)
                    t2 = step(t, 0, dr)
                    if s // 8 == first and b[t2] == ".":
                        targets.append(t2)
                for dc in (-1, 1):
                    t = step(s, dc, dr)
                    if t is not None and (colour(b[t]) == other(me) or t == self.ep):
                        targets.append(t)
                for t in targets:
                    if t // 8 == last:
                        out.extend((s, t, q) for q in "qrbn")
                    else:
                        out.append((s, t, ""))
            elif u in "NK":
                for dc, dr in (KNIGHT if u == "N" else KING):
                    t = step(s, dc, dr)
                    if t is not None and colour(b[t]) != me:
                        out.append((s, t, ""))
            else:
                dirs = {"R": ROOK_DIRS, "B": BISHOP_DIRS, "Q": ROOK_DIRS + BISHOP_DIRS}[u]
                for dc, dr in dirs:
                    t = step(s, dc, dr)
                    while t is not None:
                        if colour(b[t]) == me:
                            break
                        out.append((s, t, ""))
                        if b[t] != ".":
                            break
                        t = step(t, dc, dr)
        out.extend(self.castling_moves())
        return out

    def castling_moves(self):
        out, b, me = [], self.board, self.side
        home = 0 if me == "w" else 56
        k, r = ("K", "R") if me == "w" else ("k", "r")
        if b[home + 4] != k:
            return out
        for right, rook, empty, path in (("K", 7, (5, 6), (4, 5, 6)),
                                         ("Q", 0, (1, 2, 3), (4, 3, 2))):
            if (right if me == "w" else right.lower()) not in self.castling:
                continue
            if b[home + rook] != r or any(b[home + e] != "." for e in empty):
                continue
            if any(self.attacked(home + x, other(me)) for x in path):
                continue
            out.append((home + 4, home + path[2], ""))
        return out

    def play(self, mv):
        """The position after the move (from, to, promo); no legality check."""
        f, t, promo = mv
        n = self.copy()
        b = n.board
        p = b[f]
        capture = b[t] != "."
        if p.upper() == "P" and t == self.ep and not capture:
            b[t + (-8 if self.side == "w" else 8)] = "."
            capture = True
        b[t], b[f] = p, "."
        if promo:
            b[t] = promo.upper() if self.side == "w" else promo
        if p.upper() == "K" and abs(t - f) == 2:
            rf, rt = (f + 3, f + 1) if t > f else (f - 4, f - 1)
            b[rt], b[rf] = b[rf], "."
        n.ep = (f + t) // 2 if p.upper() == "P" and abs(t - f) == 16 else None
        for sq, right in ((0, "Q"), (7, "K"), (4, "KQ"), (56, "q"), (63, "k"), (60, "kq")):
            if f == sq or t == sq:
                n.castling = "".join(c for c in n.castling if c not in right)
        n.halfmove = 0 if capture or p.upper() == "P" else self.halfmove + 1
        if self.side == "b":
            n.fullmove += 1
        n.side = other(self.side)
        return n

    def legal_moves(self):
        out = []
        for mv in self.pseudo_moves():
            if not self.play(mv).in_check(self.side):
                out.append(mv)
        return out

    def parse(self, word):
        """The legal move named by a coordinate word, or None. A promotion
        without its letter is not accepted."""
        word = word.strip()
        if word in ("O-O", "O-O-O", "o-o", "o-o-o", "0-0", "0-0-0"):
            home = 0 if self.side == "w" else 56
            word = sqname(home + 4) + sqname(home + (6 if len(word) == 3 else 2))
        word = word.lower()
        if len(word) not in (4, 5):
            return None
        try:
            f, t = sqindex(word[:2]), sqindex(word[2:4])
        except (ValueError, IndexError):
            return None
        promo = word[4:]
        for mv in self.legal_moves():
            if mv[0] == f and mv[1] == t and mv[2] == promo:
                return mv
        return None

    def insufficient(self):
        """No sequence of legal moves can mate: bare kings, or one minor piece, or
        bishops all on squares of one colour."""
        rest = [(s, p) for s, p in enumerate(self.board) if p not in ".Kk"]
        if not rest:
            return True
        if len(rest) == 1 and rest[0][1].upper() in "NB":
            return True
        if all(p.upper() == "B" for _, p in rest):
            return len({(s % 8 + s // 8) % 2 for s, _ in rest}) == 1
        return False


def mvword(mv):
    return sqname(mv[0]) + sqname(mv[1]) + mv[2]


def perft(pos, depth):
    if depth == 0:
        return 1
    return sum(perft(pos.play(m), depth - 1) for m in pos.legal_moves())


# Leaf counts of well-known test positions: castling through and out of check,
# en passant that would expose the king, promotions with capture.
PERFT_CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902),
    ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 2, 2039),
    ("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 43238),
    ("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467),
    ("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, 1486),
]

if __name__ == "__main__":
    import sys
    failed = 0
    for fen, depth, want in PERFT_CASES:
        got = perft(Position(fen), depth)
        if got != want:
            print("perft %d of %s: %d, expected %d" % (depth, fen, got, want))
            failed += 1
    # A threefold repetition is the same position, side and rights three times;
    # a lone bishop cannot mate.
    pos, keys = Position(), []
    for word in "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8".split():
        pos = pos.play(pos.parse(word))
        keys.append(pos.key())
    if keys.count(keys[-1]) != 2 or keys[-1] != Position().key():
        print("repetition keys wrong")
        failed += 1
    if not Position("8/8/8/4k3/8/8/8/3BK3 w - - 0 1").insufficient() or \
            Position("8/8/8/4k3/8/8/8/3RK3 w - - 0 1").insufficient():
        print("material rule wrong")
        failed += 1
    print("%d passed, %d failed" % (len(PERFT_CASES) + 2 - failed, failed))
    sys.exit(1 if failed else 0)
