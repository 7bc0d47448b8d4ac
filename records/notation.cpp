// Move texts and typed-move entry.
#include "notation.h"

char mvstr[4][6];
char *InPtr;
