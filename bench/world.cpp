// World frames per second on a level of all 36 rooms, the character walking through them.
#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "world/placement.h"
#include "world/world.h"

namespace {

// Fills every frame with opaque white from row y0 down and leaves the rows above blank. The mask
// is rebuilt only once a frame's pixels are written, since it is made from them.
Image* Box(int w, int h, int frames, int y0) {
  Image* im = CreateBlankImage(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    for (int y = y0; y < h; ++y)
      for (int x = 0; x < w; ++x) im->frames[f][static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
    im->RebuildMask(f);
  }
  return im;
}

// The benchmark library may call a benchmark several times to settle its iteration count, so the
// flag keeps later calls from allocating the pictures again.
void Pictures() {
  static bool made = false;
  if (made) return;
  Gfx.PlayerImage = Box(48, 72, 130, 24);
  // Matches the 24 blank rows at the top of the player's frames, leaving a 48 pixel body below the
  // handle.
  SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  Gfx.ItemsImage = Box(48, 48, 64, 0);
  Gfx.XDoorImage = Box(96, 96, 32, 0);
  Gfx.BricksImage = Box(48, 24, 21, 0);
  Gfx.EnemiesImage = Box(48, 48, 30, 0);
  Gfx.DoorsImage = Box(48, 96, 30, 0);
  Gfx.HDigBlockImage = Box(24, 48, 36, 0);
  Gfx.VDigBlockImage = Box(48, 24, 18, 0);
  made = true;
}

// Every room: a floor, a brick ledge, a ladder, four pieces of gold and a tool.
void BuildLevel() {
  Pictures();
  StartNewGameHeadless({});
  for (int rx = 0; rx < 6; ++rx) {
    for (int ry = 0; ry < 6; ++ry) {
      World.RoomExists[rx][ry] = 1;
      for (int c = 0; c < 32; ++c) {
        World.WorldMap[rx * 32 + c][ry * 24 + 23] = TileSolid;
        // Columns 5 to 11, seven bricks.
        if (c > 4 && c < 12) World.WorldMap[rx * 32 + c][ry * 24 + 14] = TileBrick;
      }
      // Rows 14 to 22, so the ladder ends right above the floor in row 23.
      for (int r = 14; r < 23; ++r) {
        World.WorldMap[rx * 32 + 20][ry * 24 + r] = TileLadder;
        World.WorldMap[rx * 32 + 21][ry * 24 + r] = TileLadderRight;
      }
      // Columns 3, 10, 17 and 24.
      for (int k = 0; k < 4; ++k) LayItem(*New<bbItems>(), ItemGold, 3 + 7 * k, 12, rx, ry);
      LayItem(*New<bbItems>(), ItemPick, 25, 5, rx, ry);
    }
  }
  // These totals must follow the loops above: 36 rooms with five items each give 180, of which 144
  // are gold.
  World.RoomCount = 36;
  World.ItemCount = 36 * 5;
  World.GoldCount = 36 * 4;
  World.ExitDoor->x = 28;
  World.ExitDoor->y = 19;
  World.ExitDoor->roomx = 5;
  World.ExitDoor->roomy = 5;
  World.ExitDoor->Frame = World.GoldCount;
  World.ExitDoor->State = DoorClosed;
  World.Player->X = 48;
  // 504 / 24 is row 21, so the 48 pixel body fills rows 21 and 22 and stands on the floor.
  World.Player->Y = 504;
  World.RoomX = 0;
  World.RoomY = 2;
}

void BM_UpdateWorld(benchmark::State& state) {
  BuildLevel();
  World.Input.Code = InputRight;   // walks the row of rooms round and round
  World.Input.HeldRight = 1;
  // Taken after the input is set, so that each restore keeps the right key held.
  const WorldState start = World;
  int64_t frames = 0;
  for (auto _ : state) {
    UpdateWorld();
    // Goes back to the starting level after frames 20000, 40000 and so on, with the clock stopped
    // so the copy is not measured.
    if (++frames % 20000 == 0) {
      state.PauseTiming();
      World = start;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  // kIsRate divides the count by the elapsed time: 1,000,000 iterations in 2 seconds show as
  // 500,000.
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateWorld);

// The world update together with the character's action and its drawing.
void BM_UpdateWorldAndPlayerAction(benchmark::State& state) {
  // Builds the level anew, so nothing the other benchmark changed in it carries over.
  BuildLevel();
  World.Input.Code = InputRight;
  World.Input.HeldRight = 1;
  const WorldState start = World;
  int64_t frames = 0;
  for (auto _ : state) {
    UpdateWorld();
    UpdatePlayerAction();
    if (++frames % 20000 == 0) {
      state.PauseTiming();
      World = start;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateWorldAndPlayerAction);

}  // namespace
