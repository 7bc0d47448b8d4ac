// The folder saved games and the move list go to when no other is named: each
// system keeps the user's folder in a variable of its own (home_posix.cpp,
// home_windows.cpp).
#pragma once

// The user's folder, or null when the system gives none.
const char *HomeFolder();
