// The ends of a game that the rules of chess define, decided exactly from the
// board and the game record (rules.cpp). The search's own draw tests are
// approximations that only steer it; a game is declared over only on these.
#pragma once
#include <cstdint>
#include "board.h"
#include "types.h"

// How the position on the board ends the game, if it does. The last is no rule's
// end: the game record has no room for another move.
constexpr int16_t end_none = 0, end_mate = 1, end_stalemate = 2, end_repetition = 3, end_fifty = 4,
                  end_material = 5, end_record_full = 6;

// Is the generated move `node` of `side` legal (its king not left attacked)?
int LegalMove(int16_t side, const TreeNode *node);
int HasLegalMove(int16_t side);
// Is the packed move `mv` a legal move of `side` in the position on the board? The
// generated move's flags (a promotion's piece among them) go to *flags.
int LegalPackedMove(int16_t side, uint16_t mv, uint16_t *flags);
// How often the position on the board, with `side` to move, has stood on the
// board since the last irreversible move, this time included.
int16_t TimesRepeated(int16_t side);
// Fifty moves by each side without a capture or a pawn move.
int FiftyMoves();
// Neither side has material to mate with, whatever the moves.
int NoMatingMaterial();
// What a game record says about the position on the board: whether fifty moves
// by each side have passed without a capture or a pawn move, and how often the
// position has stood on the board. Each keeper of a record counts them its own
// way (the engine from its game list, the PGN export from the positions it
// replays); the rules that end the game on them are one.
struct RecordFacts {
  bool fifty_moves;
  int16_t times_repeated;
};
// The end of the game in the position on the board, `side` to move, given what
// the record says.
int16_t Outcome(int16_t side, RecordFacts facts);
// The same with the facts of the engine's game record.
int16_t RuleOutcome(int16_t side);
// The result of a game that has ended that way, `to_move` to move: "1-0", "0-1",
// "1/2-1/2", or "*" while the game goes on.
const char *ResultText(int16_t end, int16_t to_move);

// A move that can never be undone over the board: a pawn move (a promotion too,
// although a pawn no longer stands on its square), a capture, or castling. The
// engine counts the fifty moves and the repetitions from the last one; castling
// starts the count again too, so that the count never runs ahead of the rule's
// (`castling_counts` false asks for the rule's own count, which castling leaves
// alone). Asked once the move is made: `arrived` is the piece on its to-square.
constexpr bool IrreversibleMove(int16_t arrived, uint16_t flags, bool castling_counts = true) {
  uint16_t kinds = castling_counts ? (capture | castling | promote) : (capture | promote);
  return arrived == pawn || (flags & kinds) != 0;
}
// The half-moves since the last irreversible move, those a position set up from a
// FEN brought along included.
inline int FiftyCount() {
  return GameCnt - Game50 + FiftyBefore;
}
// The move just recorded at GameCnt cannot be undone: the fifty moves and the
// repetitions count from it.
void RecordIrreversible();
// The record just started continues a game whose last capture or pawn move was
// `halfmoves` half-moves before its position (a FEN's fifth field).
void CarryFiftyCount(int16_t halfmoves);

#include "game.h"
