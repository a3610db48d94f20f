// Drawing a screenful of 24 x 24 tiles against the floor it is judged by: one plain copy of
// a whole 800 x 600 frame. The screenful should stay within three times the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

// A tile like the room tiles: opaque, with a transparent notch and a few see-through holes.
Image* MakeTile() {
  Image* tile = CreateBlankImage(24, 24, 1);
  uint32_t* px = tile->Frame(0);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool hole = (x < 4 && y < 4) || ((x * 7 + y * 3) % 29 == 0);
      px[y * 24 + x] = hole ? 0 : 0xFF000000u | static_cast<uint32_t>((x * 10) << 16 | y * 10);
    }
  }
  tile->RebuildMask(0);
  return tile;
}

void DrawScreenful(benchmark::State& state, int blend, float alpha, bool tinted) {
  Image* tile = MakeTile();
  ResetDrawState();
  SetBlend(blend);
  SetAlpha(alpha);
  if (tinted) SetColor(200, 180, 160);
  SetDrawOrigin(16, 0);
  for (auto _ : state) {
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 32; ++col) DrawImageFrame(tile, col * 24.0f, row * 24.0f, 0);
    }
    benchmark::DoNotOptimize(ScreenPixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 32 * 25 * 24 * 24 * 4);
  ResetDrawState();
  delete tile;
}

// The judged case: mask blend, untinted.
void BM_ScreenfulOfTiles(benchmark::State& state) { DrawScreenful(state, kBlendMask, 1, false); }
// How play draws: the game switches to alpha blending at start-up and keeps alpha 1.
void BM_ScreenfulOfTilesAlphaBlend(benchmark::State& state) {
  DrawScreenful(state, kBlendAlpha, 1, false);
}
// Slower paths, for reference: a tint, and a half-transparent layer.
void BM_ScreenfulOfTilesTinted(benchmark::State& state) {
  DrawScreenful(state, kBlendMask, 1, true);
}
void BM_ScreenfulOfTilesHalfAlpha(benchmark::State& state) {
  DrawScreenful(state, kBlendAlpha, 0.5f, false);
}

void BM_FullFrameCopy(benchmark::State& state) {
  std::vector<uint32_t> source(kScreenWidth * kScreenHeight, 0x123456);
  for (auto _ : state) {
    std::memcpy(BackBuffer(), source.data(), source.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(ScreenPixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenWidth * kScreenHeight * 4);
}

// The world's contact test, mostly far apart (rejected by the boxes) and sometimes touching.
void Overlap(benchmark::State& state, float dx) {
  Image* body = CreateBlankImage(48, 72, 1);
  Image* enemy = CreateBlankImage(48, 48, 1);
  for (int y = 24; y < 72; ++y) {
    for (int x = 8; x < 40; ++x) body->Frame(0)[y * 48 + x] = 0xFFFFFFFF;
  }
  for (int y = 4; y < 48; ++y) {
    for (int x = 4; x < 44; ++x) enemy->Frame(0)[y * 48 + x] = 0xFFFFFFFF;
  }
  body->RebuildMask(0);
  enemy->RebuildMask(0);
  SetImageHandlePoint(body, 0, 24);
  int hits = 0;
  for (auto _ : state) {
    hits += ImagesOverlap(body, 100, 100, 0, enemy, 100 + dx, 100, 0);
    benchmark::DoNotOptimize(hits);
  }
  delete body;
  delete enemy;
}

void BM_ImagesOverlapRejected(benchmark::State& state) { Overlap(state, 300); }
void BM_ImagesOverlapTouching(benchmark::State& state) { Overlap(state, 35); }

}  // namespace

BENCHMARK(BM_ImagesOverlapRejected);
BENCHMARK(BM_ImagesOverlapTouching);
BENCHMARK(BM_FullFrameCopy);
BENCHMARK(BM_ScreenfulOfTiles);
BENCHMARK(BM_ScreenfulOfTilesAlphaBlend);
BENCHMARK(BM_ScreenfulOfTilesTinted);
BENCHMARK(BM_ScreenfulOfTilesHalfAlpha);
