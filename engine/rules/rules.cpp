// The rules' ends of a game: mate, stalemate, threefold repetition, the fifty
// moves and insufficient material, decided exactly. Move selection asks before it
// declares a game over; nothing here changes the position or the search's tables.
#include "rules.h"

#include <cstring>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"

// The move is made on the board squares alone, enough for the attack test, and
// taken back at once. Castling is generated only when it is legal.
int LegalMove(int16_t side, const TreeNode *node) {
  if (node->flags & castling) return 1;
  int16_t f = node->from, t = node->to;
  if (f < 0 || f > 63 || t < 0 || t > 63 || f == t || color[f] != side) return 0;
  int16_t bf = board[f], bt = board[t], ct = color[t];
  int16_t ep = -1, bep = no_piece, cep = neutral;
  if (node->flags & enpassant) {
    ep = static_cast<int16_t>(t > f ? t - 8 : t + 8);
    bep = board[ep], cep = color[ep];
    board[ep] = no_piece, color[ep] = neutral;
  }
  board[t] = bf, color[t] = side;
  board[f] = no_piece, color[f] = neutral;
  int16_t k = bf == king ? t : PieceList[side][0];
  int legal = !SqAtakd(k, otherside[side]);
  board[f] = bf, color[f] = side;
  board[t] = bt, color[t] = ct;
  if (ep >= 0) board[ep] = bep, color[ep] = cep;
  return legal;
}

// The trial list goes to the top of the move stack, which is put back as it was,
// so that the lists of the search and its figures stay untouched. Returns the
// first legal generated move that `wanted` accepts, 0 when there is none; its
// flags go to *flags.
template <class Wanted>
static uint16_t FindLegal(int16_t side, Wanted wanted, uint16_t *flags) {
  constexpr int16_t ROOM = 320;
  constexpr int16_t base = TREE_SIZE - ROOM;
  static TreeNode kept[ROOM];
  memcpy(kept, Tree + base, sizeof kept);
  int16_t kept2 = TrPnt[2], kept3 = TrPnt[3];
  TrPnt[2] = base;
  MoveList(side, 2);
  uint16_t found = 0;
  for (int16_t i = base; i < TrPnt[3] && !found; i++) {
    const TreeNode &n = Tree[i];
    if (!wanted(n) || !LegalMove(side, &n)) continue;
    found = PackMove(n.from, n.to);
    *flags = n.flags;
  }
  memcpy(Tree + base, kept, sizeof kept);
  TrPnt[2] = kept2, TrPnt[3] = kept3;
  return found;
}

int HasLegalMove(int16_t side) {
  uint16_t flags;
  return FindLegal(side, [](const TreeNode &) { return true; }, &flags) != 0;
}

int LegalPackedMove(int16_t side, uint16_t mv, uint16_t *flags) {
  if (mv == 0) return 0;
  auto same = [mv](const TreeNode &n) { return PackMove(n.from, n.to) == mv; };
  return FindLegal(side, same, flags) != 0;
}

namespace {

// Castling rights as the move generator grants them: king and rook on their
// squares, neither ever moved, and no castling yet. Bit 0 king side, bit 1 queen
// side, per colour.
int Rights(const int16_t *bd, const int16_t *co, const int16_t *moved) {
  int r = 0;
  for (int16_t side = white; side <= black; side++) {
    int16_t kf = kingP[side];
    if (castld[side] || bd[kf] != king || co[kf] != side || moved[kf]) continue;
    const int16_t rooks[2] = {static_cast<int16_t>(kf + 3), static_cast<int16_t>(kf - 4)};
    for (int w = 0; w < 2; w++) {
      int16_t rf = rooks[w];
      if (bd[rf] == rook && co[rf] == side && !moved[rf]) r |= 1 << (side * 2 + w);
    }
  }
  return r;
}

// Right after a pawn's double step an enemy pawn beside it may take it en passant:
// that position is not the same as one without the possibility.
bool EnPassantAfter(int i, const int16_t *bd, const int16_t *co) {
  if (i < 0 || i >= GAMELIST_SIZE) return false;
  int16_t f = MoveFrom(GameList[i].move), t = MoveTo(GameList[i].move);
  if (f > 63 || t > 63 || bd[t] != pawn || (t - f != 16 && f - t != 16)) return false;
  int16_t c = co[t];
  for (int n = t - 1; n <= t + 1; n += 2)
    if (n >= 0 && n < 64 && row(n) == row(t) && bd[n] == pawn && co[n] == otherside[c]) return true;
  return false;
}

// A move that can never be undone ends the scan, and so does a record that does
// not fit the board (an en passant capture whose pawn is not there, a captured
// piece without the flag, an empty to-square or an occupied from-square).
bool Irreversible(const GameRecord &g, const int16_t *bd, const int16_t *co) {
  int16_t f = MoveFrom(g.move), t = MoveTo(g.move);
  if (f > 63 || t > 63 || f == t) return true;
  if (IrreversibleMove(bd[t], g.flags)) return true;
  return (g.flags & enpassant) || g.capture != no_piece || bd[t] == no_piece || co[f] != neutral;
}

} // namespace

// The moves since the last irreversible one are taken back one by one on a copy
// of the board, and each earlier position is compared square by square, with the
// side to move, the castling rights and en passant. The move at Game50 is taken
// back too when it can be: a new game and the terminal's edit mark the start of
// the game there, and the position before its first move counts.
int16_t TimesRepeated(int16_t side) {
  int16_t bd[64], co[64], moved[64];
  memcpy(bd, board, sizeof bd);
  memcpy(co, color, sizeof co);
  memcpy(moved, Mvboard, sizeof moved);
  int rights = Rights(board, color, Mvboard);
  int16_t times = 1;
  for (int i = GameCnt; i >= Game50 && i >= 1; i--) {
    const GameRecord &g = GameList[i];
    if (Irreversible(g, bd, co)) break;
    int16_t f = MoveFrom(g.move), t = MoveTo(g.move), mover = co[t];
    bd[f] = bd[t], co[f] = mover, moved[f]--;
    bd[t] = no_piece, co[t] = neutral;
    if (mover != side || memcmp(bd, board, sizeof bd) || memcmp(co, color, sizeof co)) continue;
    if (Rights(bd, co, moved) == rights && !EnPassantAfter(i - 1, bd, co)) times++;
  }
  return times;
}

// The engine's count of half-moves since the last irreversible move starts again
// at castling too, so it never runs ahead of the rule's count. The records of
// those moves are looked at all the same: a count read from a game file is not
// believed across a capture, and the move just made, which the count has not
// seen yet, must not be a pawn's.
int FiftyMoves() {
  if (FiftyCount() < 100) return 0;
  int16_t last = MoveTo(GameList[GameCnt].move);
  if (last < 64 && board[last] == pawn) return 0;
  for (int i = GameCnt; i > GameCnt - 100 && i >= 1; i--) {
    const GameRecord &g = GameList[i];
    if ((g.flags & (capture | promote | enpassant)) || g.capture != no_piece) return 0;
  }
  return 1;
}

// Bare kings, one minor piece, or bishops all on squares of one colour: no
// sequence of moves can mate.
int NoMatingMaterial() {
  int minors = 0, knights = 0, shades = 0;
  for (int16_t sq = 0; sq < 64; sq++) {
    int16_t k = board[sq];
    if (color[sq] == neutral || k == king) continue;
    if (k != knight && k != bishop) return 0;
    minors++;
    if (k == knight)
      knights++;
    else
      shades |= 1 << ((row(sq) + column(sq)) & 1);
  }
  return minors <= 1 || (knights == 0 && shades != 3);
}

int16_t Outcome(int16_t side, RecordFacts facts) {
  if (!HasLegalMove(side))
    return SqAtakd(PieceList[side][0], otherside[side]) ? end_mate : end_stalemate;
  // Of two draws at once the fifty moves are named: the terminal says why.
  if (facts.fifty_moves) return end_fifty;
  if (facts.times_repeated >= 3) return end_repetition;
  if (NoMatingMaterial()) return end_material;
  return end_none;
}

// The repetitions are counted only when the fifty moves have not ended the game
// already: the scan takes the record back move by move.
int16_t RuleOutcome(int16_t side) {
  bool fifty = FiftyMoves() != 0;
  return Outcome(side, {fifty, static_cast<int16_t>(fifty ? 1 : TimesRepeated(side))});
}

const char *ResultText(int16_t end, int16_t to_move) {
  if (end == end_none) return "*";
  if (end != end_mate) return "1/2-1/2";
  return to_move == white ? "0-1" : "1-0";
}

void RecordIrreversible() {
  Game50 = GameCnt;
  FiftyBefore = 0;
  ZeroRPT();
}

// A fresh record's window opens one entry past GameCnt, so the count after its
// first move is 0; a carried count takes that move as one more.
void CarryFiftyCount(int16_t halfmoves) {
  FiftyBefore = static_cast<int16_t>(halfmoves > 0 ? halfmoves + 1 : 0);
}

void Position::StartRecord(int16_t first) {
  GameCnt = first;
  Game50 = static_cast<int16_t>(first + 1);
  FiftyBefore = 0;
  ZeroRPT();
}
