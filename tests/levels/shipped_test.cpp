// The shipped levels as the game plays them: the tutorial entry plays all eleven
// tutorials one after another from their solutions, each starting with whatever the one
// before left in the character; F8 replays a numbered level's solution after the levels
// before it, for every numbered level. Every solution must complete its level there too.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/test_kit.h"
#include "platform/embedded_assets.h"
#include "world/world.h"

namespace {

const std::string kLevels = std::string(SUNKEEP_GAME_DIR) + "/Levels/";

// Plays the level in the world until the level start is due again; true when it ended by
// completion rather than by a death.
bool PlayToTheEnd() {
  for (int frame = 0; frame < 100000; ++frame) {
    StepPlayFrame(ReplayInput());
    if (World.Player->Action == ActionDie) return false;
    if (World.Game->State != StatePlay) return true;
  }
  return false;
}

class Shipped : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool media = [] {
      RegisterAllEmbeddedFiles();
      return LoadAllMedia(1);
    }();
    ASSERT_TRUE(media);
    ResetWorld();
    SetUpNewGamePlayer();
  }
  test_kit::TempDir scratch_;
};

TEST_F(Shipped, TheTutorialsPlayOneAfterAnotherFromTheirSolutions) {
  // As the title's tutorial entry and the level start run them, from the game's folder.
  World.GameDirSlash = std::string(SUNKEEP_GAME_DIR) + "/";
  World.PlayerLevelsDir = scratch_.path.string() + "/";
  World.TutorialMode = World.PlayerLevelMode = 1;
  World.TutorialNumber = 0;
  for (int n = 1; n <= kTutorialCount; ++n) {
    ResetLevelState();
    World.SolutionPlaying = 1;
    World.TutorialNumber = n;
    World.LevelName = "TUT" + std::to_string(n);
    LoadLevelForStart();
    ASSERT_EQ(World.EditorFileName, "Tut" + std::to_string(n)) << "tutorial " << n << " not loaded";
    ASSERT_EQ(World.SolutionPlaying, 1) << "no solution for tutorial " << n;
    EXPECT_TRUE(PlayToTheEnd()) << "tutorial " << n << " is not completed";
    EXPECT_EQ(World.Game->State, n < kTutorialCount ? StateLevelStart : StateTitle) << "tutorial " << n;
  }
}

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Shipped, EachNumberedLevelReplaysAfterTheOnesBefore) {
  World.GameDirSlash = scratch_.path.string() + "/";   // "Played.Bin" goes here
  World.PlayerLevelsDir = World.GameDirSlash;
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string level = kLevels + "LEVEL " + std::to_string(n);
    const std::string sol = kLevels + "Level " + std::to_string(n) + ".SOL";
    // The French and Italian names hold the same solution.
    for (const char* word : {"Niveau ", "Livello "})
      EXPECT_EQ(Bytes(kLevels + word + std::to_string(n) + ".SOL"), Bytes(sol)) << word << n;
    HeadlessStart start;
    start.level = level;
    start.solution = sol;
    start.stage = n;
    ASSERT_EQ(StartLevelHeadless(start), LevelStartResult::Started) << level << ", " << sol;
    EXPECT_TRUE(PlayToTheEnd()) << "level " << n << " is not completed";
    EXPECT_EQ(World.PlayedLevels[n], n);
  }
}

}  // namespace
