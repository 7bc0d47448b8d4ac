// The interface's lines on standard input, read through one bounded buffer that
// the command loop and the search's poll share (lines.cpp). Used by the front
// ends that a graphical interface drives; the terminal reads its keyboard itself.
#pragma once

// The longest line kept, not counting its line end: at first what a 256-byte
// buffer holds with the line end and the terminating zero. What lies beyond it up
// to the line end is dropped when it arrives, so the rest of a line is never read
// as another. A front end whose lines carry a whole game may raise the bound once
// at start-up, up to INPUT_LINE_LIMIT.
constexpr int INPUT_LINE_MAX = 254;
constexpr int INPUT_LINE_LIMIT = 8190;
void SetInputLineMax(int chars);

// The next line with its line end, at most size - 1 characters; waits for it.
// 0 at the end of input.
int ReadLine(char *line, int size);
// The next blank-delimited word (at most size - 1 characters, the rest of a longer
// word dropped); waits for it. 0 at the end of input.
int ReadInputWord(char *word, int size);
// Reads what has arrived without waiting for more.
void PollInput();
// Waits until a whole line is waiting (1) or the input has ended without one (0).
int WaitForLine();
// The index-th complete line waiting in the buffer (0 the first), without its line
// end and without consuming it; 0 when fewer lines are waiting.
int WaitingLine(int index, char *line, int size);
// The interface has closed our input (lines already read may still wait).
int InputEnded();
// Drops what is buffered and the end of input, for a new standard input.
void ForgetInput();
