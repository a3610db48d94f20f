// World frames on a busy level: six rooms, 36 enemies of all four kinds, 30 traps of every
// kind and 200 items. The whole UpdateWorld frame is measured (traps, items, exit door,
// weapons, enemies, the character), with the real pictures. Goal: at least 200,000 frames
// a second on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "world/hazards.h"
#include "world/hazards_internal.h"
#include "world/world.h"

namespace {

constexpr int kRoomCols = 3, kRoomRows = 2;
// Floors of every room at rows 7, 15 and 23; ladders join them.
constexpr int kFloors[3] = {7, 15, 23};

void SetCell(int rx, int ry, int c, int r, int32_t code) {
  SetMap(rx * kRoomColumns + c, ry * kRoomRows + r, code);
}

void Ladder(int rx, int ry, int c, int top, int bottom) {
  for (int r = top; r <= bottom; ++r) {
    SetCell(rx, ry, c, r, TileLadder);
    SetCell(rx, ry, c + 1, r, TileLadderRight);
  }
}

void Enemy(int32_t kind, int rx, int ry, int c, int r) {
  static const int32_t kFrames[4] = {22, 24, 26, 14};
  World.EnemyIter = New<bbEnemies>();
  bbEnemies& e = *World.EnemyIter;
  e.Kind = kind;
  e.frame = kFrames[kind];
  e.OriginRoomX = e.RoomX = rx;
  e.OriginRoomY = e.RoomY = ry;
  e.CoffineX = 24 * c;
  e.CoffineY = 24 * r - 24;
  e.x = kRoomPixelsX * rx + 24 * c;
  e.y = kRoomPixelsY * ry + 24 * r;
}

Ref<bbTraps> Trap(int32_t kind, int rx, int ry, int x, int y, int height = 0) {
  World.TrapIter = New<bbTraps>();
  bbTraps& t = *World.TrapIter;
  t.Kind = kind;
  t.X = x;
  t.Y = y;
  t.Height = height;
  t.Roomx = rx;
  t.Roomy = ry;
  return World.TrapIter;
}

void Item(int32_t kind, int rx, int ry, int x, int y) {
  World.ItemIter = New<bbItems>();
  bbItems& it = *World.ItemIter;
  it.kind = kind;
  it.frame = kind * 8;
  it.X = x;
  it.Y = y;
  it.RoomX = rx;
  it.RoomY = ry;
}

void BuildBusyLevel() {
  ResetWorld();
  for (int rx = 0; rx < kRoomCols; ++rx) {
    for (int ry = 0; ry < kRoomRows; ++ry) {
      World.RoomExists[rx][ry] = 1;
      for (int c = 0; c < 32; ++c) {
        SetCell(rx, ry, c, 0, TileSolid);
        for (int f : kFloors) SetCell(rx, ry, c, f, c % 11 == 10 ? TileBrick : TileSolid);
      }
      // Short walls that turn the walkers, ladders between the floors.
      for (int r = 12; r <= 14; ++r) SetCell(rx, ry, 16, r, TileSolid);
      for (int r = 20; r <= 22; ++r) SetCell(rx, ry, 9, r, TileBrick);
      Ladder(rx, ry, 4, 7, 14);
      Ladder(rx, ry, 24, 15, 22);
    }
  }
  // The character stands shut in a cell of the first room, clear of every enemy, with the
  // room's items, blocks and doors around it.
  for (int r = 1; r <= 4; ++r) {
    SetCell(0, 0, 28, r, TileSolid);
    SetCell(0, 0, 31, r, TileSolid);
  }
  for (int c = 28; c <= 31; ++c) {
    SetCell(0, 0, c, 1, TileSolid);
    SetCell(0, 0, c, 4, TileSolid);
  }

  // 36 enemies: nine of each kind, on every floor of every room.
  int n = 0;
  for (int rx = 0; rx < kRoomCols; ++rx)
    for (int ry = 0; ry < kRoomRows; ++ry)
      for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 2; ++k, ++n) Enemy(n % 4, rx, ry, 2 + 13 * k + f * 3, kFloors[f] - 2);

  // 30 traps: a stone block, a door and a crumbling floor in every room, a growing wall in
  // four rooms, a vanishing ladder in the rest, and the last six doors of both kinds.
  for (int rx = 0; rx < kRoomCols; ++rx) {
    for (int ry = 0; ry < kRoomRows; ++ry) {
      const int room = rx * kRoomRows + ry;
      for (int c = 20; c <= 21; ++c)
        for (int r = 13; r <= 14; ++r) SetCell(rx, ry, c, r, TileSolid);
      Trap(TrapStoneBlock, rx, ry, 20, 13);
      const int32_t doorKind = TrapPushDoorLeft + room % 4;
      Trap(doorKind, rx, ry, 12, 19, 4);
      if (doorKind <= TrapPushDoorRight)
        for (int r = 19; r <= 21; ++r)
          SetCell(rx, ry, doorKind == TrapPushDoorLeft ? 13 : 12, r, TileSolid);
      for (int c = 8; c <= 11; ++c) SetCell(rx, ry, c, 7, TileBlocker);
      Trap(TrapCrumblingFloor, rx, ry, 8, 6);
      if (room < 4) {
        Trap(TrapGrowingWall, rx, ry, 26, 4, 2);
      } else {
        for (int r = 8; r <= 11; ++r) {
          SetCell(rx, ry, 18, r, TileTrapLadder);
          SetCell(rx, ry, 19, r, TileLadderRight);
        }
        Trap(TrapVanishingLadder, rx, ry, 18, 8, 4);
      }
    }
  }
  for (int i = 0; i < 6; ++i) {
    const int rx = i % kRoomCols, ry = i / kRoomCols;
    const int32_t kind = i % 2 == 0 ? TrapSwingDoorLeft : TrapSwingDoorRight;
    Trap(kind, rx, ry, 6 + i, 3, 4);
  }

  // 200 items along the floors, most of the kinds in every room.
  int items = 0;
  for (int rx = 0; rx < kRoomCols && items < 200; ++rx)
    for (int ry = 0; ry < kRoomRows && items < 200; ++ry)
      for (int f = 0; f < 3 && items < 200; ++f)
        for (int c = 1; c < 31 && items < 200; c += 2, ++items)
          Item(items % 7, rx, ry, c, kFloors[f] - 1);

  bbPlayers& p = *World.Player;
  p.XS = 3;
  p.YS = 3;
  p.Lives = 3;
  p.Direction = 1;
  p.LastDirection = 1;
  p.X = 29 * 24;
  p.Y = 2 * 24;
  World.RoomX = 0;
  World.RoomY = 0;
  World.GameMode = 2;   // walkers climb too
  World.ExitDoor->State = DoorClosed;
  World.ExitDoor->Frame = 200;
}

bool MediaReady() {
  static const bool ready = [] {
    RegisterAllEmbeddedFiles();
    return LoadAllMedia(1);
  }();
  return ready;
}

void BM_WorldBusy(benchmark::State& state) {
  if (!MediaReady()) {
    state.SkipWithError("the embedded pictures could not be loaded");
    return;
  }
  BuildBusyLevel();
  // The level as built, to start over from now and then: enemies die of their turns, and
  // a roller stuck for good would leave the frames lighter than the level is.
  auto start = std::make_unique<WorldState>(World);
  int64_t frames = 0;
  for (auto _ : state) {
    UpdateWorld();
    if (++frames % 20000 == 0) {
      state.PauseTiming();
      World = *start;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["enemies"] = World.EnemiesList.Count();
  state.counters["traps"] = World.TrapsList.Count();
  state.counters["items"] = World.ItemsList.Count();
}
BENCHMARK(BM_WorldBusy)->MinTime(2.0);

// The share of the traps, weapons and enemies in that frame: the same level, without the
// items, the exit door and the character.
void BM_HazardsBusy(benchmark::State& state) {
  if (!MediaReady()) {
    state.SkipWithError("the embedded pictures could not be loaded");
    return;
  }
  BuildBusyLevel();
  auto start = std::make_unique<WorldState>(World);
  int64_t frames = 0;
  for (auto _ : state) {
    UpdateTraps();
    UpdateWeapons();
    UpdateEnemies();
    if (++frames % 20000 == 0) {
      state.PauseTiming();
      World = *start;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HazardsBusy)->MinTime(2.0);

}  // namespace
