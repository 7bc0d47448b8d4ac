// The command interpreter: thinking on the opponent's time, reading the
// interface's lines, and handing the move to the engine.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board.h"
#include "book.h"
#include "frontend.h"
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

// A word written as a move in the forms interfaces send: coordinates, with a
// promotion letter or not (in either case, with - or x between the squares),
// or a castling word.
static int CoordinateShaped(const char *w) {
  static const char *const castlings[] = {"O-O", "O-O-O", "o-o", "o-o-o", "0-0", "0-0-0"};
  for (const char *c : castlings)
    if (!strcmp(w, c)) return 1;
  auto square = [](const char *s) {
    return s[0] && strchr("abcdefghABCDEFGH", s[0]) && s[1] >= '1' && s[1] <= '8';
  };
  if (!square(w)) return 0;
  w += 2;
  if (*w == '-' || *w == 'x') w++;
  if (!square(w)) return 0;
  w += 2;
  if (*w == '=') w++;
  if (*w && strchr("nbrqkNBRQK", *w)) w++;
  return *w == '\0';
}

static bool IsFile(char c) {
  return c >= 'a' && c <= 'h';
}

static bool IsRank(char c) {
  return c >= '1' && c <= '8';
}

// A word written in standard algebraic notation: a piece letter or none, the
// from-file and from-rank where they are needed, x for a capture, the square, a
// promotion (=Q or Q) and a check or mate mark (Ke2, exd5, axb8=Q, Nbd7, O-O+).
static int SanShaped(const char *w) {
  char text[16];
  size_t n = strlen(w);
  if (n == 0 || n >= sizeof text) return 0;
  memcpy(text, w, n + 1);
  while (n > 0 && (text[n - 1] == '+' || text[n - 1] == '#')) text[--n] = '\0';
  if (CoordinateShaped(text)) return 1;
  const char *p = text;
  if (*p && strchr("KQRBN", *p)) p++, n--;
  if (n >= 3 && strchr("QRBNqrbn", p[n - 1]) && (p[n - 2] == '=' || IsRank(p[n - 2]))) {
    n--;
    if (p[n - 1] == '=') n--;
  }
  if (n < 2 || !IsFile(p[n - 2]) || !IsRank(p[n - 1])) return 0;
  size_t i = 0, target = n - 2;
  if (i < target && IsFile(p[i])) i++;
  if (i < target && IsRank(p[i])) i++;
  if (i < target && p[i] == 'x') i++;
  return i == target;
}

// A move the interface sent that we cannot play gets an answer in the form the
// interfaces read, with the move; otherwise the interface waits for ever with its
// board ahead of ours. The move checker has reported ambiguous words itself (and
// left moves into check to us). The word a2a3 is also a command (analyse for
// Black) when it is no move. Returns 1 when the word was refused as a move.
static int RefuseMove(const char *word, int32_t shown) {
  if (messages_shown == shown && (!SanShaped(word) || !strcmp(word, "a2a3"))) return 0;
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
    int32_t shown = messages_shown;
    if (VerifyMove(word, verify_play, &mv)) {
      // Only the expected reply keeps what was found while pondering.
      if (mv != hint) Sdepth = 0, ft = 0;
      handover = 1;
    } else {
      int refused = RefuseMove(word, shown);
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
