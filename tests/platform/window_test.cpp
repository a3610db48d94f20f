#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

// Each case runs in a child process that ends through EndProgram; the exit code tells the
// step that went wrong (0 none).
int WindowedRun() {
  SetColor(1, 2, 3);
  SetBlend(kBlendAlpha);
  SetViewport(1, 1, 2, 2);
  SetDrawOrigin(5, 5);
  SetWindowTitle("Sunkeep");
  if (OpenGraphicsMode(800, 600, 0, 60, 0) != 1) return 10;
  int r, g, b;
  GetDrawColor(r, g, b);
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  float ox, oy;
  GetDrawOrigin(ox, oy);
  if (r != 255 || g != 255 || b != 255 || GetBlend() != kBlendMask || GetAlpha() != 1.0f ||
      vw != 800 || vh != 600 || ox != 0 || oy != 0) {
    return 11;
  }
  SetMouseVisible(false);
  SetColor(9, 8, 7);
  DrawFilledRect(100, 100, 1, 1);
  // Presenting keeps the back buffer and holds the loop to 60 frames a second.
  const uint32_t start = Milliseconds();
  for (int i = 0; i < 7; ++i) PresentFrame(-1);
  if (GetPixel(100, 100) != 0x090807) return 12;
  if (Milliseconds() - start < 6 * 1000 / 60 - 2) return 13;
  MoveMouse(370, 350);
  if (GetMouseX() != 370 || GetMouseY() != 350) return 14;
  // Full screen and back, as the editor does.
  if (OpenGraphicsMode(800, 600, 32, 60, 0) != 1) return 15;
  if (OpenGraphicsMode(800, 600, 0, 60, 0) != 1) return 16;
  PresentFrame(-1);
  return 0;
}

TEST(Window, OpensPresentsAndEndsWithTheExitCode) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int fault = WindowedRun();
        EndProgram(fault ? fault : 7);
      },
      ::testing::ExitedWithCode(7), "");
}

// Full screen on the dummy display (1024 x 768): every window pixel shows the picture
// pixel under it (nearest neighbour), and the mouse is reported in picture pixels.
int FullScreenRun() {
  if (OpenGraphicsMode(800, 600, 32, 60, 0) != 1) return 30;
  SetFramePacing(false);
  uint32_t* back = BackBuffer();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) back[i] = (i * 2654435761u) & 0xFFFFFF;
  PresentFrame(-1);
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->w != 1024 || surface->h != 768) return 31;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & 0xFFFFFF) != GetPixel(x * 800 / 1024, y * 600 / 768)) return 32;
    }
  }
  struct { int wx, wy, px, py; } const moves[] = {{0, 0, 0, 0}, {64, 102, 50, 79}, {1023, 767, 799, 599}};
  for (const auto& m : moves) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = 1;
    e.motion.x = m.wx;
    e.motion.y = m.wy;
    SDL_PushEvent(&e);
    PollEvents();
    if (GetMouseX() != m.px || GetMouseY() != m.py) return 33;
  }
  return 0;
}

TEST(Window, FullScreenScalesThePictureAndMapsTheMouse) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int fault = FullScreenRun();
        EndProgram(fault ? fault : 5);
      },
      ::testing::ExitedWithCode(5), "");
}

TEST(Window, WithoutVideoTheCanvasStillWorks) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        int fault = 0;
        if (OpenGraphicsMode(800, 600, 0, 60, 0) != 0) fault = 20;
        if (!fault && GraphicsModeError().empty()) fault = 22;   // the reason to report
        DrawFilledRect(0, 0, 1, 1);
        if (!fault && GetPixel(0, 0) != 0xFFFFFF) fault = 21;
        PresentFrame(-1);
        PollEvents();
        EndProgram(fault ? fault : 3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
