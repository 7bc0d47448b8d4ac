// Output that reaches the reader a line at a time (linebuffer_posix.cpp,
// linebuffer_windows.cpp).
#pragma once

// Makes standard output give every line away as soon as it is complete.
void LineBufferedOutput();
