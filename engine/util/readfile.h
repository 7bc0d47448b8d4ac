// Reading a file that comes from outside the program (the book, a saved game, a
// position file) with a bound on its size and on the time the reading takes.
#pragma once
#include <cstddef>
#include <cstdio>

// The largest files read, each well above what the programs could write: a save
// file of 800 moves is under 64 KB, a position file under 200 bytes, the shipped
// book about 43 KB.
constexpr size_t SAVE_FILE_LIMIT = 1 << 20;
constexpr size_t POSITION_FILE_LIMIT = 64 << 10;
constexpr size_t BOOK_FILE_LIMIT = 1 << 20;

// Opens `path` and reads it whole into memory, returning a stream over that copy
// (close it with fclose before the next OpenBounded: there is one copy). Returns
// null when the file cannot be opened, and then sets *refused (when given) if it
// exists but is no regular file (a directory, a FIFO, a device) or holds more than
// `limit` bytes. The open never waits: a FIFO without a writer is refused at once.
FILE *OpenBounded(const char *path, size_t limit, bool *refused = nullptr);
