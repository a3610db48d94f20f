// One full play frame drawn (background, decorations, tiles with coffins, exit door,
// items, traps, weapons, enemies, the character, status bar, mini-map, the strips) over
// the busiest room of the shipped levels, against the floor it is judged by: one plain
// copy of an 800 x 600 frame. The goal is at most three copies. The same frame with
// every layer drawn anew (no cached room layers, no cached backdrop shades) is measured
// beside it.
//
// The busiest room is chosen afresh from the level files the build lays out, so it
// follows the levels as they change: of every room of "LEVEL 1" to "LEVEL 70" and then
// "Tut1" to "Tut11", the one in which the play frame draws the most pictures (tile
// pictures, decorations, items, traps, coffins and enemies, the exit door); the first
// in that order wins a tie. Its enemies are drawn at their coffins.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/embedded_assets.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

namespace {

const std::string kLevels = std::string(SUNKEEP_GAME_DIR) + "/Levels/";

std::vector<std::string> ShippedLevelNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 70; ++i) names.push_back("LEVEL " + std::to_string(i));
  for (int i = 1; i <= 11; ++i) names.push_back("Tut" + std::to_string(i));
  return names;
}

// The pictures the play frame draws in room (rx, ry) of the level in memory.
int PicturesDrawn(int rx, int ry) {
  int n = 0;
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 24; ++r) {
      int code = MapAt(rx * 32 + c, ry * 24 + r);
      if (code >= TileSolid && code <= TileTrapLadder) ++n;
    }
  for (auto s : World.StatusesList.Items()) n += s->roomx == rx && s->roomy == ry;
  for (auto i : World.ItemsList.Items()) n += i->RoomX == rx && i->RoomY == ry;
  for (auto t : World.TrapsList.Items()) n += t->Roomx == rx && t->Roomy == ry;
  for (auto e : World.EnemiesList.Items()) {
    if (e->OriginRoomX != rx || e->OriginRoomY != ry) continue;
    n += (e->Kind == EnemyWalker || e->Kind == EnemyChaser) ? 2 : 1;   // coffin and enemy
  }
  n += World.ExitDoor->roomx == rx && World.ExitDoor->roomy == ry;
  return n;
}

struct BusyRoom {
  std::string level;
  int rx = 0, ry = 0, pictures = -1;
};

BusyRoom FindBusiestRoom() {
  BusyRoom best;
  for (const std::string& name : ShippedLevelNames()) {
    ResetWorld();
    if (!LoadLevelFile(kLevels + name)) continue;
    for (int ry = 0; ry < 6; ++ry)
      for (int rx = 0; rx < 6; ++rx) {
        if (!World.RoomExists[rx][ry]) continue;
        int n = PicturesDrawn(rx, ry);
        if (n > best.pictures) best = {name, rx, ry, n};
      }
  }
  return best;
}

// Loads the busiest room and shows it as play would: enemies at their coffins.
bool LoadBusyRoom(const BusyRoom& room) {
  ResetWorld();
  if (room.pictures < 0 || !LoadLevelFile(kLevels + room.level)) return false;
  World.RoomX = room.rx;
  World.RoomY = room.ry;
  World.Player->RoomX = room.rx;
  World.Player->RoomY = room.ry;
  for (auto e : World.EnemiesList.Items()) {
    e->RoomX = e->OriginRoomX;
    e->RoomY = e->OriginRoomY;
    e->Visible = 1;
  }
  World.Player->Score = 123450;
  return true;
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
  DrawUntinted(Gfx.PlayerImage, static_cast<float>(World.Player->X), static_cast<float>(World.Player->Y),
               World.Player->Frame);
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

// The frame drawn with the room cache (the game), or with every layer drawn anew.
void PlayFrame(benchmark::State& state, bool fromScratch) {
  SetUpGame();
  static const BusyRoom room = FindBusiestRoom();
  if (!LoadBusyRoom(room)) {
    state.SkipWithError("no shipped level could be loaded");
    return;
  }
  state.SetLabel(room.level + " room " + std::to_string(room.rx) + "," + std::to_string(room.ry) + ": " +
                 std::to_string(room.pictures) + " pictures");
  Shell.DrawFromScratch = fromScratch;
  Shell.RoomLayers.valid = false;
  ResetDrawState();
  SetBlend(kBlendAlpha);
  SetPlayView();
  // Settles into play: every background shade and decoration glow drawn once.
  for (int i = 0; i < 510; ++i) DrawFullPlayFrame();
  double copy = FrameCopyNanoseconds();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawFullPlayFrame();
    benchmark::DoNotOptimize(ScreenPixels());
    benchmark::ClobberMemory();
  }
  double frame = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                 static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["copies"] = frame / copy;
}

void BM_PlayFrameDrawn(benchmark::State& state) { PlayFrame(state, false); }
BENCHMARK(BM_PlayFrameDrawn);

void BM_PlayFrameDrawnFromScratch(benchmark::State& state) { PlayFrame(state, true); }
BENCHMARK(BM_PlayFrameDrawnFromScratch);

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
