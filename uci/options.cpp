// The options an interface can set: announced by uci, changed by setoption.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "hash.h"
#include "numbers.h"
#include "search.h"
#include "searchthreads.h"
#include "uci.h"

UciOptions options = {
    .ponder = 0, .own_book = 1, .random = 0, .contempt = 0, .debug = 0, .analyse_mode = 0};

// The `random` command of the protocol program: this much noise in the score.
constexpr int16_t RANDOM_DITHER = 6;
// A draw may be worth up to two pawns either way.
constexpr int32_t CONTEMPT_LIMIT = 200;

// A path from the interface names the book to open; it is kept to this length.
constexpr size_t BOOK_PATH_ROOM = 512;
static char book_path[BOOK_PATH_ROOM];

// The BookFile default is the book the program found by itself, so that an
// interface that sends the defaults back keeps it; "<empty>" (the usual places)
// when it found none.
void PrintOptions() {
  puts("option name Ponder type check default false");
  puts("option name OwnBook type check default true");
  const char *book = BookFileRead();
  printf("option name BookFile type string default %s\n", book[0] ? book : "<empty>");
  printf("option name Contempt type spin default 0 min %d max %d\n", -CONTEMPT_LIMIT,
         CONTEMPT_LIMIT);
  printf("option name Threads type spin default %d min %d max %d\n", MIN_SEARCH_THREADS,
         MIN_SEARCH_THREADS, MAX_SEARCH_THREADS);
  printf("option name Hash type spin default %d min %d max %d\n", TABLE_DEFAULT_MB,
         TABLE_MIN_MB, TABLE_MAX_MB);
  puts("option name Random type check default false");
  puts("option name UCI_AnalyseMode type check default false");
}

void ApplyOptions() {
  dither = options.random ? RANDOM_DITHER : 0;
  contempt = options.contempt;
}

static int16_t Check(const char *value) {
  return !strcasecmp(value, "true");
}

// "<empty>" is how interfaces write an empty string: the book is looked for
// where the program looks by itself. OwnBook false plays without one.
static void BookFile(const char *value) {
  if (!strcmp(value, "<empty>")) value = "";
  snprintf(book_path, sizeof book_path, "%s", value);
  const char *const names[] = {book_path, nullptr};
  if (value[0])
    GetOpeningsFrom(names);
  else
    GetOpenings();
  ReconsiderBook(); // the next go takes the new book
}

// Splits "NAME [value VALUE]" into the option's name and its value, each
// without the blanks and line end around it.
static void SplitOption(const char *name, char (&key)[64], char (&value)[BOOK_PATH_ROOM]) {
  const char *v = strstr(name, " value");
  size_t n = v ? static_cast<size_t>(v - name) : strcspn(name, "\r\n");
  while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\r' || name[n - 1] == '\n')) n--;
  snprintf(key, sizeof key, "%.*s", static_cast<int>(n), name);
  value[0] = '\0';
  if (!v) return;
  v += strlen(" value");
  while (*v == ' ') v++;
  size_t m = strcspn(v, "\r\n");
  while (m > 0 && v[m - 1] == ' ') m--;
  snprintf(value, sizeof value, "%.*s", static_cast<int>(m), v);
}

enum class OptionTaken { taken, ignored, unknown };

// A value that is no number for a spin option is ignored, as the interfaces
// expect of an engine; one beyond the range is brought into it.
static OptionTaken TakeOption(const char *key, const char *value) {
  int32_t number;
  if (!strcasecmp(key, "Ponder")) {
    options.ponder = Check(value);
  } else if (!strcasecmp(key, "OwnBook")) {
    options.own_book = Check(value);
    if (!options.own_book) Book = nullptr;
  } else if (!strcasecmp(key, "BookFile")) {
    BookFile(value);
  } else if (!strcasecmp(key, "Contempt")) {
    if (!ParseNumber(value, -CONTEMPT_LIMIT, CONTEMPT_LIMIT, &number)) return OptionTaken::ignored;
    options.contempt = static_cast<int16_t>(number);
  } else if (!strcasecmp(key, "Threads")) {
    if (!ParseNumber(value, MIN_SEARCH_THREADS, MAX_SEARCH_THREADS, &number))
      return OptionTaken::ignored;
    SetSearchThreads(number);
  } else if (!strcasecmp(key, "Hash")) {
    // Rounded down to the size the table can take; a new game keeps it.
    if (!ParseNumber(value, TABLE_MIN_MB, TABLE_MAX_MB, &number)) return OptionTaken::ignored;
    SetTableMegabytes(number);
  } else if (!strcasecmp(key, "Random")) {
    options.random = Check(value);
  } else if (!strcasecmp(key, "UCI_AnalyseMode")) {
    options.analyse_mode = Check(value);
  } else {
    return OptionTaken::unknown;
  }
  return OptionTaken::taken;
}

// "setoption name NAME [value VALUE]": the name may hold blanks; names are
// compared without regard to case, as interfaces write them either way.
void SetOption(const char *args) {
  const char *name = strstr(args, "name ");
  if (!name) return;
  name += strlen("name ");
  while (*name == ' ') name++;
  char key[64], value[BOOK_PATH_ROOM];
  SplitOption(name, key, value);
  OptionTaken taken = TakeOption(key, value);
  if (taken == OptionTaken::unknown) {
    char text[96];
    snprintf(text, sizeof text, "unknown option %s", key);
    InfoString(text);
  }
  if (taken == OptionTaken::taken) ApplyOptions();
}
