// Which squares a colour attacks.
#pragma once
#include <cstdint>

#include "attackwords.h"

// The bits of each kind of piece in the attack words.
extern const int16_t control[7];

#include "game.h"
