// Codes, packed moves and the records shared by every part of the program.
#pragma once
#include <cstdint>

// Piece codes as stored in `board`; `bpawn` exists only as a move type.
constexpr int16_t no_piece = 0, pawn = 1, knight = 2, bishop = 3, rook = 4, queen = 5, king = 6,
                  bpawn = 7;
// Colour codes as stored in `color`; `neutral` marks an empty square.
constexpr int16_t white = 0, black = 1, neutral = 2;

constexpr int16_t otherside[3] = {black, white, neutral};
constexpr int16_t value[7] = {0, 100, 350, 355, 550, 1100, 1200};

constexpr int16_t row(int sq) { return static_cast<int16_t>(sq >> 3); }
constexpr int16_t column(int sq) { return static_cast<int16_t>(sq & 7); }
constexpr int16_t locn(int r, int c) { return static_cast<int16_t>((r << 3) | c); }

// A move is packed as (from << 8) | to; 0 is no move.
constexpr uint16_t PackMove(int f, int t) { return static_cast<uint16_t>((f << 8) | t); }
constexpr int16_t MoveFrom(uint16_t mv) { return static_cast<int16_t>(mv >> 8); }
constexpr int16_t MoveTo(uint16_t mv) { return static_cast<int16_t>(mv & 0xFF); }

// Move-flag bits, carried in TreeNode::flags and GameRecord::flags. The low three
// bits hold the promoted piece when `promote` is set.
constexpr uint16_t promote = 0x0008, castling = 0x0010, enpassant = 0x0020, exact = 0x0040,
                   pawnthreat = 0x0080, capture = 0x0200, drawn = 0x0400;

struct GameRecord {
  uint16_t move;
  int16_t score;
  int16_t depth;
  int16_t time;
  int16_t capture;
  int16_t color;
  uint16_t flags;
  int32_t nodes;
};

// The interrupt handler stops a search by writing `timeout` and `bothsides`, so
// those two are volatile: the search must read them afresh every time.
struct GameFlags {
  int16_t mate, post, quit, reverse;
  volatile int16_t bothsides;
  int16_t hash, force, easy, beep;
  volatile int16_t timeout;
  int16_t extend;
};

struct TimeControlState {
  int16_t moves[2];
  int32_t clock[2];
};

struct TreeNode {
  int16_t from, to, score;
  uint16_t reply, flags;
};

struct HashEntry {
  uint32_t hashbd;
  uint16_t mv;
  uint8_t flags, depth;
  int16_t score;
};

struct HashCode {
  uint32_t key, bd;
};

// Per-ply search arrays are sized for the deepest ply the largest depth limit can
// reach: iteration depth up to 96 plus the search's extensions past the horizon.
constexpr int MAXPLY = 120;
// The game record (entry 0 unused). The search records its trial moves after the
// game's own, so a game may hold at most MAXGAMEMOVES moves and the table keeps
// room for a full-depth search beyond that. The terminal program ends its games
// at move 191; a protocol game may run much longer.
constexpr int MAXGAMEMOVES = 800;
constexpr int GAMELIST_SIZE = MAXGAMEMOVES + MAXPLY + 8;
constexpr int TREE_SIZE = 2000;
