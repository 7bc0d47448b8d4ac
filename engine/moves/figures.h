// Figures of the engine's work that both programs report to the user: how far the
// move stack filled and how fast the move generators run.
#pragma once
#include <cstdint>

// The highest entry of Tree the search has filled (from- or to-square set), -1 for none.
int MaxTree();
// Times 10000 calls of `generator` for `opponent` at ply 2; sets NodeCnt and evrate.
void MeasureGeneratorSpeed(void (*generator)(int16_t side, int16_t ply));
