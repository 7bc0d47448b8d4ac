// Making and unmaking moves. Every derived table is kept up to date step by step;
// only the rare en passant capture rebuilds them from the board.
#include "moves.h"

#include "attacks.h"
#include "board.h"
#include "consistency.h"
#include "eval.h"
#include "hash.h"

inline void Searcher::XorKey(int16_t c, int16_t k, int16_t sq) {
  hashkey ^= hashcode[c][k][sq].key;
  hashbd ^= hashcode[c][k][sq].bd;
}

// Closing the gap keeps the order of the remaining pieces, and so the order in
// which their moves are generated.
inline void Searcher::RemoveFromList(int16_t c, int16_t index) {
  int16_t last = PieceCnt[c]--;
  for (int16_t j = index; j < last; j++) {
    int16_t s = PieceList[c][j + 1];
    PieceList[c][j] = s;
    Pindex[s] = j;
  }
}

// A pawn that captures changes file: doubling it up costs, undoubling gains, and
// a move to an equal file count costs when it leaves the pawn with no neighbour
// on the far side.
inline int16_t Searcher::PawnFileChange(int16_t side, int16_t cf, int16_t ct) {
  PawnCnt[side][cf]--;
  PawnCnt[side][ct]++;
  int16_t a = PawnCnt[side][ct], b = static_cast<int16_t>(PawnCnt[side][cf] + 1);
  if (a > b) return -15;
  if (a < b) return 15;
  if (ct == 0 || ct == 7 || PawnCnt[side][2 * ct - cf] == 0) return -15;
  return 0;
}

// Takes the captured piece off the tables; returns its share of INCscore: the
// positional value it had, and the pawn-structure change of a pawn capture.
inline int16_t Searcher::TakeCaptured(int16_t side, int16_t f, int16_t t, int16_t captured,
                                      int16_t cc, int16_t index, int16_t tempst, int16_t mover) {
  RemoveFromList(cc, index);
  int16_t inc = tempst;
  if (captured == pawn) {
    PawnCnt[cc][column(t)]--;
    pmtl[cc] = static_cast<int16_t>(pmtl[cc] - 100);
  }
  if (mover == pawn) inc = static_cast<int16_t>(inc + PawnFileChange(side, column(f), column(t)));
  mtl[cc] = static_cast<int16_t>(mtl[cc] - value[captured]);
  XorKey(cc, captured, t);
  PieceSets[cc][captured] ^= SquareBit(t);
  Mvboard[t]++;
  return inc;
}

// The captured piece returns at the end of its list, not at its old place.
inline void Searcher::PutBackCaptured(int16_t side, int16_t f, int16_t t, int16_t captured,
                                      int16_t cc, int16_t mover) {
  int16_t n = ++PieceCnt[cc];
  Pindex[t] = n;
  PieceList[cc][n] = t;
  if (captured == pawn) {
    PawnCnt[cc][column(t)]++;
    pmtl[cc] = static_cast<int16_t>(pmtl[cc] + 100);
  }
  if (mover == pawn) {
    PawnCnt[side][column(t)]--;
    PawnCnt[side][column(f)]++;
  }
  mtl[cc] = static_cast<int16_t>(mtl[cc] + value[captured]);
  XorKey(cc, captured, t);
  PieceSets[cc][captured] ^= SquareBit(t);
  Mvboard[t]--;
}

void Searcher::CountPromoted(int16_t side, int16_t k) {
  switch (k) {
  case queen:
    HasQueen[side]++;
    break;
  case rook:
    HasRook[side]++;
    break;
  case bishop:
    HasBishop[side]++;
    break;
  case knight:
    HasKnight[side]++;
    break;
  default:
    break;
  }
}

// Promotion or en passant, once the pawn stands on t and the keys show it there;
// returns the change of INCscore. En passant rebuilds the derived tables, keys
// included, from the board.
[[gnu::noinline]] int16_t Searcher::MakeRarePart(int16_t side, int16_t f, int16_t t, uint16_t flags,
                                                 int16_t tempsf) {
  if (flags & enpassant) {
    EnPassant(otherside[side], f, t, ep_remove);
    return 0;
  }
  int16_t k = static_cast<int16_t>(flags & 7);
  board[t] = k;
  CountPromoted(side, k);
  PawnCnt[side][column(t)]--;
  mtl[side] = static_cast<int16_t>(mtl[side] + value[k] - 100);
  pmtl[side] = static_cast<int16_t>(pmtl[side] - 100);
  XorKey(side, pawn, t);
  XorKey(side, k, t);
  PieceSets[side][pawn] ^= SquareBit(t);
  PieceSets[side][k] ^= SquareBit(t);
  return static_cast<int16_t>(-tempsf);
}

// The promoted piece, back on f, becomes the pawn again.
[[gnu::noinline]] void Searcher::Unpromote(int16_t side, int16_t f, int16_t t, uint16_t flags) {
  int16_t k = static_cast<int16_t>(flags & 7);
  board[f] = pawn;
  PawnCnt[side][column(t)]++;
  pmtl[side] = static_cast<int16_t>(pmtl[side] + 100);
  mtl[side] = static_cast<int16_t>(mtl[side] - (value[k] - 100));
  XorKey(side, k, f);
  XorKey(side, pawn, f);
  PieceSets[side][k] ^= SquareBit(f);
  PieceSets[side][pawn] ^= SquareBit(f);
}

// The game record's entry of the move; the previous en passant square goes.
inline GameRecord &Searcher::Record(int16_t f, int16_t t, uint16_t flags) {
  GameRecord &rec = GameList[++GameCnt];
  epsquare = -1;
  FROMsquare = f;
  TOsquare = t;
  rec.move = PackMove(f, t);
  rec.flags = flags;
  return rec;
}

// The piece k of side changes between f and t in its set and in both keys, the
// same either way.
inline void Searcher::MoveInSetsAndKeys(int16_t side, int16_t k, int16_t f, int16_t t) {
  PieceSets[side][k] ^= SquareBit(f) | SquareBit(t);
  const HashCode &from = hashcode[side][k][f], &to = hashcode[side][k][t];
  hashkey ^= from.key ^ to.key;
  hashbd ^= from.bd ^ to.bd;
}

// Carries the piece k of side, with its positional value sf, from f to an empty or
// just vacated t, in every table and key: the part that every move but castling
// shares.
inline void Searcher::CarryPiece(int16_t side, int16_t k, int16_t f, int16_t t, int16_t sf) {
  const int16_t idx = Pindex[f];
  Pindex[t] = idx;
  PieceList[side][idx] = t;
  board[t] = k;
  color[t] = side;
  svalue[t] = sf;
  board[f] = no_piece;
  color[f] = neutral;
  Mvboard[f]++;
  MoveInSetsAndKeys(side, k, f, t);
}

// A pawn's double step leaves the square it passed over to en passant.
inline void Searcher::MarkEnPassant(int16_t k, int16_t f, int16_t t) {
  if (k == pawn && (t - f == 16 || f - t == 16)) epsquare = static_cast<int16_t>((f + t) / 2);
}

// The inverse of CarryPiece, with t given back what it held before the move.
inline void Searcher::CarryBack(int16_t side, int16_t k, int16_t f, int16_t t, int16_t sf,
                                int16_t captured, int16_t cc, int16_t st) {
  const int16_t idx = Pindex[t];
  Pindex[f] = idx;
  PieceList[side][idx] = f;
  board[f] = k;
  color[f] = side;
  svalue[f] = sf;
  board[t] = captured;
  color[t] = cc;
  svalue[t] = st;
  Mvboard[f]--;
  MoveInSetsAndKeys(side, k, f, t);
}

// Castling, captures, promotions and en passant; returns INCscore.
[[gnu::noinline]] int16_t Searcher::MakeUncommon(int16_t side, TreeNode *node, MoveUndo &u) {
  const int16_t f = node->from, t = node->to;
  const uint16_t flags = node->flags;
  GameRecord &rec = Record(f, t, flags);
  if (flags & castling) {
    rec.capture = no_piece;
    rec.color = side;
    castle(side, f, t, castle_make);
    return 0;
  }
  const int16_t k = board[f], captured = board[t], cc = color[t];
  u.captured = captured;
  u.captured_color = cc;
  rec.capture = captured;
  rec.color = cc;
  const int16_t sf = svalue[f], st = svalue[t];
  u.from_value = sf;
  u.to_value = st;
  if (!(flags & capture) && k != pawn) rpthash[side][hashkey & 255]++;
  const int16_t capidx = Pindex[t];
  CarryPiece(side, k, f, t, sf);
  MarkEnPassant(k, f, t);
  int16_t inc = 0;
  if (cc != neutral) inc = TakeCaptured(side, f, t, captured, cc, capidx, st, k);
  if (flags & (promote | enpassant))
    inc = static_cast<int16_t>(inc + MakeRarePart(side, f, t, flags, sf));
  return inc;
}

[[gnu::noinline]] void Searcher::UnmakeUncommon(int16_t side, TreeNode *node, const MoveUndo &u) {
  const int16_t f = node->from, t = node->to;
  const uint16_t flags = node->flags;
  GameCnt--;
  epsquare = -1;
  if (flags & castling) {
    castle(side, f, t, castle_unmake);
    return;
  }
  const int16_t captured = u.captured, cc = u.captured_color;
  CarryBack(side, board[t], f, t, u.from_value, captured, cc, u.to_value);
  if (flags & promote) Unpromote(side, f, t, flags);
  if (cc != neutral) PutBackCaptured(side, f, t, captured, cc, board[f]);
  if (flags & enpassant) EnPassant(otherside[side], f, t, ep_restore);
  if (!(flags & capture) && board[f] != pawn) rpthash[side][hashkey & 255]--;
}

// The common move, a step to an empty square that is no castling, promotion or en
// passant, runs straight through with nothing to keep across a call; the others
// take the longer road.
MoveUndo Searcher::MakeMove(int16_t side, TreeNode *node) {
  const int16_t f = node->from, t = node->to;
  const uint16_t flags = node->flags;
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(f >= 0 && f < 64 && t >= 0 && t < 64 && f != t);
  MV_ASSERT(color[f] == side && board[f] != no_piece);
  MV_ASSERT(color[t] != side);
  MV_ASSERT(GameCnt >= -1 && GameCnt + 1 < GAMELIST_SIZE);
  MoveUndo u;
  if ((flags & (castling | promote | enpassant)) || color[t] != neutral) {
    u.inc = MakeUncommon(side, node, u);
    AfterBoardChange("MakeMove");
    return u;
  }
  GameRecord &rec = Record(f, t, flags);
  const int16_t k = board[f], captured = board[t], cc = color[t];
  const int16_t sf = svalue[f], st = svalue[t];
  u.captured = captured;
  u.captured_color = cc;
  rec.capture = captured;
  rec.color = cc;
  u.from_value = sf;
  u.to_value = st;
  // Only a reversible move can lead back to an earlier position.
  if (!(flags & capture) && k != pawn) rpthash[side][hashkey & 255]++;
  CarryPiece(side, k, f, t, sf);
  MarkEnPassant(k, f, t);
  u.inc = 0;
  AfterBoardChange("MakeMove");
  return u;
}

void Searcher::UnmakeMove(int16_t side, TreeNode *node, const MoveUndo &u) {
  const int16_t f = node->from, t = node->to;
  const uint16_t flags = node->flags;
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(f >= 0 && f < 64 && t >= 0 && t < 64 && f != t);
  MV_ASSERT(color[t] == side && color[f] == neutral);
  MV_ASSERT(GameCnt >= 0); // a record restarted at -1 (the protocol's editor) holds one move
  const int16_t captured = u.captured, cc = u.captured_color;
  if ((flags & (castling | promote | enpassant)) || cc != neutral) {
    UnmakeUncommon(side, node, u);
    AfterBoardChange("UnmakeMove");
    return;
  }
  GameCnt--;
  epsquare = -1;
  const int16_t arrived = board[t];
  CarryBack(side, arrived, f, t, u.from_value, captured, cc, u.to_value);
  // The key is that of the position before the move again.
  if (!(flags & capture) && arrived != pawn) rpthash[side][hashkey & 255]--;
  AfterBoardChange("UnmakeMove");
}

void Position::EnPassant(int16_t xside, int16_t f, int16_t t, int16_t iop) {
  int16_t sq = static_cast<int16_t>(t > f ? t - 8 : t + 8);
  if (iop == ep_remove) {
    board[sq] = no_piece;
    color[sq] = neutral;
  } else {
    board[sq] = pawn;
    color[sq] = xside;
  }
  InitializeStats();
}
