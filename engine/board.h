// The game: position, history, sides, switches and clocks, with the routines that
// set them up. Everything here is defined in board.cpp.
#pragma once
#include <cstdint>
#include "types.h"

// Position.
// The position's tables live side by side in one object, so that the hot loops
// reach all of them from one base address; the names are the tables' own.
struct PositionTables {
  int16_t board[64], color[64], Mvboard[64], Pindex[64];
  int16_t PieceList[2][16], PieceCnt[2], PawnCnt[2][8];
  int16_t mtl[2], pmtl[2], castld[2], epsquare;
  uint32_t hashkey, hashbd;
};
extern PositionTables position_tables;
inline constexpr auto &board = position_tables.board;
inline constexpr auto &color = position_tables.color;
inline constexpr auto &Mvboard = position_tables.Mvboard;
inline constexpr auto &Pindex = position_tables.Pindex;
inline constexpr auto &PieceList = position_tables.PieceList;
inline constexpr auto &PieceCnt = position_tables.PieceCnt;
inline constexpr auto &PawnCnt = position_tables.PawnCnt;
inline constexpr auto &mtl = position_tables.mtl;
inline constexpr auto &pmtl = position_tables.pmtl;
inline constexpr auto &castld = position_tables.castld;
inline constexpr auto &epsquare = position_tables.epsquare;
inline constexpr auto &hashkey = position_tables.hashkey;
inline constexpr auto &hashbd = position_tables.hashbd;
extern const int16_t Stboard[64], Stcolor[64];

// Game history.
extern GameRecord GameList[GAMELIST_SIZE];
extern int16_t GameCnt, Game50;
// Half-moves without a capture or pawn move before the game record starts, which
// a position set up from a FEN brings along; 0 once such a move is recorded.
extern int16_t FiftyBefore;

// Sides, switches and the time control.
extern int16_t computer, opponent, player;
// The colour whose move it is in the game. Every move played for either side and
// every take-back passes it on, a new game gives it to White, a loaded game to the
// side after its last move; editing a position leaves it as it was. The commands
// that hand the move to the engine give the engine this side.
extern int16_t SideToMove;
extern GameFlags flag;
extern TimeControlState TimeControl;
extern int16_t TCflag, TCmoves, OperatorTime;
extern int32_t TCminutes, Level;
extern uint16_t hint;

// Clocks kept by the front end for the engine (seconds unless stated).
extern int32_t time0, et, et0, ETnodes, evrate, cputimer, ft;

// Option values that are only stored.
extern char savefile[128], listfile[128];


void NewGame();
void InitializeStats();
// One king a side and at most sixteen pieces of each colour (what a piece list
// holds): a position the engine can search. `pieces` and `colors` are a board and
// its colours, the game's own or one being read in.
bool PositionUsable(const int16_t *pieces, const int16_t *colors);
