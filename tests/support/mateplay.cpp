/*
 * Plays a rook or queen ending in the running game: the engine moves for the stronger side, the
 * solved table answers for the lone king, and each mate the engine announces is held against the
 * table's distance. The state is the engine's global board, so PlayOut has Locate read the squares
 * again after each engine move and at the start of each round. The loop ends on mate, on a lost
 * piece, when a side makes no move, or at the move limit.
 */
#include "mateplay.h"

#include <cstdio>

#include "board.h"
#include "kxk.h"
#include "notation.h"
#include "position.h"
#include "search.h"

// A mate on the first move leaves the loser on move at ply 2, so the score is 9998 and the result
// 1; a score of 9996 gives 3, a mate in two.
int AnnouncedPlies(int16_t score) {
  // The root is ply 1; the side mated on move at ply p scores -(10000 - p).
  return score > 9000 ? 9999 - score : -1;
}

namespace {

struct Kxk {
  int16_t piece = no_piece;
  int ak = -1, pc = -1, dk = -1;
};

// Expects one piece at most beside the attacker's king; were there more, the one on the highest
// square would be kept. With none, `piece` stays no_piece, which PlayOut tests before it uses the
// squares.
Kxk Locate(int16_t attacker) {
  Kxk k;
  for (int sq = 0; sq < 64; sq++) {
    if (color[sq] == neutral) continue;
    if (color[sq] != attacker)
      k.dk = sq;
    else if (board[sq] == king)
      k.ak = sq;
    else
      k.piece = board[sq], k.pc = sq;
  }
  return k;
}

bool EnterMove(int16_t side, int from, int to) {
  char text[8];
  snprintf(text, sizeof text, "%c%c%c%c", 'a' + column(from), '1' + row(from), 'a' + column(to),
           '1' + row(to));
  // The defender's move goes in as a typed one, so its side has to be `opponent` and the engine's
  // side `computer`.
  opponent = side;
  computer = otherside[side];
  uint16_t mv = 0;
  return VerifyMove(text, verify_play, &mv) != 0;
}

} // namespace

// A pondering search plays nothing; the next search starts afresh.
int16_t SearchOnly(int16_t side) {
  ForgetContinuedSearch();
  SelectMove(side, select_ponder);
  ForgetContinuedSearch();
  return root->score;
}

EndingPlay PlayEnding(const char *fen, int16_t depth, int max_moves, bool compare) {
  int16_t side = white;
  if (!SetPosition(fen, &side)) return EndingPlay{};
  return PlayOut(side, depth, max_moves, compare);
}

EndingPlay PlayOut(int16_t side, int16_t depth, int max_moves, bool compare) {
  EndingPlay r;
  int16_t xside = otherside[side];
  MaxSearchDepth = depth;
  for (int move = 1; move <= max_moves; move++) {
    Kxk k = Locate(side);
    if (k.piece != rook && k.piece != queen) break;
    int plies = kxk::PliesToMate(k.piece, k.ak, k.pc, k.dk, true);
    computer = side;
    opponent = xside;
    if (compare) {
      // Saved and put back rather than set to 1, so the second search and the move played use the
      // caller's setting.
      int16_t table = flag.hash;
      flag.hash = 0;
      int16_t off = SearchOnly(side);
      flag.hash = table;
      int16_t on = SearchOnly(side);
      // Without the table the search sees only its own horizon; where it finds a
      // mate, the search with the table must announce the same one, and any mate
      // it finds beyond that horizon must hold against best defence.
      if (AnnouncedPlies(off) >= 0 && AnnouncedPlies(on) != AnnouncedPlies(off))
        r.table_off_differs++;
      // Only a mate announced too short is unsound: 5 plies against a true 7 counts, 9 against 7
      // does not.
      if (AnnouncedPlies(on) >= 0 && (plies == kxk::kDraw || plies > AnnouncedPlies(on)))
        r.unsound_claims++;
    }
    ForgetContinuedSearch();
    int before = GameCnt;
    SelectMove(side, select_play);
    // An unchanged game count means that the engine played nothing, so there is no new entry in
    // GameList to read.
    if (GameCnt == before) break;
    r.moves = move;
    int announced = AnnouncedPlies(GameList[GameCnt].score);
    if (announced >= 0) {
      r.claims++;
      if (r.first_claim < 0)
        r.first_claim = move, r.claimed_plies = announced, r.true_plies = plies;
      if (plies == kxk::kDraw || plies > announced) r.unsound_claims++;
    }
    k = Locate(side);
    if (k.piece == no_piece) break;
    int reply = kxk::BestDefence(k.piece, k.ak, k.pc, k.dk);
    if (reply < 0) {
      // BestDefence gives -1 for stalemate as well as for mate; only mate has distance 0, so a
      // stalemate leaves mated_at at -1.
      if (kxk::PliesToMate(k.piece, k.ak, k.pc, k.dk, false) == 0) r.mated_at = move;
      break;
    }
    if (!EnterMove(xside, k.dk, reply)) break;
  }
  return r;
}

// Draws squares until the table accepts them, so `min_plies` must be a distance that some position
// reaches.
std::string RandomWonEnding(std::mt19937 &rng, int16_t piece, int min_plies) {
  for (;;) {
    int ak = static_cast<int>(rng() % 64), pc = static_cast<int>(rng() % 64),
        dk = static_cast<int>(rng() % 64);
    int plies = kxk::PliesToMate(piece, ak, pc, dk, true);
    // kDraw needs its own test: as 255 it would pass for a very long mate. It also rejects two men
    // on one square.
    if (plies == kxk::kDraw || plies < min_plies) continue;
    char b[64] = {};
    b[ak] = 'K', b[pc] = piece == rook ? 'R' : 'Q', b[dk] = 'k';
    std::string fen;
    // FEN runs from the eighth rank down and counts empty squares: a king alone on e1 gives "4K3".
    for (int r = 7; r >= 0; r--) {
      int empty = 0;
      for (int c = 0; c < 8; c++) {
        char ch = b[locn(r, c)];
        if (!ch) {
          empty++;
          continue;
        }
        if (empty) fen += static_cast<char>('0' + empty), empty = 0;
        fen += ch;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      if (r) fen += '/';
    }
    return fen + " w - - 0 1";
  }
}
