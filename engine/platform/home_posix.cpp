// The user's folder as the shell sets it.
#include "platform/home.h"

#include <cstdlib>

const char *HomeFolder() {
  return getenv("HOME");
}
