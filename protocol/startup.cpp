// The protocol program's start-up, which its table of differences names: it is
// built with the table, so that whatever links the table (the program, the tests,
// the fuzz targets) links the real start-up and never has to stand in for it.
#include <csignal>
#include <cstdio>

#include "board.h"
#include "startup.h"
#include "version.h"

static void catch_sigint(int sig) {
  signal(sig, catch_sigint);
}

// The interface reads our lines as they come, so output holds nothing back in a
// buffer. Input is read by our own line reader (lines.cpp) and never through the
// stream, which stays unbuffered so that nothing could collect in it unseen.
void ProtocolStartUp() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stdin, nullptr, _IONBF, 0);
  flag.easy = 1;
  signal(SIGINT, catch_sigint);
  printf("\nMorvane %s by Tesmar/Ulbrin\n", MorvaneVersion);
  fputs("Protocol support by Tesmar/Ulbrin, 18-07-11\n\n", stdout);
  fputs("This version only works via a winboard\n", stdout);
  fputs("protocol compatible chess interface.\n", stdout);
  // The prompt is a line of its own: the feature lines that follow must start one.
  fputs("type 'exit' or 'quit' to terminate.\n\n> \n", stdout);
}
