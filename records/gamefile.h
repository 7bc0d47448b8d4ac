// Game record files: save, load, list and the position file (gamefile.cpp).
#pragma once
#include <cstdio>

void SaveGame();
void GetGame();
void ListGame();
void GetXGame();

// Reads the save file `fd` as GetGame does, with no prompt and no report.
// Returns 0 and leaves the game as it was when the file is not usable.
int LoadSaveFile(FILE *fd);
