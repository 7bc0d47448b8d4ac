// Reading standard input without blocking the search: the line reader (lines.cpp)
// asks for what has arrived while the engine thinks, and waits only between moves.
// Each system answers "has anything arrived?" its own way, so the answer lives in
// one file per system (stdin_poll_posix.cpp, stdin_poll_windows.cpp).
#pragma once

// One read of standard input into `data`, at most `room` bytes. Returns the count
// read, 0 at the end of input (a read error ends it too), or -1 when nothing has
// arrived and `wait` is false. With `wait` it blocks until something arrives.
int ReadStandardInput(char *data, int room, bool wait);
