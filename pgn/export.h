// Saved games written out as PGN (export.cpp).
#pragma once
#include <string>

// Reads the save file `path`, written by either program, and puts its game as
// PGN into *pgn. Returns 0, with a one-line reason naming the file in *error
// and nothing in *pgn, when the file is no save file or a move is not legal.
// Needs the move tables built (InitializeDistances, Initialize_moves).
int ExportGame(const char *path, std::string *pgn, std::string *error);
