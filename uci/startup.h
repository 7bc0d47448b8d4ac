// The UCI program's start-up, the early_startup of its table of differences. It is
// built with the table (startup.cpp) and needs nothing of the front end, so that
// whatever links the table links the real start-up.
#pragma once

// Line-buffered output, long input lines, interrupts ignored; no banner: a UCI
// engine says nothing until the interface sends uci.
void UciStartUp();
