// Shared set-up of the shell tests: a fresh world and shell, a cleared canvas, small
// pictures made in code whose every frame is one known colour, a scratch folder, and
// frame-by-frame input scripts for the modal screens.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/frame_script.h"
#include "common/test_kit.h"
#include "platform/platform.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

// The colour a test picture gives frame f: red = tag, green = f, blue = 77.
inline uint32_t FrameColour(int tag, int frame) {
  return (static_cast<uint32_t>(tag) << 16) | (static_cast<uint32_t>(frame) << 8) | 77u;
}

// A picture of `frames` frames of w x h, each wholly opaque in FrameColour(tag, f).
inline Image* SolidImage(int tag, int w, int h, int frames) {
  return test_kit::PaintedImage(w, h, frames,
                                [tag](int f, int, int) { return 0xFF000000u | FrameColour(tag, f); });
}

// A picture whose frames are wholly transparent.
inline Image* ClearImage(int w, int h, int frames) { return CreateBlankImage(w, h, frames); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetShell();
    Gfx = Media{};
    ResetDrawState();
    Cls();
    frame_script::Current() = {};
  }
  void TearDown() override {
    frame_script::End();
    if (!oldDir_.empty()) {
      ASSERT_EQ(chdir(oldDir_.c_str()), 0);
      scratch_.reset();
    }
  }

  // Works in a new empty folder until the test ends.
  std::string EnterTempDir() {
    scratch_.emplace();
    oldDir_ = std::filesystem::current_path().string();
    EXPECT_EQ(chdir(scratch_->path.c_str()), 0);
    return scratch_->path.string();
  }

  // Input given to a modal screen: step i runs after the i-th frame it presents. A screen
  // still running once the script is spent for `spare` frames fails the test.
  using Step = frame_script::Step;
  void RunScript(std::deque<Step> steps, int spare = 5) {
    frame_script::Run(std::move(steps), spare, "the screen did not end when its input ran out");
  }

  static void Tap(int key) { frame_script::Tap(key); }
  static void Click(int x, int y) {
    InjectMouseMove(x, y);
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
  }

  std::optional<test_kit::TempDir> scratch_;
  std::string oldDir_;
};
