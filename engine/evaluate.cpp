// Lazy evaluation and lone-king endings.
#include "eval.h"

int16_t xwndw;
int32_t EvalNodes;
