// The room's static layers come from a cache; the frames must be the very pixels that
// drawing everything from scratch gives. Each level is played twice through its shipped
// solution with the real pictures (up to 1500 frames), once from scratch and once with
// the cache, and every frame's screen is compared: more than a full colour cycle of the
// background and the decoration glow, with digs, growing walls, crumbling floors,
// vanishing ladders, stone blocks, doors, coffins and room changes changing what the
// static layers draw.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/embedded_assets.h"
#include "shell_fixture.h"
#include "world/world.h"

namespace {

// Cell changes seen in the room shown, by what they are.
struct CellChanges {
  int dug = 0;      // brick to empty
  int bricked = 0;  // to brick: a growing wall, a vanished ladder's top
  int opened = 0;   // solid to empty: a door, a stone block moving on
  int closed = 0;   // empty to solid: a door, a stone block arriving
  int other = 0;    // crumbling floors and vanishing ladders giving way, and the rest
  void Count(int before, int after) {
    if (before == after) return;
    if (before == TileBrick && after == TileEmpty) {
      ++dug;
    } else if (after == TileBrick) {
      ++bricked;
    } else if (before == TileSolid && after == TileEmpty) {
      ++opened;
    } else if (before == TileEmpty && after == TileSolid) {
      ++closed;
    } else {
      ++other;
    }
  }
};

struct Playthrough {
  std::vector<uint64_t> frames;   // a hash of the whole screen after every play frame
  CellChanges changes;
  int roomChanges = 0;
  int64_t builds = 0;             // times the cache was built anew
  bool loaded = false;
};

uint64_t ScreenHash() {
  const uint32_t* p = ScreenPixels();
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

struct Level {
  const char* file;
  const char* solution;
  int CellChanges::*mustSee;   // the change of cells the level is there for, if any
  bool crossesRooms = false;
};

class RoomCacheTest : public ShellTest, public ::testing::WithParamInterface<Level> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    static const Media media = [] {
      RegisterAllEmbeddedFiles();
      LoadAllMedia(LangEnglish);
      return Gfx;
    }();
    Gfx = media;
    ASSERT_NE(Gfx.BricksImage, nullptr);
    scratch_ = EnterTempDir();
  }

  // Plays the level from its solution as the play state does, frame by frame.
  Playthrough Play(bool fromScratch) {
    ResetWorld();
    ResetShell();
    ResetDrawState();
    Cls();
    World.GameDirSlash = scratch_ + "/";
    World.PlayerLevelsDir = World.GameDirSlash;
    SetUpNewGamePlayer();
    ResetLevelState();
    Playthrough run;
    const std::string dir = std::string(SUNKEEP_GAME_DIR) + "/Levels/";
    run.loaded = LoadLevelFile(dir + GetParam().file) && LoadSolutionFile(dir + GetParam().solution);
    if (!run.loaded) return run;
    World.SolutionPlaying = 1;
    Shell.DrawFromScratch = fromScratch;
    Shell.MiniMapShown = 1;
    SetBlend(kBlendAlpha);
    SetPlayView();

    std::vector<int32_t> cells(kRoomColumns * kRoomRows);
    auto snapshot = [&] {
      for (int c = 0; c < kRoomColumns; ++c)
        for (int r = 0; r < kRoomRows; ++r) cells[c * kRoomRows + r] = MapAt(World.RoomX * 32 + c, World.RoomY * 24 + r);
    };
    snapshot();
    for (int frame = 0; frame < 1500 && World.Game->State == StatePlay; ++frame) {
      const int32_t rx = World.RoomX, ry = World.RoomY;
      RunPlayFrame();
      run.frames.push_back(ScreenHash());
      if (rx != World.RoomX || ry != World.RoomY) {
        ++run.roomChanges;
      } else {
        for (int c = 0; c < kRoomColumns; ++c)
          for (int r = 0; r < kRoomRows; ++r)
            run.changes.Count(cells[c * kRoomRows + r], MapAt(rx * 32 + c, ry * 24 + r));
      }
      snapshot();
    }
    run.builds = Shell.RoomLayers.builds;
    return run;
  }

  std::string scratch_;
};

TEST_P(RoomCacheTest, FramesMatchDrawingFromScratch) {
  const Playthrough plain = Play(true);
  ASSERT_TRUE(plain.loaded) << "the level or its solution is missing";
  const Playthrough cached = Play(false);
  // More than the whole cycle of both colours: 102 background shades, 170 glows.
  ASSERT_GE(plain.frames.size(), 510u);
  ASSERT_EQ(cached.frames.size(), plain.frames.size());
  for (size_t f = 0; f < plain.frames.size(); ++f) {
    ASSERT_EQ(cached.frames[f], plain.frames[f]) << "the screens differ after play frame " << f + 1;
  }
  if (GetParam().mustSee) {
    EXPECT_GT(cached.changes.*GetParam().mustSee, 0) << "the level no longer changes those cells";
  }
  if (GetParam().crossesRooms) {
    EXPECT_GT(cached.roomChanges, 0);
  }
  // The cache served the frames: built once per room and per change of what it holds.
  EXPECT_EQ(plain.builds, 0);
  EXPECT_GE(cached.builds, 1 + cached.roomChanges);
  EXPECT_LT(cached.builds, static_cast<int64_t>(cached.frames.size()) / 4);
}

// Levels that between them dig, grow walls, let floors and ladders give way, push
// stone blocks, open doors, raise enemies from coffins and cross rooms; and the busiest
// rooms of tiles.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, RoomCacheTest,
                         ::testing::Values(Level{"Tut5", "TUT5.SOL", &CellChanges::dug},
                                           Level{"Tut7", "TUT7.SOL", &CellChanges::bricked},
                                           Level{"Tut8", "TUT8.SOL", &CellChanges::closed},
                                           Level{"Tut9", "TUT9.SOL", &CellChanges::opened},
                                           Level{"Tut10", "TUT10.SOL", nullptr},
                                           Level{"Tut11", "TUT11.SOL", nullptr},
                                           Level{"LEVEL 9", "Level 9.SOL", &CellChanges::dug, true}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           std::string name = info.param.file;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

// The backdrop's tile composed over each background colour is kept for the colours in
// use: once 64 are kept, the least recently used makes way for a new one, and every tile
// drawn gives the pixels of the colour and the backdrop drawn anew.
TEST_F(ShellTest, BackdropShadesMakeWayForNewOnes) {
  Image* back = CreateBlankImage(192, 96, 2);
  for (int f = 0; f < 2; ++f) {
    for (int i = 0; i < 192 * 96; ++i) back->Frame(f)[i] = (i % 7 ? 0xC8000000u : 0xFF000000u) | (0x102030u * (f + 1) + i % 50);
    back->RebuildMask(f);
  }
  Gfx.BackImage = back;
  World.BackdropFrame = 1;
  SetBlend(kBlendAlpha);
  SetPlayView();
  std::vector<uint32_t> cached(kScreenWidth * kScreenHeight);
  for (int shade = 0; shade < 150; ++shade) {
    // A colour not drawn before, then one of the last few again.
    for (int red : {shade, std::max(shade - 3, 0)}) {
      Shell.BgRed = Shell.BgGreen = red;
      Shell.BgRedStep = Shell.BgGreenStep = 0;
      DrawBackground();
      std::memcpy(cached.data(), ScreenPixels(), cached.size() * sizeof(uint32_t));
      Shell.DrawFromScratch = true;
      DrawBackground();
      Shell.DrawFromScratch = false;
      ASSERT_EQ(std::memcmp(cached.data(), ScreenPixels(), cached.size() * sizeof(uint32_t)), 0) << "shade " << red;
    }
    ASSERT_LE(Shell.BackdropTiles.size(), 64u);
    EXPECT_TRUE(std::any_of(Shell.BackdropTiles.begin(), Shell.BackdropTiles.end(),
                            [&](const ShellState::BackdropTile& t) { return t.red == shade && t.frame == 1; }))
        << "shade " << shade << " was not kept";
  }
  for (auto& tile : Shell.BackdropTiles) delete tile.image;
  Shell.BackdropTiles.clear();
  delete back;
}

}  // namespace
