// The ends of a game that the rules of chess define, decided exactly from the
// board and the game record (rules.cpp). The search's own draw tests are
// approximations that only steer it; a game is declared over only on these.
#pragma once
#include <cstdint>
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
// The end of the game in the position on the board, `side` to move.
int16_t RuleOutcome(int16_t side);
