// Move selection with iterative deepening under a time budget.
#include "search.h"

int16_t Sdepth, MaxSearchDepth, Awindow, Bwindow, Zscore, zwndw, contempt;
TreeNode *root;
const char *DRAW;
