// World frames on a busy level: 36 enemies of all four kinds, 30 traps of every kind and
// 200 items. The whole UpdateWorld frame is measured (traps, items, exit door, weapons,
// enemies, the character), with the real pictures. Goal: at least 200,000 frames a second
// on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "world/hazards.h"
#include "world/hazards_internal.h"
#include "world/placement.h"
#include "world/world.h"

namespace {

// Floors of every room at rows 7, 15 and 23; ladders join them.
constexpr int kFloors[3] = {7, 15, 23};
constexpr int kEnemies = 36, kTraps = 30, kItems = 200, kGold = 16;

void SetCell(int rx, int ry, int c, int r, int32_t code) {
  SetMap(rx * kRoomColumns + c, ry * kRoomRows + r, code);
}

void Ladder(int rx, int ry, int c, int top, int bottom, int32_t left = TileLadder) {
  for (int r = top; r <= bottom; ++r) {
    SetCell(rx, ry, c, r, left);
    SetCell(rx, ry, c + 1, r, TileLadderRight);
  }
}

void Enemy(int32_t kind, int rx, int ry, int c, int r) {
  World.EnemyIter = New<bbEnemies>();
  bbEnemies& e = *World.EnemyIter;
  LayEnemy(e, kind, c, r, rx, ry);
  e.RoomX = rx;
  e.RoomY = ry;
  PutEnemyInPlay(e);
}

void Trap(int32_t kind, int rx, int ry, int x, int y, int height = 0) {
  World.TrapIter = New<bbTraps>();
  bbTraps& t = *World.TrapIter;
  t.Kind = kind;
  t.X = x;
  t.Y = y;
  t.Height = height;
  t.Roomx = rx;
  t.Roomy = ry;
}

// Each kind of trap has its own place in a room, so a room can hold one of every kind.
void PlaceTrap(int32_t kind, int rx, int ry) {
  switch (kind) {
    case TrapGrowingWall: Trap(kind, rx, ry, 26, 4, 2); break;   // grows over rows 2..5
    case TrapCrumblingFloor:
      for (int c = 8; c <= 11; ++c) SetCell(rx, ry, c, 7, TileBlocker);
      Trap(kind, rx, ry, 8, 6);
      break;
    case TrapStoneBlock:
      for (int c = 20; c <= 21; ++c)
        for (int r = 13; r <= 14; ++r) SetCell(rx, ry, c, r, TileSolid);
      Trap(kind, rx, ry, 20, 13);
      break;
    case TrapVanishingLadder:
      Ladder(rx, ry, 18, 8, 11, TileTrapLadder);
      Trap(kind, rx, ry, 18, 8, 4);
      break;
    case TrapPushDoorLeft:
      for (int r = 19; r <= 21; ++r) SetCell(rx, ry, 13, r, TileSolid);
      Trap(kind, rx, ry, 12, 19, 4);
      break;
    case TrapPushDoorRight:
      for (int r = 19; r <= 21; ++r) SetCell(rx, ry, 3, r, TileSolid);
      Trap(kind, rx, ry, 3, 19, 4);
      break;
    case TrapSwingDoorLeft: Trap(kind, rx, ry, 6, 3, 4); break;
    default: Trap(kind, rx, ry, 14, 3, 4); break;
  }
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

// A level of cols x rows rooms holding 36 enemies (nine of each kind), 30 traps (every
// kind) and 200 items (16 of them gold), spread evenly over the rooms.
void BuildBusyLevel(int cols, int rows) {
  ResetWorld();
  const int rooms = cols * rows;
  auto roomOf = [&](int i, int& rx, int& ry) {
    rx = (i % rooms) % cols;
    ry = (i % rooms) / cols;
  };
  for (int rx = 0; rx < cols; ++rx) {
    for (int ry = 0; ry < rows; ++ry) {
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
  // The character stands shut in a cell of the first room, clear of every enemy.
  for (int r = 1; r <= 4; ++r) {
    SetCell(0, 0, 28, r, TileSolid);
    SetCell(0, 0, 31, r, TileSolid);
  }
  for (int c = 28; c <= 31; ++c) {
    SetCell(0, 0, c, 1, TileSolid);
    SetCell(0, 0, c, 4, TileSolid);
  }

  for (int i = 0; i < kEnemies; ++i) {
    int rx, ry;
    roomOf(i, rx, ry);
    const int slot = i / rooms, room = i % rooms;
    const int floor = (slot + room) % 3;
    Enemy(i % 4, rx, ry, 3 + 12 * (slot / 3 % 2) + 2 * (room % 3), kFloors[floor] - 2);
  }
  // The kinds go round so that no room gets one kind twice.
  for (int i = 0; i < kTraps; ++i) {
    int rx, ry;
    roomOf(i, rx, ry);
    PlaceTrap((i + i / rooms) % 8, rx, ry);
  }
  for (int i = 0; i < kItems; ++i) {
    int rx, ry;
    roomOf(i, rx, ry);
    const int slot = i / rooms;
    const int32_t kind = i < kGold ? ItemGold : i % 6;
    Item(kind, rx, ry, 1 + 2 * (slot / 3 % 15), kFloors[slot % 3] - 1);
  }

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
  World.ExitDoor->Frame = kGold;
}

bool MediaReady() {
  static const bool ready = [] {
    RegisterAllEmbeddedFiles();
    return LoadAllMedia(1);
  }();
  return ready;
}

// Frames of the whole world update, started over from the level as built now and then:
// enemies die of their turns, and a roller stuck for good would leave the frames lighter
// than the level is.
template <class Frame>
void RunFrames(benchmark::State& state, int cols, int rows, Frame frame) {
  if (!MediaReady()) {
    state.SkipWithError("the embedded pictures could not be loaded");
    return;
  }
  BuildBusyLevel(cols, rows);
  auto start = std::make_unique<WorldState>(World);
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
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

void HazardsFrame() {
  UpdateTraps();
  UpdateWeapons();
  UpdateEnemies();
}

// The largest level, six by six rooms: the goal.
void BM_WorldBusy(benchmark::State& state) { RunFrames(state, 6, 6, UpdateWorld); }
BENCHMARK(BM_WorldBusy)->MinTime(2.0);

// The same objects crowded into six rooms, the room shown holding a sixth of them.
void BM_WorldCrowded(benchmark::State& state) { RunFrames(state, 3, 2, UpdateWorld); }
BENCHMARK(BM_WorldCrowded)->MinTime(2.0);

// The share of the traps, weapons and enemies in those frames (no items, exit door or
// character).
void BM_HazardsBusy(benchmark::State& state) { RunFrames(state, 6, 6, HazardsFrame); }
BENCHMARK(BM_HazardsBusy)->MinTime(2.0);
void BM_HazardsCrowded(benchmark::State& state) { RunFrames(state, 3, 2, HazardsFrame); }
BENCHMARK(BM_HazardsCrowded)->MinTime(2.0);

}  // namespace
