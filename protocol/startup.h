// The protocol program's start-up, the early_startup of its table of differences.
// It is built with the table (startup.cpp), and this header needs nothing of the
// front end, so that whatever links the table links the real start-up.
#pragma once

// Unbuffered streams, the banner, interrupts caught.
void ProtocolStartUp();
