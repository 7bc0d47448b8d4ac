// The conversion of saved games to PGN, on the fixtures the programs saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "export.h"
#include "testengine.h"

namespace {

std::string Slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixture(const char *name) {
  return std::string(PGN_GAMES) + "/" + name;
}

TEST(PgnExportTest, SavedGamesMatchTheirExpectedText) {
  for (const char *name :
       {"castling-proto", "castling-term", "edited", "mate", "stalemate", "repetition", "material"}) {
    StartTestGame();
    std::string pgn, error;
    ASSERT_TRUE(ExportGame(Fixture(std::string(name).append(".000").c_str()).c_str(), &pgn, &error))
        << name << ": " << error;
    EXPECT_EQ(pgn, Slurp(Fixture(name) + ".pgn")) << name;
  }
}

// A hundred half-moves of knights going out and back: the fifty-move rule ends
// the game, before the repetitions it also holds.
TEST(PgnExportTest, FiftyMoveRule) {
  StartTestGame();
  std::istringstream in(Slurp(Fixture("repetition.000")));
  std::string text, line;
  for (int n = 0; n < 17 && std::getline(in, line); n++) text += line + "\n";
  const char *cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < 100; i++)
    text += std::string(cycle[i % 4]) + "     0     0       0     0     0\n";
  std::string path = testing::TempDir() + "fifty.000";
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs(text.c_str(), f);
  fclose(f);
  std::string pgn, error;
  ASSERT_TRUE(ExportGame(path.c_str(), &pgn, &error)) << error;
  EXPECT_NE(pgn.find("[Result \"1/2-1/2\"]"), std::string::npos);
  EXPECT_NE(pgn.find("50. Ng1 Ng8 {Draw by the fifty-move rule} 1/2-1/2\n"), std::string::npos)
      << pgn;
  remove(path.c_str());
}

TEST(PgnExportTest, AFailedGameWritesNothing) {
  StartTestGame();
  std::string pgn = "left over", error;
  EXPECT_FALSE(ExportGame("/nonexistent/chess.000", &pgn, &error));
  EXPECT_EQ(pgn, "");
  EXPECT_EQ(error, "/nonexistent/chess.000: cannot open the file");
  // /dev/zero never ends and a directory is no file: both refused at once.
  for (const char *path : {"/dev/zero", "/"}) {
    EXPECT_FALSE(ExportGame(path, &pgn, &error));
    EXPECT_EQ(error, std::string(path) + ": not a save file");
  }
}

} // namespace
