// A save file holds the last board and the moves that led there. The start is
// found by taking every move back as the programs' take-back does; the moves are
// then played forward again with the engine's move generator, each checked for
// legality and written in standard algebraic notation.
#include "export.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "fen.h"
#include "gamefile.h"
#include "hash.h"
#include "moves.h"
#include "movetext.h"
#include "readfile.h"
#include "rules.h"
#include "takeback.h"
#include "tables.h"

namespace {

constexpr const char *InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct Failure {
  std::string what;
};

std::string Format(const char *fmt, int n, const char *text = "") {
  char buf[160];
  snprintf(buf, sizeof buf, fmt, n, text);
  return buf;
}

// One line of at most 255 characters without its line end; 0 at the end.
bool Line(FILE *fd, char *line, int size) {
  int c, n = 0;
  while ((c = getc(fd)) != EOF && c != '\n')
    if (n < size - 1) line[n++] = static_cast<char>(c);
  if (n > 0 && line[n - 1] == '\r') n--;
  line[n] = '\0';
  return c != EOF || n > 0;
}

const char *PlayerName(const char *word) {
  return strcmp(word, "computer") == 0 ? "Morvane" : "Human";
}

// The fixed part of the file as the programs write it: the players, the board
// of eight ranks from 8 down and the header of the move list. The loader itself
// is lenient with these lines; a file that is not a save file is refused here.
void ReadLayout(FILE *fd, std::string *white_name, std::string *black_name) {
  char line[256], bname[16], wname[16];
  if (!Line(fd, line, sizeof line)) throw Failure{"empty file"};
  if (sscanf(line, "Black %15s White %15s", bname, wname) != 2)
    throw Failure{"not a Morvane save file"};
  *white_name = PlayerName(wname);
  *black_name = PlayerName(bname);
  for (int n = 2; n <= 17; n++) {
    if (!Line(fd, line, sizeof line)) throw Failure{"cut short before its move list"};
    if (n < 7 || n > 14) continue;
    bool rank_ok = line[0] == '0' + 15 - n && line[1] == ' ' && strlen(line) >= 10;
    for (int i = 2; rank_ok && i < 10; i++) rank_ok = strchr(".pnbrqkPNBRQK", line[i]) != nullptr;
    if (!rank_ok) throw Failure{Format("rank %d of the board is not readable", 15 - n)};
  }
  if (strncmp(line, "move  score", 11) != 0) throw Failure{"no move list header"};
}

// The board part of the programs' take-back of one recorded move.
void TakeBack(const GameRecord &g, int number) {
  if (!CanTakeBack(g))
    throw Failure{Format("move %d cannot be taken back on the saved board", number)};
  TakeBackOnBoard(g);
  InitializeStats();
}

bool InCheck(int16_t side) {
  return SqAtakd(PieceList[side][0], otherside[side]);
}

// Taking back a recorded capture of a king, or of a seventeenth piece, gives a
// board that no game of chess starts from; so does one where the side not to
// move could take the king.
void CheckStart(int16_t side) {
  if (!PositionUsable(board, color) || InCheck(otherside[side]))
    throw Failure{"the moves do not start from a position of chess"};
}

// The moves of `side` that do not leave its king attacked.
std::vector<TreeNode> LegalMoves(int16_t side) {
  TrPnt[1] = 0;
  MoveList(side, 1);
  std::vector<TreeNode> pseudo(Tree + TrPnt[1], Tree + TrPnt[2]), legal;
  for (TreeNode node : pseudo) {
    MoveUndo undo = MakeMove(side, &node);
    if (!InCheck(side)) legal.push_back(node);
    UnmakeMove(side, &node, undo);
  }
  return legal;
}

bool SameMove(const TreeNode &node, const GameRecord &g) {
  if (PackMove(node.from, node.to) != g.move) return false;
  if ((node.flags & promote) != (g.flags & promote)) return false;
  return !(node.flags & promote) || (node.flags & 7) == (g.flags & 7);
}

const char files[] = "abcdefgh", ranks[] = "12345678", letters[] = "  NBRQK";

// The move in standard algebraic notation, before it is made, without + or #.
std::string San(const TreeNode &m, const std::vector<TreeNode> &legal) {
  int16_t f = m.from, t = m.to, piece = board[f];
  if (piece == king && distdata[f][t] > 1) return t > f ? "O-O" : "O-O-O";
  bool takes = color[t] != neutral || (m.flags & enpassant);
  std::string s;
  if (piece == pawn) {
    if (takes) s = std::string(1, files[column(f)]) + "x";
  } else {
    s = letters[piece];
    bool other = false, same_file = false, same_rank = false;
    for (const TreeNode &n : legal) {
      if (n.to != t || n.from == f || board[n.from] != piece) continue;
      other = true;
      same_file |= column(n.from) == column(f);
      same_rank |= row(n.from) == row(f);
    }
    if (other && (!same_file || same_rank)) s += files[column(f)];
    if (other && same_file) s += ranks[row(f)];
    if (takes) s += "x";
  }
  s += files[column(t)];
  s += ranks[row(t)];
  if (m.flags & promote) s += std::string("=") + letters[m.flags & 7];
  return s;
}

// What decides a repetition: the pieces, the side to move, the castling rights
// and a possible en passant capture.
struct PositionKey {
  uint32_t key, bd;
  int16_t side, ep;
  int16_t rights;
  bool operator==(const PositionKey &) const = default;
};

// An en passant square counts only when a pawn of `side` stands beside the pawn
// that has just made its double step.
int16_t CapturableEp(int16_t side) {
  if (epsquare < 0) return -1;
  int16_t p = static_cast<int16_t>(side == black ? epsquare + 8 : epsquare - 8);
  for (int16_t sq : {static_cast<int16_t>(p - 1), static_cast<int16_t>(p + 1)})
    if (row(sq) == row(p) && board[sq] == pawn && color[sq] == side) return epsquare;
  return -1;
}

PositionKey KeyOf(int16_t side) {
  int16_t rights = 0;
  for (int16_t sq : {4, 0, 7, 60, 56, 63})
    rights = static_cast<int16_t>(rights * 2 + (Mvboard[sq] == 0));
  return {hashkey, hashbd, side, CapturableEp(side), rights};
}

struct Ending {
  const char *result, *reason;
};

// The result of the final position, computed from the moves alone: the rules'
// end of the game on the counts this replay keeps.
Ending FinalOutcome(int16_t side, int halfmoves, const std::vector<PositionKey> &seen) {
  int16_t same = 0;
  for (const PositionKey &k : seen) same += k == seen.back();
  int16_t end = Outcome(side, {halfmoves >= 100, same});
  const char *reason = nullptr;
  switch (end) {
  case end_mate:
    reason = side == white ? "Black mates" : "White mates";
    break;
  case end_stalemate:
    reason = "Stalemate";
    break;
  case end_fifty:
    reason = "Draw by the fifty-move rule";
    break;
  case end_repetition:
    reason = "Draw by threefold repetition";
    break;
  case end_material:
    reason = "Draw by insufficient material";
    break;
  default:
    break;
  }
  return {ResultText(end, side), reason};
}

// Lines of movetext under 80 characters.
struct Wrapper {
  std::string text, line;
  void Add(const std::string &token) {
    if (!line.empty() && line.size() + 1 + token.size() > 79) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + token;
  }
  std::string Done() { return text + line + "\n"; }
};

std::string Tag(const char *name, const std::string &value) {
  return std::string("[") + name + " \"" + value + "\"]\n";
}

// The movetext from the start position: each move checked against the legal
// moves of its position and written in SAN with its check or mate sign; the
// side to move, the fifty-move count and the positions since the last
// irreversible move are left for the game's outcome.
struct Movetext {
  Wrapper out;
  int16_t side;
  int halfmoves = 0;
  std::vector<PositionKey> seen;
};

void PlayMove(Movetext &t, const GameRecord &record, size_t i, int *number) {
  std::vector<TreeNode> legal = LegalMoves(t.side);
  const TreeNode *m = nullptr;
  for (const TreeNode &n : legal)
    if (SameMove(n, record)) m = &n;
  if (!m) {
    const MoveText text =
        algbr(MoveFrom(record.move), MoveTo(record.move), static_cast<int16_t>(record.flags));
    throw Failure{Format("move %d (%s) is not legal", static_cast<int>(i) + 1, text.coordinates())};
  }
  std::string san = San(*m, legal);
  TreeNode node = *m;
  MakeMove(t.side, &node);
  // The rule's own count: castling leaves it alone.
  bool irreversible = IrreversibleMove(board[m->to], m->flags, false);
  t.side = otherside[t.side];
  if (InCheck(t.side)) san += LegalMoves(t.side).empty() ? "#" : "+";
  if (t.side == black) t.out.Add(std::to_string(*number) + ".");
  t.out.Add(san);
  if (t.side == white) ++*number;
  t.halfmoves = irreversible ? 0 : t.halfmoves + 1;
  if (irreversible) t.seen.clear();
  t.seen.push_back(KeyOf(t.side));
}

// Loads the file onto a fresh board and takes every move back: the moves, and
// the side that made the first of them.
std::vector<GameRecord> LoadAndRewind(FILE *fd, int16_t final_board[64], int16_t final_color[64],
                                      int16_t *side) {
  // The loader keeps the squares a file leaves alone: start each file afresh.
  memcpy(board, Stboard, sizeof board);
  memcpy(color, Stcolor, sizeof color);
  memset(Mvboard, 0, sizeof Mvboard);
  if (!LoadSaveFile(fd)) throw Failure{"not a save file the programs can load"};
  std::vector<GameRecord> moves(GameList + 1, GameList + 1 + GameCnt);
  memcpy(final_board, board, sizeof board);
  memcpy(final_color, color, sizeof color);
  for (int i = static_cast<int>(moves.size()); i >= 1; i--) TakeBack(moves[i - 1], i);
  *side = moves.empty() ? white : color[MoveFrom(moves[0].move)];
  if (*side == neutral) throw Failure{"move 1 starts from an empty square"};
  CheckStart(*side);
  return moves;
}

std::string Convert(FILE *fd) {
  std::string white_name, black_name;
  ReadLayout(fd, &white_name, &black_name);
  rewind(fd);
  int16_t final_board[64], final_color[64];
  Movetext t;
  std::vector<GameRecord> moves = LoadAndRewind(fd, final_board, final_color, &t.side);
  std::string fen = PositionToFen(t.side);
  StartRecord();

  int number = 1;
  t.seen.push_back(KeyOf(t.side));
  if (t.side == black) t.out.Add("1...");
  for (size_t i = 0; i < moves.size(); i++) PlayMove(t, moves[i], i, &number);
  if (memcmp(final_board, board, sizeof board) || memcmp(final_color, color, sizeof color))
    throw Failure{"the moves do not lead to the saved board"};

  Ending end = FinalOutcome(t.side, t.halfmoves, t.seen);
  if (end.reason) t.out.Add(std::string("{") + end.reason + "}");
  t.out.Add(end.result);
  std::string head = Tag("Event", "Morvane game") + Tag("Site", "?") + Tag("Date", "????.??.??") +
                     Tag("Round", "-") + Tag("White", white_name) + Tag("Black", black_name) +
                     Tag("Result", end.result);
  if (fen != InitialFen) head += Tag("SetUp", "1") + Tag("FEN", fen);
  return head + "\n" + t.out.Done() + "\n";
}

} // namespace

int ExportGame(const char *path, std::string *pgn, std::string *error) {
  pgn->clear();
  bool refused = false;
  FILE *fd = OpenBounded(path, SAVE_FILE_LIMIT, &refused);
  if (!fd) {
    // A device, a directory or a file far larger than any save file is refused
    // before a byte of it is read.
    *error = std::string(path) + (refused ? ": not a save file" : ": cannot open the file");
    return 0;
  }
  try {
    *pgn = Convert(fd);
  } catch (const Failure &f) {
    *error = std::string(path) + ": " + f.what;
  }
  fclose(fd);
  return !pgn->empty();
}
