// Input for the modal screens, given frame by frame: every frame a screen presents goes
// through Shell.FrameHook, which runs the next step of the script. A screen still running
// `spare` frames after the steps are spent fails the test with the given message.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "shell/shell_state.h"

namespace frame_script {

using Step = std::function<void()>;

struct Script {
  std::deque<Step> steps;
  int spare = 0;
  std::string failure;
};

inline Script& Current() {
  static Script script;
  return script;
}

inline void Run(std::deque<Step> steps, int spare, std::string failure) {
  Current() = Script{std::move(steps), spare, std::move(failure)};
  Shell.FrameHook = [] {
    Script& s = Current();
    if (!s.steps.empty()) {
      Step step = s.steps.front();
      s.steps.pop_front();
      step();
    } else if (--s.spare < 0) {
      throw std::runtime_error(s.failure);
    }
  };
}

inline void End() { Shell.FrameHook = nullptr; }

inline void Tap(int key) {
  InjectKey(key, true);
  InjectKey(key, false);
}

}  // namespace frame_script
