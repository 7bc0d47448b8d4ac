// The game the front ends play: one Searcher, and the names by which the front
// ends, the game records and move selection reach its tables and routines. The
// search itself never goes through these names: its members resolve to the
// instance it runs on.
#pragma once
#include "searcher.h"

// Gives free functions such as NewGame short access to the one game instance: a data name is a
// reference bound to a member of the_game, and a function name forwards its arguments to the
// member of the same name. Nothing is stored here, so a write through a name changes the game at
// once, and a helper's copy is never touched by it. Inside a member of Position or Searcher the
// same spelling finds the member first, so one word can mean the game in one function and the
// running instance in another.
extern Searcher the_game;
// Hands out the instance itself, not a copy, for members that have no name below, such as
// FiftyCount, ContinuesSearch or GameCntAt.
inline Searcher &Game() {
  return the_game;
}

// constexpr fixes what the reference is bound to, not the data: the tables stay writable through
// it. The binding works at compile time because the_game has static storage.
inline constexpr PositionTables &position_tables = the_game;
// auto & keeps the array type, so sizeof board is the size of all 64 entries and not of a pointer.
inline constexpr auto &board = the_game.board;
inline constexpr auto &color = the_game.color;
inline constexpr auto &Mvboard = the_game.Mvboard;
// Index of the piece on a square within its colour's PieceList, so
// PieceList[color[sq]][Pindex[sq]] == sq. InitializeStats writes it for occupied squares only; on
// an empty square the entry can be stale.
inline constexpr auto &Pindex = the_game.Pindex;
inline constexpr auto &PieceList = the_game.PieceList;
// Counts the pieces without the king, which has slot 0; the others fill slots 1 to PieceCnt[c]. On
// White's first rank the set-up scan gives a1 to d1 slots 1 to 4, e1 slot 0 and f1 slot 5, and the
// full side ends at 15.
inline constexpr auto &PieceCnt = the_game.PieceCnt;
inline constexpr auto &PawnCnt = the_game.PawnCnt;
inline constexpr auto &mtl = the_game.mtl;
// Pawn material at 100 a pawn, 800 a side at the start; mtl counts the pawns too, by their entry
// in value.
inline constexpr auto &pmtl = the_game.pmtl;
inline constexpr auto &castld = the_game.castld;
// InitializeStats sets -1, so code that sets up a position with an en passant square has to store
// it after that call.
inline constexpr auto &epsquare = the_game.epsquare;
// The XOR of one key per piece and square, so the order of the pieces doesn't matter.
// InitializeStats mixes in nothing for the side to move, which the table routines take as an
// argument.
inline constexpr auto &hashkey = the_game.hashkey;
inline constexpr auto &hashbd = the_game.hashbd;
inline constexpr auto &PieceSets = the_game.PieceSets;
inline constexpr auto &SideToMove = the_game.SideToMove;
inline constexpr auto &GameList = the_game.GameList;
inline constexpr auto &GameCnt = the_game.GameCnt;
inline constexpr auto &Game50 = the_game.Game50;
inline constexpr auto &FiftyBefore = the_game.FiftyBefore;
inline constexpr auto &rpthash = the_game.rpthash;
// NewGame's range-based loop over the move stack relies on this being a reference to the whole
// array.
inline constexpr auto &Tree = the_game.Tree;
inline constexpr auto &GenScore = the_game.GenScore;
inline constexpr auto &TrPnt = the_game.TrPnt;
inline constexpr auto &killr0 = the_game.killr0;
inline constexpr auto &killr1 = the_game.killr1;
inline constexpr auto &killr2 = the_game.killr2;
inline constexpr auto &killr3 = the_game.killr3;
inline constexpr auto &PV = the_game.PV;
inline constexpr auto &Swag0 = the_game.Swag0;
inline constexpr auto &Swag1 = the_game.Swag1;
inline constexpr auto &Swag2 = the_game.Swag2;
inline constexpr auto &Swag3 = the_game.Swag3;
inline constexpr auto &Swag4 = the_game.Swag4;
inline constexpr auto &history = the_game.history;
inline constexpr auto &FROMsquare = the_game.FROMsquare;
inline constexpr auto &TOsquare = the_game.TOsquare;
inline constexpr auto &INCscore = the_game.INCscore;
inline constexpr auto &ChkFlag = the_game.ChkFlag;
inline constexpr auto &CptrFlag = the_game.CptrFlag;
inline constexpr auto &PawnThreat = the_game.PawnThreat;
inline constexpr auto &Pscore = the_game.Pscore;
inline constexpr auto &Tscore = the_game.Tscore;
inline constexpr auto &PrVar = the_game.PrVar;
inline constexpr auto &Sdepth = the_game.Sdepth;
inline constexpr auto &Zscore = the_game.Zscore;
inline constexpr auto &zwndw = the_game.zwndw;
inline constexpr auto &root = the_game.root;
inline constexpr auto &NodeCnt = the_game.NodeCnt;
inline constexpr auto &EvalNodes = the_game.EvalNodes;
inline constexpr auto &HashCnt = the_game.HashCnt;
inline constexpr auto &HashAdd = the_game.HashAdd;
inline constexpr auto &svalue = the_game.svalue;
inline constexpr auto &hung = the_game.hung;
inline constexpr auto &stage = the_game.stage;
inline constexpr auto &stage2 = the_game.stage2;
inline constexpr auto &Developed = the_game.Developed;
inline constexpr auto &HasKnight = the_game.HasKnight;
inline constexpr auto &HasBishop = the_game.HasBishop;
inline constexpr auto &HasRook = the_game.HasRook;
inline constexpr auto &HasQueen = the_game.HasQueen;
inline constexpr auto &emtl = the_game.emtl;
inline constexpr auto &PawnStorm = the_game.PawnStorm;
inline constexpr auto &PEDRNK2B = the_game.PEDRNK2B;
inline constexpr auto &PWEAKH = the_game.PWEAKH;
inline constexpr auto &PBLOK = the_game.PBLOK;
inline constexpr auto &PDOUBLED = the_game.PDOUBLED;
inline constexpr auto &PADVNCM = the_game.PADVNCM;
inline constexpr auto &PADVNCI = the_game.PADVNCI;
inline constexpr auto &PAWNSHIELD = the_game.PAWNSHIELD;
inline constexpr auto &KCASTLD = the_game.KCASTLD;
inline constexpr auto &RHOPN = the_game.RHOPN;
inline constexpr auto &RHOPNX = the_game.RHOPNX;
inline constexpr auto &XRAY = the_game.XRAY;
inline constexpr auto &PINVAL = the_game.PINVAL;
inline constexpr auto &KNIGHTPOST = the_game.KNIGHTPOST;
inline constexpr auto &KNIGHTSTRONG = the_game.KNIGHTSTRONG;
inline constexpr auto &BISHOPSTRONG = the_game.BISHOPSTRONG;
inline constexpr auto &BishopBonus = the_game.BishopBonus;
inline constexpr auto &RookBonus = the_game.RookBonus;
inline constexpr auto &PawnBonus = the_game.PawnBonus;
inline constexpr auto &KHOPN = the_game.KHOPN;
inline constexpr auto &KHOPNX = the_game.KHOPNX;
inline constexpr auto &KMOVD = the_game.KMOVD;
inline constexpr auto &KATAK = the_game.KATAK;
inline constexpr auto &KSFTY = the_game.KSFTY;
inline constexpr auto &ATAKD = the_game.ATAKD;
inline constexpr auto &HUNGP = the_game.HUNGP;
inline constexpr auto &HUNGX = the_game.HUNGX;
inline constexpr auto &Mwpawn = the_game.Mwpawn;
inline constexpr auto &Mbpawn = the_game.Mbpawn;
inline constexpr auto &Mknight = the_game.Mknight;
inline constexpr auto &Mbishop = the_game.Mbishop;
inline constexpr auto &Mking = the_game.Mking;
inline constexpr auto &Kfield = the_game.Kfield;
inline constexpr auto &atak = the_game.atak;

inline void ForgetContinuedSearch() {
  the_game.ForgetContinuedSearch();
}
// A forwarding function doesn't inherit the member's default argument, so it is written out again;
// the two must stay equal, or StartRecord() would differ between free functions and members.
inline void StartRecord(int16_t first = 0) {
  return the_game.StartRecord(first);
}
inline void ZeroRPT() {
  return the_game.ZeroRPT();
}
inline void repetition(int16_t *cnt) {
  return the_game.repetition(cnt);
}
inline void StartingPosition() {
  the_game.StartingPosition();
}
// Needed after board and color are written directly. It leaves Mvboard, castld and the game record
// alone, so a caller that changes the position's past must set those itself.
inline void InitializeStats() {
  return the_game.InitializeStats();
}
inline void EnPassant(int16_t xside, int16_t f, int16_t t, int16_t iop) {
  return the_game.EnPassant(xside, f, t, iop);
}
// `side` is the attacker, not the owner of sq: whether the king of colour c stands in check is
// SqAtakd(PieceList[c][0], 1 - c).
inline int SqAtakd(int16_t sq, int16_t side) {
  return the_game.SqAtakd(sq, side);
}
inline void ataks(int16_t side, int16_t *a) {
  return the_game.ataks(side, a);
}
inline bool AttackThrough(int16_t sq, int16_t side, int16_t f) {
  return the_game.AttackThrough(sq, side, f);
}
inline bool PieceAttacks(int16_t from, int16_t sq) {
  return the_game.PieceAttacks(from, sq);
}
// InitializeStats ends with this, so a caller that has just run it needs no separate call.
inline void SetPieceSets() {
  return the_game.SetPieceSets();
}
inline const char *PositionFault() {
  return the_game.PositionFault();
}
inline bool KeysAgree() {
  return the_game.KeysAgree();
}
// Runs the check in any build, whereas AfterBoardChange compiles to nothing unless kCheckPositions
// is set.
inline void CheckPosition(const char *step) {
  return the_game.CheckPosition(step);
}
inline void AfterBoardChange(const char *step) {
  return the_game.AfterBoardChange(step);
}
// The list of ply + 1 starts where this one ends, so generating a ply again invalidates the lists
// of deeper plies.
inline void MoveList(int16_t side, int16_t ply) {
  return the_game.MoveList(side, ply);
}
inline void CaptureList(int16_t side, int16_t ply) {
  return the_game.CaptureList(side, ply);
}
inline void LinkMove(int16_t ply, int16_t f, int16_t t, int16_t flag, int16_t xside) {
  return the_game.LinkMove(ply, f, t, flag, xside);
}
inline int castle(int16_t side, int16_t kf, int16_t kt, int16_t iop) {
  return the_game.castle(side, kf, kt, iop);
}
// Both bounds are inclusive: with TrPnt[1] = 0 and TrPnt[2] = 20 the list of ply 1 is pick(0, 19).
// This is the one to use once scores in Tree have been changed since generation, because
// pick_generated relies on GenScore.
inline void pick(int16_t p1, int16_t p2) {
  return the_game.pick(p1, p2);
}
inline void pick_generated(int16_t p1, int16_t p2) {
  return the_game.pick_generated(p1, p2);
}
// Keep the returned record until the move is taken back: it holds the captured piece and the
// positional values of both squares.
inline MoveUndo MakeMove(int16_t side, TreeNode *node) {
  return the_game.MakeMove(side, node);
}
// Takes the same side and node as the MakeMove that returned u. Several moves must be taken back
// last first, since each record describes the board just before its own move.
inline void UnmakeMove(int16_t side, TreeNode *node, const MoveUndo &u) {
  the_game.UnmakeMove(side, node, u);
}
inline int16_t search(int16_t side, int16_t ply, int16_t depth, int16_t alpha, int16_t beta,
                      uint16_t *bstline, int16_t *rpt) {
  return the_game.search(side, ply, depth, alpha, beta, bstline, rpt);
}
inline void ExaminePosition() {
  return the_game.ExaminePosition();
}
inline void ForgetEvaluations() {
  return the_game.ForgetEvaluations();
}
inline void UpdateWeights() {
  return the_game.UpdateWeights();
}
inline void ScorePosition(int16_t side, int16_t *score) {
  return the_game.ScorePosition(side, score);
}
inline int16_t evaluate(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t inc,
                        int16_t *lone_flag, int16_t *in_check) {
  return the_game.evaluate(side, ply, alpha, beta, inc, lone_flag, in_check);
}
inline void ScoreLoneKing(int16_t side, int16_t *score) {
  return the_game.ScoreLoneKing(side, score);
}
// AttackRule calls this only after finding an attacker in enemy_attacks[sq]; a direct caller has
// to make that test itself.
inline int16_t AttackedPiece(int16_t sq, int16_t kind, int16_t v) {
  return the_game.AttackedPiece(sq, kind, v);
}
inline int PawnTrapped(int16_t sq) {
  return the_game.PawnTrapped(sq);
}
// alpha, beta and score are passed by pointer, so the probe can change the caller's window; keep a
// copy if the original bounds are needed later.
inline int ProbeTTable(int16_t side, int16_t ply, int16_t depth, int16_t *alpha, int16_t *beta,
                       int16_t *score) {
  return the_game.ProbeTTable(side, ply, depth, alpha, beta, score);
}
inline int PutInTTable(int16_t side, int16_t ply, int16_t score, int16_t depth, int16_t alpha,
                       int16_t beta, uint16_t mv) {
  return the_game.PutInTTable(side, ply, score, depth, alpha, beta, mv);
}
// C must be a compile-time constant, so a caller with the colour in a variable has to branch
// between the two instantiations.
template <int16_t C> int16_t PawnValue(int16_t sq, int16_t side) {
  return the_game.PawnValue<C>(sq, side);
}
template <int16_t C> int16_t KingValue(int16_t sq) {
  return the_game.KingValue<C>(sq);
}
