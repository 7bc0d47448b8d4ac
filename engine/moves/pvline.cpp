// The legal part of a principal variation: the line is played out on the board
// and everything it touched is put back exactly, the piece lists' order included
// (a captured piece comes back at the end of its list), so that the search that
// asks meanwhile goes on as if nothing had happened.
#include "pvline.h"

#include <cstdio>
#include <cstring>

#include "attacks.h"
#include "board.h"
#include "hash.h"
#include "moves.h"
#include "pieceletters.h"
#include "rules.h"
#include "search.h"

namespace {

constexpr int LINE_ROOM = MAXPLY;

struct Kept {
  PositionTables tables;
  uint64_t sets[2][8];
  int16_t rpt[2][256];
  int16_t game_cnt, game50, from_sq, to_sq, incscore;
  uint16_t swag[5];
  GameRecord list[LINE_ROOM + 2];
};

// The record entries the line's moves write over begin after the last one made;
// an edited position's record starts before the first entry (GameCnt -1).
int FirstKept() {
  return GameCnt < 0 ? 0 : GameCnt;
}

void Keep(Kept *k) {
  k->tables = position_tables;
  memcpy(k->sets, PieceSets, sizeof k->sets);
  memcpy(k->rpt, rpthash, sizeof k->rpt);
  k->game_cnt = GameCnt, k->game50 = Game50;
  k->from_sq = FROMsquare, k->to_sq = TOsquare, k->incscore = INCscore;
  memcpy(k->list, GameList + FirstKept(), sizeof k->list);
  const uint16_t swag[5] = {Swag0, Swag1, Swag2, Swag3, Swag4};
  memcpy(k->swag, swag, sizeof swag);
}

void PutBack(const Kept &k) {
  position_tables = k.tables;
  memcpy(PieceSets, k.sets, sizeof k.sets);
  memcpy(rpthash, k.rpt, sizeof k.rpt);
  GameCnt = k.game_cnt, Game50 = k.game50;
  FROMsquare = k.from_sq, TOsquare = k.to_sq, INCscore = k.incscore;
  memcpy(GameList + FirstKept(), k.list, sizeof k.list);
  Swag0 = k.swag[0], Swag1 = k.swag[1], Swag2 = k.swag[2], Swag3 = k.swag[3], Swag4 = k.swag[4];
}

// The generated flags carry one promotion piece of the four: the line's choice
// replaces it.
uint16_t Promoted(uint16_t flags, int i, uint16_t first_flags) {
  if (!(flags & promote)) return flags;
  uint16_t piece = i == 0 && (first_flags & promote) ? (first_flags & 7) : queen;
  return static_cast<uint16_t>((flags & ~7u) | piece);
}

// The position the last search started from, with its en passant square.
struct SearchRoot {
  uint32_t key, bd;
  int16_t game_cnt, ep;
  bool noted;
} search_root;

} // namespace

void NoteSearchRoot() {
  search_root = {hashkey, hashbd, GameCnt, epsquare, true};
}

int LegalLinePrefix(int16_t side, const uint16_t *line, int n, uint16_t first_flags,
                    uint16_t *flags) {
  static Kept kept;
  if (n > LINE_ROOM) n = LINE_ROOM;
  Keep(&kept);
  if (search_root.noted && hashkey == search_root.key && hashbd == search_root.bd &&
      GameCnt == search_root.game_cnt)
    epsquare = search_root.ep;
  int legal = 0;
  for (; legal < n && line[legal] != 0; legal++, side = otherside[side]) {
    uint16_t f;
    if (!LegalPackedMove(side, line[legal], &f)) break;
    flags[legal] = Promoted(f, legal, first_flags);
    TreeNode node{static_cast<int16_t>(MoveFrom(line[legal])),
                  static_cast<int16_t>(MoveTo(line[legal])), 0, 0, flags[legal]};
    MakeMove(side, &node);
  }
  PutBack(kept);
  return legal;
}

int LegalLineText(int16_t side, const uint16_t *line, int n, uint16_t first_flags, char *out,
                  size_t room) {
  static uint16_t flags[LINE_ROOM];
  int legal = LegalLinePrefix(side, line, n, first_flags, flags);
  size_t used = 0;
  int written = 0;
  out[0] = '\0';
  for (; written < legal; written++) {
    int16_t f = MoveFrom(line[written]), t = MoveTo(line[written]);
    char text[6] = {static_cast<char>('a' + column(f)), static_cast<char>('1' + row(f)),
                    static_cast<char>('a' + column(t)), static_cast<char>('1' + row(t)), 0, 0};
    if (flags[written] & promote) text[4] = LowerPieceLetters[flags[written] & 7];
    size_t len = strlen(text) + (used ? 1 : 0);
    if (used + len + 1 > room) break;
    snprintf(out + used, room - used, "%s%s", used ? " " : "", text);
    used += len;
  }
  return written;
}
