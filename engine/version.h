// The version both programs report (the protocol's name, --version).
#pragma once

constexpr const char *MorvaneVersion = "3.1 (Rev 05) KX";
