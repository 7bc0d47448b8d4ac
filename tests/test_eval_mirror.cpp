// Colour symmetry of the full evaluation: a position and its mirror image (board
// turned top to bottom, colours and the side to move exchanged) must score alike
// in the terminal program, piece by piece.
//
// The protocol program is deliberately left out: its pawn-advance table favours
// White's f2, h2 and g3 pawns, and Black reads the table point-mirrored (c7, a7,
// b6), so its scores are lopsided by design. Every rule of the terminal program
// treats the colours alike, so no position needs excluding there.
#include <string>

#include "test_eval_support.h"

using namespace evaltest;

namespace {

struct Scored {
  int16_t score;
  int16_t values[64];
  int16_t hung[2];
};

// Scores `fen`; `castled` marks which sides have castled (bit 0 White, bit 1
// Black); `storm` forces the pawn-storm switch on before the tables are built.
Scored ScoreOf(const std::string &fen, int castled, bool storm) {
  int16_t side = Load(fen.c_str());
  castld[white] = castled & 1;
  castld[black] = (castled >> 1) & 1;
  if (storm) {
    PawnStorm = 1;
    ExaminePosition();
  }
  Scored r{};
  for (int16_t &v : svalue) v = 0;
  r.score = Score(side);
  for (int sq = 0; sq < 64; sq++) r.values[sq] = svalue[sq];
  r.hung[0] = hung[white], r.hung[1] = hung[black];
  return r;
}

struct MirrorCase {
  const char *fen;
  int castled;
};

const MirrorCase kPositions[] = {
    // Openings.
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0},
    {"rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", 0},
    {"r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", 0},
    {"rnbqkb1r/ppp2ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR b KQkq - 1 4", 0},
    {"rnbqk2r/ppppbppp/5n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4", 1},
    {"r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7", 3},
    {"rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 2", 0},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 0},
    // Middlegames: opposite castling, pins, x-rays, hanging pieces.
    {"2kr1b1r/ppp2ppp/2n1bn2/4p1q1/4P3/2NP1N2/PPPBBPPP/R2QK2R w KQ - 0 9", 2},
    {"r4rk1/pp3ppp/2n1b3/q1pp4/3P4/P1PBPN2/5PPP/R2Q1RK1 w - - 0 14", 3},
    {"r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 w - - 0 11", 3},
    {"2kr3r/pbpp1ppp/1p2pn2/8/1bPP4/2NBPN2/PP3PPP/R3K2R w KQ - 0 11", 2},
    {"3r2k1/p4ppp/1p6/2p5/2P1n3/1P2B3/P4PPP/3R2K1 w - - 0 25", 0},
    {"r1b2rk1/ppq2ppp/2n1p3/3pP3/3P1n2/P1PB1N2/5PPP/R2QR1K1 w - - 0 14", 3},
    {"4k3/8/8/3n4/8/1B6/8/4K2q w - - 0 1", 0},     // bishop pins a knight to a queen
    {"4k3/8/4r3/8/8/8/4Q3/4R1K1 b - - 0 1", 0},    // rook x-ray through own queen
    {"r3k2r/8/8/8/3N4/8/8/R3K2R w KQkq - 0 1", 0}, // knight among rooks
    {"6k1/5ppp/8/8/8/2n5/5PPP/R5K1 w - - 0 1", 0}, // rook attacked by knight
    {"rn2k2r/1p3ppp/p1p5/4b3/2B5/5N2/PPP2PPP/R3K2R b KQkq - 0 12", 0},
    {"2r3k1/5pp1/1q2p2p/1p1pP3/3P4/1Q3N1P/5PP1/2R3K1 w - - 0 30", 3},
    {"r1bqr1k1/pp3pbp/2np1np1/2p1p3/2P1P3/2NP1NP1/PP2QPBP/R1B2RK1 w - - 0 10", 3},
    {"rnb1kbnr/pppp1ppp/8/4p3/4P2q/5P2/PPPP2PP/RNBQKBNR w KQkq - 1 3", 0},
    // Endings: passed pawns, king races, rooks on the seventh, minor pieces.
    {"8/8/P7/8/8/8/5k2/K7 w - - 0 1", 0},
    {"8/8/P7/8/8/8/5k2/K7 b - - 0 1", 0},
    {"8/8/3k4/P7/8/8/8/K7 w - - 0 1", 0},
    {"8/3p4/8/4P3/8/8/2k5/K7 w - - 0 1", 0},
    {"8/1R3pk1/6pp/8/8/6P1/r4PKP/8 w - - 0 40", 0},
    {"8/5pk1/6p1/3B4/4b3/6P1/5PK1/8 b - - 0 50", 0},
    {"8/8/4k3/3n4/8/2N5/PPK5/8 w - - 0 1", 0},
    {"8/pp3k2/8/8/8/8/5KPP/8 w - - 0 1", 0},
    {"8/8/8/3k4/8/8/3K4/3R4 w - - 0 1", 0},
    {"8/8/8/3k4/8/8/3K4/3B4 w - - 0 1", 0},
    {"8/8/8/3k4/8/8/2NK4/3B4 b - - 0 1", 0},
    {"6k1/8/8/8/8/8/1Q6/K7 w - - 0 1", 0},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 0},
    {"r5k1/5ppp/8/8/8/8/PP3PPP/6K1 b - - 0 1", 0},
};

void PrintTo(const MirrorCase &c, std::ostream *os) {
  *os << c.fen;
}

class EvalMirror : public ::testing::TestWithParam<std::tuple<MirrorCase, bool>> {};

TEST_P(EvalMirror, MirrorImageScoresAlike) {
  auto [c, storm] = GetParam();
  std::string mirrored = MirrorFen(c.fen);
  int swapped = ((c.castled & 1) << 1) | ((c.castled >> 1) & 1);
  Scored a = ScoreOf(c.fen, c.castled, storm);
  Scored b = ScoreOf(mirrored, swapped, storm);
  EXPECT_EQ(a.score, b.score) << c.fen << "\nmirror " << mirrored;
  EXPECT_EQ(a.hung[0], b.hung[1]);
  EXPECT_EQ(a.hung[1], b.hung[0]);
  for (int sq = 0; sq < 64; sq++)
    EXPECT_EQ(a.values[sq], b.values[sq ^ 56]) << "square " << sq << " of " << c.fen;
}

INSTANTIATE_TEST_SUITE_P(Positions, EvalMirror,
                         ::testing::Combine(::testing::ValuesIn(kPositions), ::testing::Bool()));

} // namespace
