// Which signals stand for "stop what you are doing": the terminal's interrupt
// everywhere, and the quit signal where the system has one (interrupt_posix.cpp,
// interrupt_windows.cpp).
#pragma once

// Runs `handler` (or SIG_IGN, SIG_DFL) on each of them from now on.
void CatchInterrupts(void (*handler)(int));
