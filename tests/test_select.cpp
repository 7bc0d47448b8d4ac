// Move selection: iterative deepening, the stop rules, the outcome of the game,
// the time budget and what both programs report.
#include <gtest/gtest.h>

#include "attacks.h"
#include "eval.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

constexpr const char *kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// White's king on a1 has one legal move, a1a2.
constexpr const char *kOneMove = "1r6/8/8/8/8/2k5/8/K7 w - - 0 1";

TEST(SelectMate, MateInOneIsPlayedAndEndsTheGame) {
  int16_t side = StartPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 4);
  SelectMove(side, 1);
  EXPECT_EQ(LastMove(), "a1a8");
  EXPECT_EQ(GameList[GameCnt].score, 9998);
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(hint, 0);
}

// Two rooks against a bare king: the first move cuts the king off, the second
// mates; each side is searched in turn.
TEST(SelectMate, MateInTwoIsFoundAndPlayedOut) {
  StartPosition("4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", 4);
  SelectMove(white, 1);
  EXPECT_EQ(GameList[1].score, 9996) << LastMove();
  EXPECT_EQ(flag.mate, 0);
  computer = black;
  SelectMove(black, 1);
  EXPECT_EQ(flag.mate, 0);
  computer = white;
  SelectMove(white, 1);
  EXPECT_EQ(GameList[3].score, 9998) << LastMove();
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(GameCnt, 3);
}

TEST(SelectOutcome, NoLegalMoveEndsTheGameWithoutAMove) {
  struct Case {
    const char *name, *fen;
    bool stalemate;
  } cases[] = {
      {"stalemate", "k7/P7/1K6/8/8/8/8/8 b - - 0 1", true},
      {"mate", "k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", false},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition(c.fen, 6);
    DRAW = "";
    SelectMove(side, 1);
    EXPECT_EQ(GameCnt, 0) << c.name;
    EXPECT_EQ(root->score, -9999) << c.name;
    EXPECT_EQ(flag.mate, 1) << c.name;
    EXPECT_EQ((root->flags & drawn) != 0, c.stalemate) << c.name;
    EXPECT_EQ(std::string(DRAW), c.stalemate ? "No moves" : "") << c.name;
    EXPECT_EQ(testfe::Count("depth( )"), 1) << c.name;
  }
}

// A repetition ends the game only when the position, with the same side to move,
// castling rights and en passant, stands on the board for the third time. The
// knights going out and back four times bring the start position back for the
// fifth time: the computer claims the draw and makes no move, so the person
// cannot move twice in a row. A perpetual check repeated by the computer's own
// move is claimed after it; only play against itself stops there. The kings
// standing where they stood twice before, once with the other side to move, are
// no repetition: the move is played and the game goes on.
TEST(SelectOutcome, OnlyARealRepetitionIsADraw) {
  const std::vector<const char *> knights = {"g1f3", "g8f6", "f3g1", "f6g8"};
  const std::vector<const char *> perpetual = {"d1h5", "h7g8", "h5e8", "g8h7",
                                               "e8h5", "h7g8", "h5e8", "g8h7"};
  const std::vector<const char *> triangle = {"c1d1", "b8a8", "d1d2", "a8b8", "d2c1",
                                              "b8a8", "c1d1", "a8b8", "d1d2", "b8a8",
                                              "d2c1", "a8b8", "c1d1", "b8a8"};
  constexpr const char *kPerpetual = "8/p5pk/8/p7/8/8/qr3PPP/3Q2K1 w - - 0 1";
  constexpr const char *kTriangle = "1k6/8/8/p7/P7/8/8/2K5 w - - 0 1";
  struct Case {
    const char *name;
    const ProgramVariant *program;
    const char *fen;
    const std::vector<const char *> *moves;
    int rounds;
    int16_t bothsides;
    const char *played; // the move, or null when none is made
    bool draw, mate;
    const char *text;
  } cases[] = {
      {"five times", &TerminalVariant, kStart, &knights, 4, 0, nullptr, true, true, "Repitition"},
      {"protocol, five times", &ProtocolVariant, kStart, &knights, 4, 0, nullptr, true, true,
       "Repetition"},
      {"perpetual", &TerminalVariant, kPerpetual, &perpetual, 1, 0, "e8h5", true, false,
       "Repitition"},
      {"protocol, perpetual", &ProtocolVariant, kPerpetual, &perpetual, 1, 0, "e8h5", true, false,
       "Repetition"},
      {"both sides, perpetual", &TerminalVariant, kPerpetual, &perpetual, 1, 1, "e8h5", true, true,
       "Repitition"},
      {"other side to move", &TerminalVariant, kTriangle, &triangle, 1, 0, "", false, false, ""},
      {"protocol, other side to move", &ProtocolVariant, kTriangle, &triangle, 1, 0, "", false,
       false, ""},
  };
  for (const Case &c : cases) {
    StartPosition(c.fen, 4, c.program);
    for (int r = 0; r < c.rounds; r++) Play(white, *c.moves);
    computer = white;
    opponent = black;
    flag.bothsides = c.bothsides;
    DRAW = "";
    int16_t before = GameCnt;
    SelectMove(white, 1);
    EXPECT_EQ((root->flags & drawn) != 0, c.draw) << c.name;
    if (c.draw) {
      EXPECT_EQ(std::string(DRAW), c.text) << c.name;
    }
    EXPECT_EQ(GameCnt, before + (c.played ? 1 : 0)) << c.name;
    if (c.played && c.played[0]) {
      EXPECT_EQ(LastMove(), c.played) << c.name;
    }
    EXPECT_EQ(flag.mate, c.mate ? 1 : 0) << c.name;
    flag.bothsides = 0;
  }
}

TEST(SelectOutcome, BareKingsAreADraw) {
  int16_t side = StartPosition("8/8/4k3/8/8/3K4/8/8 w - - 0 1", 3);
  SelectMove(side, 1);
  EXPECT_NE(root->flags & drawn, 0);
  EXPECT_EQ(std::string(DRAW), "No pieces");
  EXPECT_EQ(GameCnt, 1); // the move is still played
}

TEST(SelectIterations, SingleLegalMoveStopsAfterTheFirstIteration) {
  int16_t side = StartPosition(kOneMove, 10);
  SelectMove(side, 1);
  EXPECT_EQ(LastMove(), "a1a2");
  EXPECT_EQ(testfe::Count("depth( )"), 1);
  EXPECT_EQ(GameList[1].depth, 1);
}

// The terminal program: each iteration is announced and ends with its thinking
// line, the input is not asked for (the interrupt key stops a search there), the
// move is reported once it is played, and no search lines are printed.
TEST(SelectIterations, TerminalReportsEachIterationAndPrintsNothing) {
  int16_t side = StartPosition(kOneMove, 10);
  SelectMove(side, 1);
  EXPECT_EQ(testfe::Count("current_move"), 0);
  EXPECT_EQ(testfe::Count("search_started(0)"), 1);
  EXPECT_EQ(testfe::Count("depth( )"), 1);
  EXPECT_EQ(testfe::Count("thinking(" + std::to_string(root->score) + ")."), 1);
  EXPECT_EQ(testfe::Count("stop_asked"), 0);
  EXPECT_EQ(testfe::Count("move_played"), 1);
  EXPECT_TRUE(testfe::messages.empty());
}

// The protocol program: the input is asked for after each iteration, the
// iteration's end is no thinking line of its own, and the search lines are printed.
TEST(SelectIterations, ProtocolPollsInputAndPrintsItsLines) {
  int16_t side = StartPosition(kOneMove, 10, &ProtocolVariant);
  Level = 5;
  flag.post = 1; // the interface has asked for thinking lines
  SelectMove(side, 1);
  EXPECT_EQ(testfe::Count("depth( )"), 1);
  EXPECT_EQ(testfe::Count("stop_asked"), 1);
  EXPECT_EQ(testfe::Count("move_played"), 1);
  EXPECT_GE(testfe::Count("current_move"), 3);
  ASSERT_EQ(testfe::messages.size(), 2u);
  EXPECT_EQ(testfe::messages[0], "\nMove# 0    Target= 5    Clock: 0\n");
  const std::string &nodes = testfe::messages[1];
  EXPECT_EQ(nodes.rfind("Nodes= " + std::to_string(NodeCnt) + "  Eval= ", 0), 0u) << nodes;
  EXPECT_NE(nodes.find("  Rate= 0  CPU= 00:00.00\n"), std::string::npos) << nodes;
}

TEST(SelectBudget, MoveBudgetFollowsTheTimeControl) {
  struct Case {
    const char *name;
    int16_t tcflag, tcmoves, moves;
    int32_t clock, level;
    int16_t operator_time, iop;
    int32_t expected;
  } cases[] = {
      {"40 moves in 300 s, 40 to go", 1, 40, 40, 300, 0, 0, 1, 8},
      {"the same with 5 s reserve", 1, 40, 40, 300, 0, 5, 1, 1},
      {"fixed time per move", 0, 0, 0, 0, 30, 0, 1, 30},
      {"pondering", 1, 40, 40, 300, 30, 0, 2, 99999},
      {"moves counter at -3", 1, 40, -3, 300, 0, 0, 1, 0},
      // A loaded game's lowest clock over a count of -4: a division by -1.
      {"moves counter at -4, lowest clock", 1, 40, -4, INT32_MIN, 0, 0, 1, 2041435073},
  };
  // The formula as the protocol program uses it whatever its clock shows.
  const ProgramVariant *program = variant;
  variant = &ProtocolVariant;
  for (const Case &c : cases) {
    TCflag = c.tcflag;
    TCmoves = c.tcmoves;
    TimeControl.moves[white] = c.moves;
    TimeControl.clock[white] = c.clock;
    Level = c.level;
    OperatorTime = c.operator_time;
    EXPECT_EQ(MoveBudget(white, c.iop), c.expected) << c.name;
  }
  variant = program;
  TCflag = 0;
  OperatorTime = 0;
}

// The terminal program never loses on time: a spent clock still buys a short
// think, the average time of one move of the control within 3 to 10 seconds.
TEST(SelectBudget, TerminalClockRunOutStillThinks) {
  struct Case {
    int16_t tcmoves;
    int32_t tcminutes, clock, expected;
  } cases[] = {
      {60, 1, 0, 3},           // 1 s a move on average
      {60, 5, -40, 5},         // level 1
      {40, 30, INT32_MIN, 10}, // 45 s a move, held to 10
      {1, INT32_MAX, -1, 10},  // minutes past what 32 bits hold in seconds
      {40, 30, 1, 0},          // a second left: the formula's budget still holds
  };
  const ProgramVariant *program = variant;
  variant = &TerminalVariant;
  TCflag = 1;
  OperatorTime = 0;
  for (const Case &c : cases) {
    TCmoves = c.tcmoves;
    TCminutes = c.tcminutes;
    TimeControl.moves[black] = 20;
    TimeControl.clock[black] = c.clock;
    EXPECT_EQ(MoveBudget(black, 1), c.expected) << c.clock;
  }
  variant = program;
  TCflag = 0;
}

TEST(SelectBudget, BudgetBelowOneSecondIsRaisedForANewSearch) {
  int16_t side = StartPosition(kOneMove, 3);
  Level = 0;
  SelectMove(side, 1);
  EXPECT_EQ(TimeMan.ResponseTime, 1);
}

// A pondering search continued after the expected reply has already used `ft`
// seconds; they are taken from the budget while its score holds up.
TEST(SelectBudget, ContinuedPonderingSearchSubtractsTheTimeSpent) {
  struct Case {
    int16_t zscore_above_root;
    int32_t expected;
  } cases[] = {{0, 5 - 7}, {100, 5}};
  for (const Case &c : cases) {
    int16_t side = StartPosition(kStart, 2);
    Level = 5;
    SelectMove(side, 2);
    ASSERT_EQ(Sdepth, 2);
    Sdepth = 1;
    Zscore = static_cast<int16_t>(root->score + c.zscore_above_root);
    zwndw = 20;
    ft = 7;
    SelectMove(side, 1);
    ft = 0;
    EXPECT_EQ(TimeMan.ResponseTime, c.expected) << c.zscore_above_root;
    EXPECT_EQ(testfe::Count("search_started"), 1); // only the pondering search started one
    EXPECT_EQ(GameCnt, 1);
  }
}

TEST(SelectIterations, SameSettingsGiveTheSameMoveScoreAndNodes) {
  const char *fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1";
  std::string first;
  for (int run = 0; run < 3; run++) {
    int16_t side = StartPosition(fen, 4);
    SelectMove(side, 1);
    std::string result = LastMove() + " " + std::to_string(GameList[1].score) + " " +
                         std::to_string(GameList[1].nodes);
    if (run == 0) first = result;
    EXPECT_EQ(result, first) << "run " << run;
  }
}

// The search stops when its budget is spent and still plays the best move of
// the iterations it finished.
TEST(SelectIterations, TimedOutSearchPlaysTheBestMoveFound) {
  int16_t side = StartPosition("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", 40);
  Level = 2;
  testfe::seconds_per_poll = 1;
  SelectMove(side, 1);
  EXPECT_EQ(LastMove(), "d2d5");
  EXPECT_LT(GameList[1].depth, 40);
}

// The protocol program's move selection clears the stop flag at every ply; the
// clock still stops it within an iteration, and a waiting line of input after
// the iteration it is in.
TEST(SelectIterations, ProtocolSearchStopsOnTheClockAndOnWaitingInput) {
  struct Case {
    const char *name;
    int32_t level;
    long seconds_per_poll;
    int input_waiting;
    int iterations; // 0: more than one and fewer than the limit
  } cases[] = {
      {"budget spent", 2, 1, 0, 0},
      {"input waiting", 1000, 0, 1, 1},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", 40, &ProtocolVariant);
    Level = c.level;
    testfe::seconds_per_poll = c.seconds_per_poll;
    testfe::input_waiting = c.input_waiting;
    SelectMove(side, 1);
    EXPECT_EQ(LastMove(), "d2d5") << c.name;
    int iterations = testfe::Count("depth( )");
    EXPECT_EQ(GameList[1].depth, iterations) << c.name;
    if (c.iterations) {
      EXPECT_EQ(iterations, c.iterations) << c.name;
    } else {
      EXPECT_GT(iterations, 1) << c.name;
      EXPECT_LT(iterations, 40) << c.name;
    }
  }
}

// A search the front end reports abandoned (the interface changed the game
// meanwhile) plays and records nothing, and leaves no search to continue.
TEST(SelectIterations, AbandonedSearchPlaysNoMove) {
  int16_t side = StartPosition("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", 40, &ProtocolVariant);
  Level = 1000;
  testfe::input_waiting = 1;
  testfe::abandoned = 1;
  flag.bothsides = 1;
  int16_t count = GameCnt;
  SelectMove(side, 1);
  EXPECT_EQ(GameCnt, count);
  EXPECT_EQ(testfe::Count("move_played"), 0);
  EXPECT_EQ(board[11], rook);
  EXPECT_EQ(Sdepth, 0);
  EXPECT_EQ(hint, 0);
  EXPECT_EQ(flag.bothsides, 0);
}

// The clock is first read one poll interval into a new search, so a search of
// fewer nodes never reads it (here the clock would jump at every read).
TEST(SelectIterations, SearchShorterThanOnePollNeverReadsTheClock) {
  for (const ProgramVariant *program : {&TerminalVariant, &ProtocolVariant}) {
    int16_t side = StartPosition(kOneMove, 1, program);
    testfe::seconds_per_poll = 100;
    SelectMove(side, 1);
    ASSERT_LT(GameList[1].nodes, program->poll_interval) << LookOf(program)->name;
    EXPECT_EQ(testfe::now, 1000) << LookOf(program)->name;
  }
}

// After each iteration: no extra time for a score well clear of the second move
// and near the running mean (still 0 after the first iteration, with tolerance
// 20), one budget for a score near the mean, three for one far below it.
TEST(SelectBudget, ExtraTimeForTheNextIterationFollowsTheScore) {
  struct Case {
    const char *name, *fen;
    int32_t expected;
  } cases[] = {
      {"a pawn takes a free rook", "4k3/8/8/3r4/4P3/8/8/4K3 w - - 0 1", 0},
      {"the opening position", kStart, 1000},
      {"a queen down", "3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 3000},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition(c.fen, 1);
    Level = 1000;
    SelectMove(side, 1);
    EXPECT_EQ(TimeMan.ExtraTime, c.expected) << c.name << ", score " << GameList[GameCnt].score;
  }
}

TEST(SelectGameRecord, GameEndsBeforeTheRecordIsFull) {
  struct Case {
    const char *name;
    const ProgramVariant *program;
    int16_t game_cnt;
    bool played, mate, drawn;
  } cases[] = {
      {"terminal at 190", &TerminalVariant, 190, true, true, false},
      {"protocol at 190", &ProtocolVariant, 190, true, false, false},
      {"protocol one before the end", &ProtocolVariant, MAXGAMEMOVES - 1, true, true, false},
      {"protocol at the end", &ProtocolVariant, MAXGAMEMOVES, false, true, true},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition(kStart, 2, c.program);
    GameCnt = Game50 = c.game_cnt;
    SelectMove(side, 1);
    EXPECT_EQ(GameCnt, c.game_cnt + (c.played ? 1 : 0)) << c.name;
    EXPECT_EQ(flag.mate, c.mate ? 1 : 0) << c.name;
    EXPECT_EQ((root->flags & drawn) != 0, c.drawn) << c.name;
  }
}

// After the protocol's editor the game record starts afresh at -1: the search
// and the book read nothing before its first entry.
TEST(SelectGameRecord, EditedPositionWithoutARecordIsSearched) {
  int16_t side = StartPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1",
                               3, &ProtocolVariant);
  GameCnt = -1;
  Game50 = 0;
  SelectMove(side, 1);
  EXPECT_EQ(GameCnt, 0);
  EXPECT_NE(GameList[0].move, 0);
  EXPECT_EQ(flag.mate, 0);
}

struct Tactic {
  const char *name, *fen, *best; // best "" accepts any mating move
};

// Clearly winning captures, forks, promotions and short mates.
const Tactic kTactics[] = {
    {"back-rank mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8"},
    {"back-rank mate by Black", "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1"},
    {"queen mate", "k7/8/1K6/8/8/8/7Q/8 w - - 0 1", ""},
    {"rook takes the queen", "4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", "d2d5"},
    {"pawn takes the rook", "4k3/8/8/3r4/4P3/8/8/4K3 w - - 0 1", "e4d5"},
    {"knight takes the queen", "4k3/8/8/2q5/8/3N4/8/4K3 w - - 0 1", "d3c5"},
    {"rook takes the rook with check", "4k3/8/8/8/8/8/r7/R3K3 b - - 0 1", "a2a1"},
    {"knight forks king and rook", "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1", "b5c7"},
    {"knight forks king and queen", "6k1/8/2q5/5N2/8/8/8/4K3 w - - 0 1", "f5e7"},
    {"pawn promotes", "8/P6k/8/8/8/8/8/K7 w - - 0 1", "a7a8"},
    {"pawn promotes taking a rook", "1r5k/P7/8/8/8/8/8/K7 w - - 0 1", "a7b8"},
    {"mate in two with two rooks", "4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", ""},
};

TEST(SelectTactics, SolvedAtSmallFixedDepth) {
  for (const Tactic &t : kTactics) {
    int16_t side = StartPosition(t.fen, 4);
    SelectMove(side, 1);
    if (*t.best)
      EXPECT_EQ(LastMove(), t.best) << t.name;
    else
      EXPECT_GT(GameList[GameCnt].score, 9000) << t.name << ": " << LastMove();
  }
}

TEST(SelectTactics, PromotionIsToAQueen) {
  int16_t side = StartPosition("8/P6k/8/8/8/8/8/K7 w - - 0 1", 4);
  SelectMove(side, 1);
  EXPECT_EQ(board[56], queen);
  EXPECT_EQ(GameList[1].flags & (promote | 7), promote | queen);
}

// The deepest iterations near the end of a long game: every trial move is
// recorded after the game's own and every ply has its records.
TEST(SelectSafety, DeepSearchNearTheEndOfALongGameStaysInBounds) {
  int16_t side = StartPosition(
      "r3k2r/ppp2ppp/2nqbn2/3pp1B1/1b1PP3/2NQBN2/PPP2PPP/R3K2R w KQkq - 0 1", 96, &ProtocolVariant);
  GameCnt = Game50 = 190;
  Level = 150;
  testfe::seconds_per_poll = 1;
  SelectMove(side, 1);
  EXPECT_EQ(GameCnt, 191);
  EXPECT_GE(GameList[191].depth, 3);
}

// Nodes near the deepest ply, with extensions for checks and captures: the
// search looks at no ply past the limit its records hold, even for an
// iteration deeper than move selection ever starts.
TEST(SelectSafety, SearchNearTheDeepestPlyStopsAtThePlyLimit) {
  struct Case {
    int16_t iteration, ply, depth;
  } cases[] = {{DEEPEST_ITERATION, 100, 6},
               {DEEPEST_ITERATION, 112, 4},
               {DEEPEST_ITERATION, SEARCH_PLY_LIMIT, 3},
               {200, 110, 5}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("3qk3/8/8/8/8/8/QR6/1K6 w - - 0 1", 96, &ProtocolVariant);
    GameCnt = Game50 = 190;
    for (auto &p : Pscore) p = -31111;
    ExaminePosition();
    Sdepth = c.iteration;
    int16_t ply = c.ply;
    TrPnt[ply] = 0;
    Pscore[ply - 1] = 0;
    for (int p = ply - 4; p < ply; p++) ChkFlag[p] = CptrFlag[p] = PawnThreat[p] = 0;
    uint16_t line[MAXPLY] = {};
    int16_t rpt = 0;
    search(side, ply, c.depth, -9000, 9000, line, &rpt);
    int deepest = 0;
    for (int p = 0; p < MAXPLY; p++)
      if (Pscore[p] != -31111) deepest = p;
    EXPECT_GE(deepest, c.ply < SEARCH_PLY_LIMIT ? c.ply + 1 : c.ply) << "from ply " << c.ply;
    EXPECT_LE(deepest, SEARCH_PLY_LIMIT) << "from ply " << c.ply;
    EXPECT_EQ(GameCnt, 190);
    ForgetContinuedSearch();
  }
}

} // namespace
