// Evaluation: set-up, positional scoring, pawns and kings, lazy evaluation
// (evalsetup.cpp, score.cpp, pawnking.cpp, evaluate.cpp).
#pragma once
#include <cstdint>
#include "attacks.h"
#include "types.h"

// The evaluation adds and scales its terms in int, as C++ promotes them; S brings
// a result back to the 16 bits in which scores, ranks and squares are kept.
constexpr int16_t S(int v) { return static_cast<int16_t>(v); }

extern int16_t svalue[64], hung[2];
extern int16_t stage, stage2, Developed[2];
extern int16_t HasKnight[2], HasBishop[2], HasRook[2], HasQueen[2];
extern int16_t dither, xwndw;
extern int32_t EvalNodes;

extern const int16_t PawnAdvanceTerminal[64], PawnAdvanceProtocol[64];

// Material without pawns and king, per side (evalsetup.cpp).
extern int16_t emtl[2];
// Set once the kings stood on opposite wings before the middle game was over;
// it stays set for the rest of the process, across games.
extern int16_t PawnStorm;

// Weights that follow the game stage (evalsetup.cpp).
extern int16_t PEDRNK2B, PWEAKH, PBLOK, PDOUBLED, PADVNCM, PADVNCI, PAWNSHIELD, KCASTLD;
extern int16_t RHOPN, RHOPNX, XRAY, PINVAL, KNIGHTPOST, KNIGHTSTRONG, BISHOPSTRONG;
extern int16_t BishopBonus, RookBonus, PawnBonus, KHOPN, KHOPNX, KMOVD, KATAK, KSFTY;
extern int16_t ATAKD, HUNGP, HUNGX;

// Square tables of the root position (evalsetup.cpp).
extern int16_t Mwpawn[64], Mbpawn[64], Mknight[2][64], Mbishop[2][64], Mking[2][64];
extern int16_t Kfield[2][64];
extern const int16_t pknight[64], pbishop[64], KingOpening[64], KingEnding[64];
extern const int16_t kingP[2];

// The side being scored and its opponent, with their attack words and pawn
// columns, shared by the piece terms (score.cpp).
extern int16_t c1, c2;
extern int16_t *atk1, *atk2, *PC1, *PC2;

void ExaminePosition();
// Forgets what the evaluations of the last search recorded per ply (evaluate.cpp).
void ForgetEvaluations();
void UpdateWeights();
void ScorePosition(int16_t side, int16_t *score);
int16_t evaluate(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t INCscore,
                 int16_t *lone_flag, int16_t *in_check);
void ScoreLoneKing(int16_t side, int16_t *score);

// Piece terms and the rules they share (score.cpp, pawnking.cpp).
int16_t AttackedPiece(int16_t sq, int16_t kind, int16_t v);
// The value v of the piece of kind `kind` on sq with the penalty for being attacked
// or hung; most pieces are not attacked at all, which is settled here.
inline int16_t AttackRule(int16_t sq, int16_t kind, int16_t v) {
  return (atk2[sq] & ATTACK_MASK) == 0 ? v : AttackedPiece(sq, kind, v);
}
// The same for a piece of c1 whose colour C and kind are known at compile time.
template <int16_t C, int16_t Kind> int16_t AttackedPieceOf(int16_t sq, int16_t v);
template <int16_t C, int16_t Kind> inline int16_t AttackRuleOf(int16_t sq, int16_t v) {
  return (atak[1 - C][sq] & ATTACK_MASK) == 0 ? v : AttackedPieceOf<C, Kind>(sq, v);
}
// The pawn and king terms for a piece of c1, whose colour C is fixed at compile
// time so that each colour's squares, directions and tables are constants.
template <int16_t C> int16_t PawnValue(int16_t sq, int16_t side);
template <int16_t C> int16_t KingValue(int16_t sq);
int PawnTrapped(int16_t sq);
