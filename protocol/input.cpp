// The command interpreter: thinking on the opponent's time, reading the
// interface's lines, and handing the move to the engine.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board.h"
#include "book.h"
#include "engine.h"
#include "notation.h"
#include "platform/interrupt.h"
#include "ponder.h"
#include "search.h"
#include "sides.h"
#include "uxdsp.h"

// Think about our reply to the expected move while the opponent thinks. The
// search ends as soon as the interface sends a line (the clock's poll sees it);
// Sdepth then tells the next move selection how deep the continued search
// already is.
static void Ponder() {
  fflush(stdout);
  // The pondering search's clock starts now: left at the seconds of our last move,
  // it would end the pondering after its first iteration.
  RestartSecondsClock();
  PonderExpectedReply(nullptr);
  ft = static_cast<int32_t>(time(nullptr)) - time0;
}

// A move the interface sent that we cannot play gets an answer in the form the
// interfaces read, with the move; otherwise the interface waits for ever with its
// board ahead of ours. The move checker has reported ambiguous words itself (and
// left moves into check to us). The word a2a3 is also a command (analyse for
// Black) when it is no move. Returns 1 when the word was refused as a move.
static int RefuseMove(const char *word, MoveVerdict verdict) {
  if (!verdict.refused() && (!MoveShaped(word, moves_sent) || !strcmp(word, "a2a3"))) return 0;
  printf("Illegal move: %s\n", word);
  return 1;
}

// While analysing, the position on the board is searched whenever no line waits;
// a search that ended by itself (a mate found, the deepest iteration done) is not
// started again on the same position.
static uint32_t analysed_key;
static int16_t analysed_count = -2, analysed_side;

void AnalysisWanted() {
  analysed_count = -2;
}

static bool LineWaiting() {
  char peek[2];
  PollInput();
  return InputEnded() || WaitingLine(0, peek, sizeof peek);
}

static void AnalyseWhileIdle() {
  if (bad_position || LineWaiting()) return;
  if (hashkey == analysed_key && GameCnt == analysed_count && SideToMove == analysed_side) return;
  AnalysePosition();
  if (LineWaiting()) return;
  analysed_key = hashkey, analysed_count = GameCnt, analysed_side = SideToMove;
}

// Reads lines until a move has been played or a command hands the move to the
// engine. The interface closing our input ends the program.
static void ReadUntilMove() {
  char line[256], word[256];
  while (!flag.quit) {
    if (analyze_mode) AnalyseWhileIdle();
    if (!ReadLine(line, sizeof line)) ExitChess();
    if (line[0] == '\n') continue;
    if (sscanf(line, "%255s", word) != 1) continue;
    // In force mode every move is the side on move's, whatever a search that a
    // line stopped left in the roles.
    if (flag.force) OpponentTakesSideToMove();
    player = opponent;
    uint16_t mv;
    int handover, known = 1;
    MoveVerdict verdict = VerifyMove(word, verify_play, &mv);
    if (verdict) {
      // Only the expected reply keeps what was found while pondering.
      if (mv != hint) {
        ForgetContinuedSearch();
        ft = 0;
      }
      handover = 1;
    } else {
      int refused = RefuseMove(word, verdict);
      handover = RunCommand(word, line, &known);
      if (!known && !refused) printf("Error (unknown command): %s\n", word);
    }
    if (!handover) continue;
    if (!flag.force && !flag.mate && RefuseIllegalPosition()) continue;
    return;
  }
}

void InputCommand() {
  flag.quit = 0;
  ft = 0;
  player = opponent;
  if (hint != 0 && !flag.easy && Book == nullptr && !bad_position && !analyze_mode) Ponder();
  CatchInterrupts(Die);
  ClearIcs();
  ReadUntilMove();
  ElapsedTime(timing_restart);
  PassTurnInForceMode();
  CatchInterrupts(TerminateSearch);
}
