// Opening a file from outside for reading, and a stream over the copy read of it
// (readfile.cpp): what the system offers for either differs, so each system has a
// file of its own (openfile_posix.cpp, openfile_windows.cpp).
#pragma once
#include <cstddef>
#include <cstdio>

// Opens `path` read-only without waiting (a FIFO without a writer would hold the
// open for ever), without making it our terminal and without handing it to
// programs we start; a descriptor for read/fstat/close, or -1.
int OpenForReading(const char *path);
// A read-only stream over the `size` bytes at `data`, which must outlive it; null
// when none can be made.
FILE *StreamOverBytes(char *data, size_t size);
