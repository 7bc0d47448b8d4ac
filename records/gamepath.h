// File names shared by the game-record operations: the prompt for a name and the
// paths under HOME.
#pragma once

// The path buffer, terminating zero included.
constexpr int PATH_SIZE = 256;

// Shows "File name: " and reads one word into `word` (PATH_SIZE + 1 bytes), or
// copies `fallback` there when no word was typed. The buffer holds one character
// more than any path, so a name too long for the path buffer stays too long
// instead of being cut down to something that fits.
void ReadFileName(char *word, const char *fallback);

// HOME, "/" and `name` into `path` (PATH_SIZE bytes). Returns 0 when that does not
// fit: a longer path is refused, never shortened into the name of another file.
int HomePath(const char *name, char *path);

// Shows `prefix` and `text` as one text.
void ShowJoined(const char *prefix, const char *text);
