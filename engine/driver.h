// Program start-up and the driver loop shared by both programs.
#pragma once
#include <cstdint>
#include <cstdio>

// What the option scan found that start-up applies after the new game.
struct StartOptions {
  int16_t easy;        // think-ahead switch: 0 lets the computer ponder
  int16_t hash;        // transposition table switch
  int16_t has_window;  // a -xN option was given
  int16_t window;      // its value
  int16_t request;     // what the command line asks for instead of a game
};

// A command line that does not start a game: --help, --version, or a word that
// is no option.
enum OptionRequest : int16_t { play_game = 0, show_help, show_version, bad_option };

// Writes the usage with every option to `out`, or with the program's own lines
// when it has set them (SetProgramUsage, from its table's file, before main).
void PrintUsage(FILE *out);
void SetProgramUsage(const char *option_lines);


// Scans argv as the command line: sets the time control globals, savefile and
// listfile. --help, --version and an unknown option stop the scan and are
// returned in `request`.
StartOptions ParseOptions(int argc, char **argv);

// Everything before the command loop, once EngineStart has registered the
// program: the protocol program's own start-up, the options, the front end's own
// start (initialize: signals, the screen), the tables, a new game, the book, and
// the switches.
void StartUp(int argc, char **argv, void (*initialize)());

// The loop of the programs that play a game against a user or an interface:
// alternates between the front end's input step and the computer's moves until
// flag.quit is set. The input step reads and carries out commands, and returns
// when the computer is to move (or flag.quit is set).
void DriverLoop(void (*input_command)());
