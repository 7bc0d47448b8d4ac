// The book's place on Windows: the folder of the running .exe, found before main
// runs so that the tables naming InstalledBookFile see the full path.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "installed.h"

char InstalledBookFile[MAX_PATH + 32] = "morvane.book";

namespace {

// The .exe's path with its file name replaced by the book's; left as the bare
// name (the working directory) when the path does not fit.
struct BesideProgram {
  BesideProgram() {
    char exe[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
    if (n == 0 || n >= sizeof exe) return;
    char *slash = strrchr(exe, '\\');
    if (!slash) return;
    slash[1] = '\0';
    snprintf(InstalledBookFile, sizeof InstalledBookFile, "%smorvane.book", exe);
  }
} beside_program;

} // namespace
