// What the world's tests build in code, shared: solid pictures with an exact opaque box,
// stepping a rule until a predicate holds, and a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "platform/platform.h"

namespace world_kit {

// A picture whose every frame is opaque white inside one box (x0, y0)-(x1, y1), exclusive,
// and see-through elsewhere, with its handle point at (0, handleY).
inline Image* BoxImage(int w, int h, int frames, int x0, int y0, int x1, int y1, int handleY = 0) {
  Image* im = CreateBlankImage(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) im->frames[f][static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
    im->RebuildMask(f);
  }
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

}  // namespace world_kit
