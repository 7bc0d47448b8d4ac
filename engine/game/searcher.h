// The state one search works on, in objects so that several searches can run at
// once: `Position` is a board with its derived tables and its game record,
// `Searcher` adds the move stack, the ordering tables, the per-ply records and the
// evaluation's working state. Every routine of the search is a member, so that its
// names resolve to the instance it runs on; the game that the front ends play is
// one instance (the_game, game.h), a helper search is another.
#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "attackwords.h"
#include "board.h"
#include "checks.h"
#include "types.h"

// The board and the tables derived from it, side by side, so that the hot loops
// reach all of them from one base address; the names are the tables' own.
struct PositionTables {
  int16_t board[64], color[64], Mvboard[64], Pindex[64];
  int16_t PieceList[2][16], PieceCnt[2], PawnCnt[2][8];
  int16_t mtl[2], pmtl[2], castld[2], epsquare;
  uint32_t hashkey, hashbd;
};

// What a move took from the board, for taking it back: the piece and colour that
// stood on the to-square and the positional values of both squares; and inc, the
// change of the incremental score the move brought (INCscore).
struct MoveUndo {
  int16_t captured, captured_color, from_value, to_value, inc;
};

// A position and the record of the game that led to it.
struct Position : PositionTables {
  // Where each colour's pieces stand, one bit per square for each piece code. The
  // moves keep the sets up to date with the piece lists; SetPieceSets rebuilds them
  // from the board. The attack test takes its candidates from here and confirms
  // each on the board, so a set that still holds a piece the board has lost (a
  // move tried on the board alone) gives the same answer.
  uint64_t PieceSets[2][8];
  // The colour whose move it is in the game. Every move played for either side and
  // every take-back passes it on, a new game gives it to White, a loaded game to the
  // side after its last move; editing a position leaves it as it was. The commands
  // that hand the move to the engine give the engine this side.
  int16_t SideToMove;

  // The game record: the moves played, the last one at GameCnt, and the entry
  // after the last irreversible move (Game50).
  GameRecord GameList[GAMELIST_SIZE];
  int16_t GameCnt, Game50;
  // Half-moves without a capture or pawn move before the game record starts, which
  // a position set up from a FEN brings along; 0 once such a move is recorded.
  int16_t FiftyBefore;
  // Per side, how often a reversible move left a position of each key's low byte:
  // a quick filter before the exact repetition test.
  int16_t rpthash[2][256];

  // A game record that starts afresh on the position on the board: no move yet,
  // nothing carried from a FEN and the search's repetition counts cleared. The
  // first move goes to entry `first` + 1; the window of the fifty moves and the
  // repetitions opens at that entry, which is why Game50 is one past GameCnt.
  void StartRecord(int16_t first = 0);
  // The half-moves since the last irreversible move, those a position set up from a
  // FEN brought along included.
  int FiftyCount() const { return GameCnt - Game50 + FiftyBefore; }
  void ZeroRPT();
  void repetition(int16_t *cnt);
  // The initial position on a record that starts afresh: every piece on its first
  // square, none moved, no castling done, the derived tables built.
  void StartingPosition();
  // Rebuilds material, pawn counts, piece lists, keys and piece sets from the board.
  void InitializeStats();
  void EnPassant(int16_t xside, int16_t f, int16_t t, int16_t iop);

  // Attacks (attacks.cpp) and the check of the derived tables (consistency.cpp,
  // whose comment tells what each check reports).
  struct Sources;
  struct Expected;
  // Is sq attacked by a piece of `side`?
  int SqAtakd(int16_t sq, int16_t side);
  void SetPieceSets();
  // Does a slider of `side` attack sq through the square f, now that f is empty:
  // the only line a move from f can open onto sq.
  bool AttackThrough(int16_t sq, int16_t side, int16_t f);
  // Does the piece standing on `from` attack sq?
  bool PieceAttacks(int16_t from, int16_t sq);
  void ataks(int16_t side, int16_t *a);
  const char *PositionFault();
  bool KeysAgree();
  void CheckPosition(const char *step);
  // Called after each step that changes the board; only a build that checks
  // positions pays for it.
  void AfterBoardChange(const char *step);

protected:
  // The steps of the attack test and of the table check.
  int16_t LinePiece(int off);
  bool ClearBetween(int m, int end, int off);
  bool ClearLine(int sq, int u);
  bool Holds(uint64_t candidates, int16_t k, int16_t side);
  bool SlidesTo(int sq, uint64_t candidates, int16_t k, int16_t side);
  int Confirmed(int16_t sq, int16_t side, const Sources &from, const uint64_t *set,
                uint64_t diagonal, uint64_t straight);
  void ClearWords(int16_t *a);
  void SlideAtaks(const uint8_t *ppos, const uint8_t *pdir, int16_t f, int16_t c, int16_t *a);
  bool Count(Expected *e);
  const char *ListFault(int16_t c, const Expected &e);
  bool SetsAgree();
};

// One search: its position, move stack, ordering, per-ply records, counters and
// the evaluation's weights and working tables.
class Searcher : public Position {
public:
  // The move stack: the list of ply p is Tree[TrPnt[p] .. TrPnt[p+1] - 1]. The
  // generators stop appending when the stack is full, so a list may come out short
  // (TrPnt[p+1] == TREE_SIZE) but nothing is written past it.
  TreeNode Tree[TREE_SIZE];
  // The score each node of the move stack was generated with, side by side so that
  // move selection reads eight at a time; pick_generated keeps it in step with Tree.
  int16_t GenScore[TREE_SIZE];
  int16_t TrPnt[MAXPLY + 2];
  uint16_t killr0[MAXPLY], killr1[MAXPLY], killr2[MAXPLY], killr3[MAXPLY];
  uint16_t PV, Swag0, Swag1, Swag2, Swag3, Swag4;
  uint8_t history[8192];
  int16_t FROMsquare, TOsquare, INCscore;

  // Per-ply search records, indexed by ply.
  int16_t ChkFlag[MAXPLY], CptrFlag[MAXPLY], PawnThreat[MAXPLY];
  int16_t Pscore[MAXPLY], Tscore[MAXPLY];
  uint16_t PrVar[MAXPLY];
  // Per ply, the game length plus one (0: nothing recorded) and whether the side to
  // move was in check, recorded by every evaluation that went on to search moves. A
  // position one move below such a ply came from a legal one, where the mover's
  // opponent was not in check: the move changes the attacks on the kings only along
  // lines through its own squares (evaluate.cpp).
  int16_t GameCntAt[MAXPLY];
  bool InCheckAt[MAXPLY];

  // The iteration's depth (0: no search to continue), the root score and window
  // half-width the time rules read, and the root move being searched.
  int16_t Sdepth, Zscore, zwndw;
  // A move selection goes on with the iterations a search left (pondering's, when
  // the expected move came) unless the search was forgotten: after a move is played,
  // the game changed or the engine takes another side, the next one starts afresh.
  void ForgetContinuedSearch() { Sdepth = 0; }
  bool ContinuesSearch() const { return Sdepth != 0; }
  TreeNode *root;
  int32_t NodeCnt, EvalNodes, HashCnt, HashAdd;
  // A search beside the game's own (a second thread's): it shows nothing, leaves
  // the clock, the time rules and the game's draw text to the game's search. New instances start as
  // value-initialised copies, so the game's own (a static object) has it clear.
  bool helper;
  // In a parallel search every thread marks the moves it is searching (busymoves.h)
  // and a helper puts off those another thread has under way; the game's search
  // keeps its own order, which with one thread is the only order.
  bool marks_moves;
  // The search stops once the word at stop_word is set: the game's flag.timeout,
  // which its clock and its front end set, or a helper's own `halt`, which only the
  // game's thread writes, once its search ends (both read and written as atomics
  // where the threads meet). A helper leaves its node count for the game's reports
  // in *nodes_seen, renewed every few thousand nodes (publish_at), and draws its
  // evaluation noise from a sequence of its own (noise_seed), so that the program's
  // sequence stays the game's alone.
  const volatile int16_t *stop_word = &flag.timeout;
  volatile int16_t halt;
  std::atomic<int32_t> *nodes_seen;
  int32_t publish_at;
  uint32_t noise_seed;
  bool Stopped() const { return __atomic_load_n(stop_word, __ATOMIC_RELAXED) != 0; }
  // Makes this instance a helper that stops on its own `halt` and leaves its node
  // count in *nodes; seed starts its evaluation noise.
  void MakeHelper(std::atomic<int32_t> *nodes, uint32_t seed) {
    helper = true;
    halt = 0;
    stop_word = &halt;
    nodes_seen = nodes;
    publish_at = NodeCnt;
    noise_seed = seed;
  }
  // Tells a helper, from the game's thread, to stop.
  void Halt() { __atomic_store_n(&halt, int16_t{1}, __ATOMIC_RELAXED); }

  // The evaluation. svalue: the positional value of the piece on each square;
  // hung: per side, the number of pieces likely to be lost.
  int16_t svalue[64], hung[2];
  int16_t stage, stage2, Developed[2];
  int16_t HasKnight[2], HasBishop[2], HasRook[2], HasQueen[2];
  // Material without pawns and king, per side (evalsetup.cpp).
  int16_t emtl[2];
  // Set once the kings stood on opposite wings before the middle game was over;
  // it stays set for the rest of the game's life, across games.
  int16_t PawnStorm;
  // Weights that follow the game stage (evalsetup.cpp).
  int16_t PEDRNK2B, PWEAKH, PBLOK, PDOUBLED, PADVNCM, PADVNCI, PAWNSHIELD, KCASTLD;
  int16_t RHOPN, RHOPNX, XRAY, PINVAL, KNIGHTPOST, KNIGHTSTRONG, BISHOPSTRONG;
  int16_t BishopBonus, RookBonus, PawnBonus, KHOPN, KHOPNX, KMOVD, KATAK, KSFTY;
  int16_t ATAKD, HUNGP, HUNGX;
  // Square tables of the root position (evalsetup.cpp).
  int16_t Mwpawn[64], Mbpawn[64], Mknight[2][64], Mbishop[2][64], Mking[2][64];
  int16_t Kfield[2][64];
  // The attack words of each colour: per square, the attackers (attackwords.h).
  int16_t atak[2][64];
  // The side being scored and its opponent, with their attack words and pawn
  // columns, shared by the piece terms (score.cpp).
  int16_t scored_side, scored_enemy;
  int16_t *own_attacks, *enemy_attacks, *own_pawn_files, *enemy_pawn_files;

  // The value v of the piece of kind `kind` on sq with the penalty for being attacked
  // or hung; most pieces are not attacked at all, which is settled here.
  int16_t AttackRule(int16_t sq, int16_t kind, int16_t v) {
    return (enemy_attacks[sq] & ATTACK_MASK) == 0 ? v : AttackedPiece(sq, kind, v);
  }
  // The same for a piece of the scored side whose colour C and kind are known at
  // compile time.
  template <int16_t C, int16_t Kind> int16_t AttackRuleOf(int16_t sq, int16_t v) {
    return (atak[1 - C][sq] & ATTACK_MASK) == 0 ? v : AttackedPieceOf<C, Kind>(sq, v);
  }

  // Moves: generation into the move stack, ordering, making and taking back
  // (movegen.cpp, pick.cpp, makemove.cpp, castle.cpp).
  void MoveList(int16_t side, int16_t ply);
  void LinkMove(int16_t ply, int16_t f, int16_t t, int16_t flag, int16_t xside);
  void CaptureList(int16_t side, int16_t ply);
  void pick(int16_t p1, int16_t p2);
  // pick for a list whose nodes Tree[p1 .. p2] still hold the scores they were
  // generated with (GenScore), as the search's lists below the root do.
  void pick_generated(int16_t p1, int16_t p2);
  // Plays the move of `side` on the board and the game record; what it returns
  // takes it back.
  MoveUndo MakeMove(int16_t side, TreeNode *node);
  void UnmakeMove(int16_t side, TreeNode *node, const MoveUndo &u);
  int castle(int16_t side, int16_t kf, int16_t kt, int16_t iop);
  // The alpha-beta search of this instance's position (search.cpp): the game's
  // search, or a helper's when `helper` is set.
  int16_t search(int16_t side, int16_t ply, int16_t depth, int16_t alpha, int16_t beta,
                 uint16_t *bstline, int16_t *rpt);
  // The evaluation (evaluate.cpp, score.cpp, pawnking.cpp, evalsetup.cpp).
  // Forgets what the evaluations of the last search recorded per ply.
  void ForgetEvaluations();
  int16_t evaluate(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t INCscore,
                   int16_t *lone_flag, int16_t *in_check);
  void ScoreLoneKing(int16_t side, int16_t *score);
  int16_t AttackedPiece(int16_t sq, int16_t kind, int16_t v);
  void ScorePosition(int16_t side, int16_t *score);
  // The pawn and king terms for a piece of the scored side, whose colour C is fixed
  // at compile time so that each colour's squares, directions and tables are constants.
  template <int16_t C> int16_t PawnValue(int16_t sq, int16_t side);
  int PawnTrapped(int16_t sq);
  template <int16_t C> int16_t KingValue(int16_t sq);
  void UpdateWeights();
  // Prepares the evaluation from the root position: the stage, the weights and the
  // square tables.
  void ExaminePosition();
  // The shared transposition table, probed and filled with this instance's keys
  // (hash.cpp). Both take the ply of the node, so that a mate score read back counts its plies
  // from the root of the search that reads it.
  int ProbeTTable(int16_t side, int16_t ply, int16_t depth, int16_t *alpha, int16_t *beta,
                  int16_t *score);
  int PutInTTable(int16_t side, int16_t ply, int16_t score, int16_t depth, int16_t alpha,
                  int16_t beta, uint16_t mv);

private:
  // The steps of the routines above, one file's at a time.
  struct Gen;
  struct Occupancy;
  struct SearchNode;
  template <bool Checked = true> void Push(Gen &g, int16_t f, int16_t t, int s, uint16_t flags);
  int SwagBonus(const Gen &g, int16_t f, int16_t t);
  void PushPromotions(Gen &g, int16_t f, int16_t t, int s, uint16_t flag);
  int CaptureBonus(const Gen &g, int16_t f, int16_t t);
  void Link(Gen &g, int16_t f, int16_t t, uint16_t flag);
  template <bool Checked> void LinkQuiet(Gen &g, int16_t f, int16_t t, const uint8_t *hrow);
  template <bool Checked> void LinkCapture(Gen &g, int16_t f, int16_t t, const uint8_t *hrow);
  void StartAt(Gen &g, int16_t at);
  void StartGen(Gen &g, int16_t side, int16_t ply);
  int16_t EndGen(const Gen &g);
  Occupancy Occupied(int16_t xside);
  bool EnPassantTarget(int16_t f, int16_t u, int16_t xside);
  void PawnMoves(Gen &g, int16_t side, int16_t f, int16_t xside, uint64_t takes);
  template <bool Checked> void PieceWalk(Gen &g, int16_t f, int16_t pt, int16_t xside);
  void PieceMoves(Gen &g, int16_t f, int16_t pt, int16_t xside);
  void PushCapture(Gen &g, int16_t f, int16_t u, int16_t k);
  void SliderCaptures(Gen &g, int16_t f, int16_t k, const Occupancy &occ);
  void CapturesOf(Gen &g, int16_t side, int16_t f, int16_t xside, const Occupancy &occ);
  void Better(TreeNode *n, TreeNode **best, int16_t *best_score);
  int16_t HighestScore(int from, int to);
  int FirstWith(int from, int to, int16_t score);
  void CheckGenScores(int16_t p1, int16_t p2);
  void XorKey(int16_t c, int16_t k, int16_t sq);
  void RemoveFromList(int16_t c, int16_t index);
  int16_t PawnFileChange(int16_t side, int16_t cf, int16_t ct);
  int16_t TakeCaptured(int16_t side, int16_t f, int16_t t, int16_t captured, int16_t cc,
                       int16_t index, int16_t tempst, int16_t mover);
  void PutBackCaptured(int16_t side, int16_t f, int16_t t, int16_t captured, int16_t cc,
                       int16_t mover);
  void CountPromoted(int16_t side, int16_t k);
  int16_t MakeRarePart(int16_t side, int16_t f, int16_t t, uint16_t flags, int16_t tempsf);
  void Unpromote(int16_t side, int16_t f, int16_t t, uint16_t flags);
  GameRecord &Record(int16_t f, int16_t t, uint16_t flags);
  void MoveInSetsAndKeys(int16_t side, int16_t k, int16_t f, int16_t t);
  void CarryPiece(int16_t side, int16_t k, int16_t f, int16_t t, int16_t sf);
  void MarkEnPassant(int16_t k, int16_t f, int16_t t);
  void CarryBack(int16_t side, int16_t k, int16_t f, int16_t t, int16_t sf, int16_t captured,
                 int16_t cc, int16_t st);
  int16_t MakeUncommon(int16_t side, TreeNode *node, MoveUndo &u);
  void UnmakeUncommon(int16_t side, TreeNode *node, const MoveUndo &u);
  void Relocate(int16_t side, int16_t k, int16_t from, int16_t to);
  int Allowed(int16_t side, int16_t kf, int16_t kt, int16_t rf, int16_t rt);
  int16_t AdjustDepth(const SearchNode &n, int16_t in_check);
  int16_t DrawScore(int16_t side);
  void SearchMove(const SearchNode &n, TreeNode *node, uint16_t *childline);
  [[gnu::noinline]] void PublishNodes();
  int32_t NoiseDraw();
  void CopyLine(uint16_t *bestline, int16_t ply, const TreeNode *node, const uint16_t *childline);
  void MoveToFront(int16_t pnt);
  void UpdateOrdering(const SearchNode &n, int16_t best, uint16_t m);
  int ProbeNode(SearchNode &n, int16_t *result);
  bool BeyondHorizon(int16_t ply);
  bool TableTakes(int16_t ply, int16_t best, int16_t alpha0, int16_t beta);
  int16_t TakeBetterMove(SearchNode &n, int16_t pnt, const uint16_t *childline, int16_t *pbst);
  int16_t SearchList(SearchNode &n, bool cut_armed, int16_t best);
  bool TryListMove(SearchNode &n, int16_t pnt, uint16_t *childline, bool marks, int16_t *best,
                   int16_t *pbst);
  bool PutsOff(const SearchNode &n, int16_t pnt);
  int16_t PlaceOf(int16_t ply, uint32_t listed);
  int16_t PieceMaterial(int16_t side);
  int16_t LoneKing();
  bool WantFull(int16_t ply, int16_t alpha, int16_t beta, int16_t s);
  const GameRecord *LastMove(int16_t ply);
  bool LeftInCheck(int16_t side, int16_t ply, int16_t ek, const GameRecord *m);
  bool GivesCheck(int16_t xside, int16_t ok, const GameRecord *m);
  int16_t KnightBishopMate(int16_t w, int16_t wk, int16_t lk);
  int16_t LonePawn(int16_t side, int16_t w, int16_t l, int16_t p, int16_t wk, int16_t lk);
  bool MerelyAttacked(int16_t kind, int16_t a, int16_t d);
  bool PieceTrapped(int16_t sq, int16_t kind);
  int16_t Attacked(int16_t sq, int16_t kind, int16_t c, int16_t a, int16_t d, int16_t v);
  template <int16_t C, int16_t Kind> int16_t AttackedPieceOf(int16_t sq, int16_t v);
  template <int16_t C> void PinOrXray(int16_t f, int w, int16_t kind, int16_t *v);
  template <int16_t C> int16_t RayScan(int16_t sq, int16_t kind, int16_t *v);
  template <int16_t C> int16_t QueenValue(int16_t sq, int16_t ek);
  template <int16_t C> int16_t BishopValue(int16_t sq);
  template <int16_t C> int16_t RookValue(int16_t sq, int16_t ek);
  template <int16_t C> int16_t PieceValue(int16_t sq, int16_t side, int16_t ek);
  template <int16_t C> int16_t ScoreSide(int16_t side);
  int16_t Drawish(int16_t side, int16_t xside, int16_t score);
  int16_t Scaled(int16_t bonus);
  template <int16_t C> int16_t PassedValue(int16_t sq, int16_t side);
  template <int16_t C> int16_t CountThreats(int16_t sq, int16_t pt, int16_t mask, int16_t *v);
  template <int16_t C> int16_t KingNeighbours(int16_t sq);
  template <int16_t C> int16_t KingSafety(int16_t sq);
  template <int16_t C> int16_t OpenColumns(int16_t c);
  void SetWeights(int16_t s);
  void CountPieces();
  void NoteDevelopment();
  void NotePawnStorm();
  bool StrongFor(int16_t side, int16_t sq);
  bool NeighbourPawns(int16_t side, int16_t c);
  void PawnSquare(int16_t sq, int16_t wk, int16_t bk);
  void MinorSquares(int16_t sq, int16_t wk, int16_t bk);
  bool FreePawn(int16_t side, int16_t p);
  int16_t PawnTarget(int16_t side, int16_t p);
  void KingAttraction(int16_t sq);
  void BuildSquare(int16_t sq);
};

inline void Position::AfterBoardChange(const char *step) {
  if constexpr (kCheckPositions) CheckPosition(step);
}

// A helper search starts as a plain copy of the game's instance (57 kB): the copy
// owns every table it writes. The pointers it carries (root, the scoring side's
// tables) are set again before each use.
static_assert(std::is_trivially_copyable_v<Searcher>);
