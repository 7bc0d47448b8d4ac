// The user's folder on Windows. HOME is not set there, and without a folder a
// saved game would go to the root of the drive; USERPROFILE names the folder,
// HOMEDRIVE and HOMEPATH are the older pair, and when neither is set the
// working directory is used (as a GUI's engine folder, it is writable).
#include "platform/home.h"

#include <cstdio>
#include <cstdlib>

const char *HomeFolder() {
  const char *profile = getenv("USERPROFILE");
  if (profile && *profile) return profile;
  static char joined[512];
  const char *drive = getenv("HOMEDRIVE"), *path = getenv("HOMEPATH");
  if (drive && path) {
    int n = snprintf(joined, sizeof joined, "%s%s", drive, path);
    if (n > 0 && n < static_cast<int>(sizeof joined)) return joined;
  }
  return ".";
}
