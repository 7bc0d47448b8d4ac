// The alpha-beta search and move selection (search.cpp, select.cpp).
#pragma once
#include <cstdint>
#include "timeman.h" // MoveBudget, the budget move selection starts from
#include "types.h"

extern int16_t MaxSearchDepth, Awindow, Bwindow, contempt;
extern const char *DRAW;
// The end of the game by the rules (rules.h) in the position move selection left
// on the board, and the side to move there; end_none when the game goes on.
extern int16_t GameEnded, EndedToMove;

// The deepest ply the search may reach: every per-ply array and the game record's
// spare entries hold a node there and its children's list pointer.
constexpr int16_t SEARCH_PLY_LIMIT = MAXPLY - 2;
// The deepest iteration: the search reaches its iteration depth plus twelve plies.
constexpr int16_t DEEPEST_ITERATION = SEARCH_PLY_LIMIT - 12;

// SelectMove's modes: choose and play a move, or think on the opponent's time
// without playing (pondering).
constexpr int16_t select_play = 1, select_ponder = 2;
void SelectMove(int16_t side, int16_t iop);
// The root moves the next searches may choose among, an interface's restriction:
// packed moves, each with its promotion piece (0 for none). Only the listed moves
// that are legal stay in the root list; a list without one restricts nothing, and
// n = 0 allows every move again.
constexpr int ROOT_CHOICE_MAX = 256;
void RestrictRootMoves(const uint16_t *moves, const int16_t *pieces, int n);

#include "game.h"
