// Move words: typed-move entry (verifymove.cpp), the loader's parser and the
// scanner of a typed line (notation.cpp); the text forms come from the engine.
#pragma once
#include <cstdint>

#include "movetext.h"

extern char *InPtr;

// VerifyMove's modes: play the typed move for real, with all bookkeeping; try it
// (made and left on the board when legal, nothing recorded); take the tried move
// back.
constexpr int16_t verify_play = 0, verify_try = 1, verify_take_back = 2;
// What VerifyMove made of a word: a move it played or tried (true, as 1), no move
// of the position (false), or a move it refused (false too): two or more moves
// match, the only one leaves the king attacked, or the game record is full. A
// refusal while playing has been reported to the user already; the front ends
// tell it by the verdict, so that a word refused as a move gets no second answer.
constexpr int16_t verdict_no_move = 0, verdict_moved = 1, verdict_refused = 2;
struct MoveVerdict {
  int16_t outcome;
  constexpr operator bool() const { return outcome == verdict_moved; }
  constexpr bool refused() const { return outcome == verdict_refused; }
};
MoveVerdict VerifyMove(char *s, int16_t iop, uint16_t *mv);
uint16_t parser(const char *f, int16_t side);

// The forms a word may take to count as a move, legal or not. A person types
// moves in many ways (e2-e4, Nf3, nxd4, e8=q+, o-o, 0-0-0, Nf3!?); an interface
// sends coordinates (e2e4, e7e8q, e2-e4, e7xe8=Q), castling words or standard
// algebraic notation (Ke2, exd5, axb8=Q, O-O+), and a longer word is no move.
constexpr int16_t moves_typed = 0, moves_sent = 1;
// Is `w`, the whole word, written as a move in the `forms` (moves_typed or
// moves_sent)? No command word of the front end that asks has this shape.
int MoveShaped(const char *w, int16_t forms);
void skip();
void skipb();
