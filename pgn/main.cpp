// morvane-pgn FILE... [-o FILE]: the games saved by morvane and morvane-proto,
// written out as PGN.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine.h"
#include "export.h"
#include "tables.h"
#include "variant.h"
#include "version.h"

static void Usage(FILE *out) {
  fputs("Usage: morvane-pgn FILE... [-o OUTPUT]\n"
        "Writes the games saved by morvane and morvane-proto (the save command) as PGN.\n"
        "  -o OUTPUT   write to OUTPUT instead of standard output\n"
        "  --help      show this help and exit\n"
        "  --version   show the version and exit\n",
        out);
}

// Reads the command line into the files and the output; returns the exit
// status when the program is done already (help, version, a usage error), or -1.
static int ReadArguments(int argc, char **argv, std::vector<const char *> *files,
                         const char **output) {
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--help")) {
      Usage(stdout);
      return 0;
    }
    if (!strcmp(argv[i], "--version")) {
      printf("morvane-pgn %s\n", MorvaneVersion);
      return 0;
    }
    if (!strcmp(argv[i], "-o") && i + 1 < argc) {
      *output = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      Usage(stderr);
      return 2;
    } else {
      files->push_back(argv[i]);
    }
  }
  if (files->empty()) {
    Usage(stderr);
    return 2;
  }
  return -1;
}

// Writes the games to the output file or standard output; false when it cannot.
static bool WriteGames(const std::string &all, const char *output) {
  FILE *out = output ? fopen(output, "w") : stdout;
  if (!out) {
    fprintf(stderr, "morvane-pgn: %s: cannot write the file\n", output);
    return false;
  }
  fputs(all.c_str(), out);
  if (fflush(out) != 0 || (output && fclose(out) != 0)) {
    fprintf(stderr, "morvane-pgn: cannot write %s\n", output ? output : "the output");
    return false;
  }
  return true;
}

int main(int argc, char **argv) {
  std::vector<const char *> files;
  const char *output = nullptr;
  int done = ReadArguments(argc, argv, &files, &output);
  if (done >= 0) return done;
  // The conversion reads saved games with the terminal program's notation; it
  // wants none of the engine's reports.
  EngineStart(&TerminalVariant, &TerminalLook, EngineReports{});
  InitializeDistances();
  Initialize_moves();
  // Every game that converts is written; one that does not is reported and left out.
  std::string all;
  int status = 0;
  for (const char *path : files) {
    std::string pgn, error;
    if (ExportGame(path, &pgn, &error)) {
      all += pgn;
    } else {
      fprintf(stderr, "morvane-pgn: %s\n", error.c_str());
      status = 1;
    }
  }
  return WriteGames(all, output) ? status : 1;
}
