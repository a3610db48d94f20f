// One full play frame drawn (background, decorations, tiles with coffins and carried
// cells, exit door, items, traps, weapons, enemies, status bar, mini-map, the strips)
// over a busy room, against the floor it is judged by: one plain copy of an 800 x 600
// frame. The frame should stay within six times the copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/embedded_assets.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// Every cell of room (1, 1) filled, with a crowd of every kind of object in it.
void BuildBusyRoom() {
  ResetWorld();
  World.RoomX = World.RoomY = 1;
  World.TileSet = 2;
  World.BackdropFrame = 5;
  for (int rx = 0; rx < 6; ++rx)
    for (int ry = 0; ry < 6; ++ry) World.RoomExists[rx][ry] = (rx + ry) % 2;
  World.RoomExists[1][1] = 1;
  const int codes[] = {TileSolid, TileBrick, TileLadder, TileLadderRight, TileTrapLadder, TileEmpty};
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 24; ++r) SetMap(32 + c, 24 + r, codes[(c * 7 + r * 3) % 6]);
  for (int i = 0; i < 8; ++i) {
    auto s = New<bbstatuses>();
    s->x = 2 + 4 * i; s->y = 2; s->frame = i % 2; s->roomx = 1; s->roomy = 1;
  }
  for (int i = 0; i < 40; ++i) {
    auto item = New<bbItems>();
    item->X = i % 30; item->Y = 4 + (i / 10) * 3; item->kind = i % 7; item->frame = (i % 7) * 8;
    item->RoomX = 1; item->RoomY = 1;
  }
  for (int i = 0; i < 16; ++i) {
    auto t = New<bbTraps>();
    t->Kind = i % 8; t->X = 2 * i; t->Y = 16; t->Frame = i % 24; t->Height = 3;
    t->Roomx = 1; t->Roomy = 1; t->Block2 = TileLadder; t->Block4 = TileTrapLadder;
  }
  for (int i = 0; i < 8; ++i) {
    auto w = New<bbWeapons>();
    w->x = 768 + 90 * i; w->y = 576 + 300; w->Frame = 40 + i % 8; w->State = 1;
    w->roomx = 1; w->roomy = 1;
  }
  for (int i = 0; i < 12; ++i) {
    auto e = New<bbEnemies>();
    e->Kind = i % 4; e->x = 768 + 60 * i; e->y = 576 + 200 + 10 * i; e->frame = 22; e->Visible = 1;
    e->RoomX = e->OriginRoomX = 1; e->RoomY = e->OriginRoomY = 1;
    e->CoffineX = 60 * i; e->CoffineY = 400; e->State = i % 4 == 2 ? 21 : 0;
    e->Block1 = e->Block3 = TileLadder; e->Block2 = e->Block4 = TileTrapLadder;
  }
  bbExitDoors& door = *World.ExitDoor;
  door.State = DoorClosed; door.x = 20; door.y = 10; door.Frame = 5; door.roomx = door.roomy = 1;
  World.Player->Score = 123450;
}

void SetUpGame() {
  static bool ready = false;
  if (ready) return;
  RegisterAllEmbeddedFiles();
  LoadAllMedia(LangEnglish);
  MeasureFontWidths();
  ready = true;
}

void DrawFullPlayFrame() {
  MaskScreenBorders();
  DrawRoom();
  DrawStatusBar();
  SetBlend(kBlendAlpha);
  DrawMiniMap();
  MaskScreenBorders();
}

// The median time of one plain copy of an 800 x 600 frame, in nanoseconds.
double FrameCopyNanoseconds() {
  std::vector<uint32_t> from(kScreenWidth * kScreenHeight, 0x123456), to(from.size());
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + 50, times.end());
  return times[50];
}

void BM_PlayFrameDrawn(benchmark::State& state) {
  SetUpGame();
  BuildBusyRoom();
  ResetDrawState();
  SetBlend(kBlendAlpha);
  SetPlayView();
  for (int i = 0; i < 120; ++i) DrawFullPlayFrame();   // every shade of the background once
  double copy = FrameCopyNanoseconds();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawFullPlayFrame();
    benchmark::DoNotOptimize(BackBuffer());
    benchmark::ClobberMemory();
  }
  double frame = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                 static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  // The goal: a drawn frame costs at most six frame copies.
  state.counters["copies"] = frame / copy;
}
BENCHMARK(BM_PlayFrameDrawn);

void BM_FrameCopy(benchmark::State& state) {
  std::vector<uint32_t> from(kScreenWidth * kScreenHeight, 0x123456), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy);

}  // namespace
