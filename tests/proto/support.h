// Helpers for tests of the protocol front end linked as it ships: a fresh game,
// what a call prints, and standard input fed from a string.
#pragma once
#include <functional>
#include <string>

// Tables built once, then a new game with no time control.
void FreshGame();
// Everything fn writes to standard output.
std::string Printed(const std::function<void()> &fn);
// Standard input reads `text` and then the end of input.
void FeedStdin(const std::string &text);
