// Mates announced in won endings hold against best defence and are delivered:
// king and rook or queen against king, played by the engine against a perfect
// defender, many endings in one game after a long one, so that every search finds
// the transposition table full of what earlier moves stored.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board.h"
#include "kxk.h"
#include "mateplay.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "testengine.h"

namespace {

// Squares as a1 = 0 ... h8 = 63.
TEST(EndingTable, KnownResults) {
  struct Case {
    const char *what;
    int16_t piece;
    int ak, pc, dk;
    bool attacker_to_move;
    int plies;
  } cases[] = {
      {"Kg6 Ra8, Kh8 mated", rook, 46, 56, 63, false, 0},
      {"Kg6 Ra1, Kh8: Ra8 mates", rook, 46, 0, 63, true, 1},
      {"Ka1 Qg6, Kh8 stalemated", queen, 0, 46, 63, false, kxk::kDraw},
      {"Ka1 Rd2, Kc3 takes the rook", rook, 0, 11, 18, false, kxk::kDraw},
      {"kings side by side", rook, 0, 63, 9, true, kxk::kDraw},
  };
  for (const Case &c : cases)
    EXPECT_EQ(kxk::PliesToMate(c.piece, c.ak, c.pc, c.dk, c.attacker_to_move), c.plies) << c.what;
  // The longest mates: 16 moves with the rook, 10 with the queen.
  for (int16_t piece : {rook, queen}) {
    int longest = 0;
    for (int ak = 0; ak < 64; ak++)
      for (int pc = 0; pc < 64; pc++)
        for (int dk = 0; dk < 64; dk++) {
          int p = kxk::PliesToMate(piece, ak, pc, dk, true);
          if (p != kxk::kDraw && p > longest) longest = p;
        }
    EXPECT_EQ(longest, piece == rook ? 31 : 19);
  }
}

// The moves of a game record, without numbers, comments and the result.
std::vector<std::string> GameMoves(const std::string &path) {
  std::ifstream in(path);
  std::string text, line;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '[') text += line + ' ';
  std::vector<std::string> moves;
  std::istringstream words(text);
  std::string w;
  int depth = 0;
  while (words >> w) {
    for (char ch : w) depth += ch == '{' ? 1 : ch == '}' ? -1 : 0;
    if (depth > 0 || w.find('}') != std::string::npos || w.find('.') != std::string::npos ||
        (w.find('-') != std::string::npos && w[0] != 'O'))
      continue;
    moves.push_back(w);
  }
  return moves;
}

// A move of the record in the forms the engine reads: no capture or check signs.
std::string EngineForm(std::string san) {
  std::string s;
  for (char ch : san)
    if (ch != 'x' && ch != '+' && ch != '#' && ch != '=') s += ch;
  if (s.size() > 2 && isupper(static_cast<unsigned char>(s.back())) && islower(s[0]))
    s.back() = static_cast<char>(tolower(s.back())); // a promotion
  return s;
}

bool Enter(int16_t side, const std::string &san) {
  char text[16];
  snprintf(text, sizeof text, "%s", EngineForm(san).c_str());
  opponent = side;
  computer = otherside[side];
  uint16_t mv = 0;
  return VerifyMove(text, 0, &mv) != 0;
}

void ExpectDelivered(const EndingPlay &e, const std::string &what) {
  EXPECT_GT(e.first_claim, 0) << what;
  EXPECT_GT(e.mated_at, 0) << what;
  EXPECT_LE(e.mated_at - e.first_claim, 30) << what;
  EXPECT_EQ(e.unsound_claims, 0) << what;
  EXPECT_EQ(e.table_off_differs, 0) << what;
}

// The game where the engine announced mate for twenty moves and never gave it:
// the searches of its last thirty moves fill the table, then the engine plays on
// from the rook ending against best defence, and then more endings follow in the
// same game. Each move is searched with and without the table before it is made.
TEST(MatingGame, AnnouncedMatesAreDeliveredAfterALongGame) {
  StartTestGame();
  std::vector<std::string> moves =
      GameMoves(MORVANE_SOURCE_DIR "/tests/mating/krk-not-converted.pgn");
  ASSERT_GT(moves.size(), 246u);
  MaxSearchDepth = 6;
  int16_t side = white;
  for (size_t i = 0; i < 246; i++) {
    if (i >= 186 && side == white) SearchOnly(side);
    ASSERT_TRUE(Enter(side, moves[i])) << i << " " << moves[i];
    side = otherside[side];
  }
  ASSERT_EQ(PositionToFen(white).substr(0, 24), "1R6/6K1/8/4k3/8/8/8/8 w ");
  ExpectDelivered(PlayOut(white, 8, 80, true), "the game's rook ending");
  std::mt19937 rng(16);
  for (int16_t piece : {queen, rook}) {
    std::string fen = RandomWonEnding(rng, piece, 15);
    ExpectDelivered(PlayEnding(fen.c_str(), 8, 80, true), fen);
  }
}

} // namespace
