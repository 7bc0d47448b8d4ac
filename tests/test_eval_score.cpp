// Full positional scoring: the driver, the material rules and the piece terms.
#include "test_eval_support.h"

using namespace evaltest;

namespace {

constexpr const char *START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(EvalScore, StartPositionIsTheMoveBonusInBothPrograms) {
  for (const ProgramVariant *v : {&TerminalVariant, &ProtocolVariant})
    for (int16_t side : {white, black}) {
      Load(START, v);
      EXPECT_EQ(Score(side), 10) << v->name << " side " << side;
    }
}

} // namespace
