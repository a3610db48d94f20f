// What the tests build in code, shared: pictures of known pixels, stepping until a
// predicate holds, and a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "platform/platform.h"

namespace test_kit {

// A picture of `frames` frames of w x h whose pixel (x, y) of frame f is pixel(f, x, y)
// (0xAARRGGBB; alpha 0 is see-through), its masks made from them.
template <class Pixel>
Image* PaintedImage(int w, int h, int frames, Pixel pixel) {
  Image* im = CreateBlankImage(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    uint32_t* px = im->Frame(f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = pixel(f, x, y);
    im->RebuildMask(f);
  }
  return im;
}

// A picture whose every frame is opaque white inside one box (x0, y0)-(x1, y1), exclusive,
// and see-through elsewhere, with its handle point at (0, handleY).
inline Image* BoxImage(int w, int h, int frames, int x0, int y0, int x1, int y1, int handleY = 0) {
  Image* im = PaintedImage(w, h, frames, [&](int, int x, int y) {
    return x >= x0 && x < x1 && y >= y0 && y < y1 ? 0xFFFFFFFFu : 0u;
  });
  if (handleY != 0) SetImageHandlePoint(im, 0, handleY);
  return im;
}

// A picture opaque all over.
inline Image* SolidImage(int w, int h, int frames, int handleY = 0) {
  return BoxImage(w, h, frames, 0, 0, w, h, handleY);
}

// Runs `step` until `done` holds after it: the steps run, or -1 when it never held within
// `limit` steps.
inline int StepUntil(const std::function<void()>& step, const std::function<bool()>& done, int limit) {
  for (int i = 1; i <= limit; ++i) {
    step();
    if (done()) return i;
  }
  return -1;
}

// A scratch folder of its own per test and process, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    static int n = 0;
    path = std::filesystem::temp_directory_path() /
           ("sunkeep-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

}  // namespace test_kit
