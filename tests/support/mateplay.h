// Plays king and rook or queen against a lone king with the engine on the stronger
// side and a perfect defender on the other, all in the running game so that the
// transposition table keeps what earlier moves and endings left in it.
#pragma once
#include <cstdint>
#include <random>
#include <string>

struct EndingPlay {
  int moves = 0;             // moves the engine made
  int first_claim = -1;      // the engine's move that first reported a mate (1-based)
  int mated_at = -1;         // the engine's move that gave mate
  int unsound_claims = 0;    // mates announced that best defence escapes
  int table_off_differs = 0; // mates found without the table, announced otherwise with it
  int claims = 0;            // moves that reported a mate
  int claimed_plies = -1;    // the first announced mate, in plies
  int true_plies = -1;       // the mate with best play at that move
};

// Plays from `fen` (the engine's side to move), each move searched to `depth`,
// for at most `max_moves` moves. With `compare` every move is also searched
// without the table and with it before it is played, and the mates compared.
EndingPlay PlayEnding(const char *fen, int16_t depth, int max_moves, bool compare);
// The same from the position on the board, `side` (the stronger) to move.
EndingPlay PlayOut(int16_t side, int16_t depth, int max_moves, bool compare);

// The search the engine would make for `side` now, to the depth set, without
// playing it; returns the best root score.
int16_t SearchOnly(int16_t side);

// A won ending with the stronger side (White) to move and at least `min_plies`
// to mate against best defence, as FEN.
std::string RandomWonEnding(std::mt19937 &rng, int16_t piece, int min_plies);

// The mate in plies an engine score announces, or -1 for no mate.
int AnnouncedPlies(int16_t score);
