// Game record files: save, load, list and the position file (gamefile.cpp).
#pragma once

void SaveGame();
void GetGame();
void ListGame();
void GetXGame();
