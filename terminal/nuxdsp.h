// The terminal front end's own operations and settings, shared by its files.
// The engine reaches this program only through the reports it registers.
#pragma once
#include <cstdint>

#include "engine.h"

// Start-up and the end of the program.
void Initialize();             // install Die for interrupt and quit, start curses
[[noreturn]] void ExitChess(); // list the game, leave curses, end the process
// One step of the command loop: reads and carries out commands until the
// computer is to move.
void InputCommand();
void TerminateSearch(int sig); // the interrupt key during a search

// The engine's reports as this program shows them (EngineReports says when each
// is called).
void ElapsedTime(int16_t iop);
void SetTimeControl();
void SearchStartStuff(int16_t side);
void ShowSidetoMove();
void ShowDepth(char ch);
void ShowCurrentMove(int16_t pnt, int16_t f, int16_t t);
void ShowResults(int16_t score, uint16_t *bestline, char ch);
void OutputMove();
void ClrScreen();
void SelectLevel();
void UpdateDisplay(int16_t f, int16_t t, int16_t redraw, int16_t isspec);
void ShowMessage(const char *text);
void ShowText(const char *text);
int ReadWord(char *buf, int size);
// All of them, as EngineStart takes them (reports.cpp).
extern const EngineReports TerminalReports;

// While the computer thinks on the user's time (`pondering`), the search's clock
// poll ends the search as soon as a key waits: the thinking gives way to typing.
#include "ponder.h"

// Display settings; a new game leaves them as they are.
extern int16_t rv, coords, shade, stars;
extern const char *const ColorStr[2];

// Screen rows of the information column, which starts at column 42.
constexpr int INFO_COL = 42;
constexpr int MESSAGE_ROW = 5, PROMPT_ROW = 18;

// Drawing primitives and the board.
void gotoXY(int16_t x, int16_t y);
void ClrEoln();
void OReverse();
void ONormal();
void DrawSquare(int16_t sq);
void DrawPiece(int16_t sq);
void DrawCoords();
void ShowHeader();
void ShowPlayers();
void ShowPostnValue(int16_t sq);
void ShowPostnValues();

// The information column.
void ShowPrompt();
void ClearMessage();
void ShowScore(int16_t score);
void ShowNodeCnt(int32_t nodes, int32_t rate);
void UpdateClocks();
void ShowClocks();
void StartSearchClock();
// The players' names, both clocks and the side-to-move line, after anything
// that may have changed who plays which side or whose move it is.
void ShowRoles();

// Reading. PromptWord writes `prompt` at (row, col), clears the rest of the line
// and reads one line after it; the first word of the line, cut to size - 1
// characters, goes into buf. It returns 1 for a word, 0 for an empty line and -1
// when the terminal has gone. An interrupt key pressed before or during the read
// is answered first (the "Abort? " question), then the prompt is shown again.
int PromptWord(int row, int col, const char *prompt, char *buf, int size);
// 1 when the user has typed a key that no read has taken yet.
int KeyWaiting();

// Signals: Die only records the interrupt; AskAbort puts the question at a point
// where the screen may be used.
void Die(int sig);
void InstallDie();
void InstallTerminateSearch();
int AbortPending();
void AskAbort();

// Commands that live in the front end.
void help();
void GiveHint();
void ChangeAlphaWindow();
void ChangeBetaWindow();
void ChangeSearchDepth();
void ChangeHashDepth();
void SetContempt();
void SetAnalysis();
void ChangeXwindow();
void DoDebug();
// Times 10000 calls of the generator and shows the count and rate on `row`.
void TestSpeed(void (*generator)(int16_t side, int16_t ply), int row = 20);
void EditBoard();
void Undo();

// The refusal while the position cannot be searched (PositionUsable), with the way out.
constexpr const char *IllegalPosition = "Illegal position: use edit or new";

extern char Analysis[128];
