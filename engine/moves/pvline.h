// The legal part of a principal variation, for the lines the protocols print. The
// search's line can run into moves that do not fit the position it reaches: a
// move after the mate, or one the table's shortcut or a repetition left behind.
#pragma once
#include <cstddef>
#include <cstdint>

// How many moves of line[0 .. n) (packed moves, ended earlier by a 0) are legal one
// after the other from the position on the board, `side` to move. Each legal
// move's flags go to flags[i] (the room for n): a promotion becomes what
// first_flags names for the first move when it promotes, and a queen further on,
// as the search tries it first. The position, the move stack and every table are
// as before afterwards, so that a search under way may ask.
int LegalLinePrefix(int16_t side, const uint16_t *line, int n, uint16_t first_flags,
                    uint16_t *flags);

// The legal part of line[0 .. n) in coordinates ("e2e4 e7e8q"), into out; the
// number of moves written. Moves that would not fit the room are left off.
int LegalLineText(int16_t side, const uint16_t *line, int n, uint16_t first_flags, char *out,
                  size_t room);

// Notes the position a search starts from. The search takes its moves back
// without putting the en passant square back, so while it runs, and after it,
// the board's square is not the root's: a line that starts with an en passant
// capture is checked against the square noted here, as long as the board still
// holds that position.
void NoteSearchRoot();
