// The frame's input: all the rules read of the player's hands. The shell fills it once a
// frame from the keys or the pad (shell/play_input.h); the tools and tests fill it from a
// solution or a script. No rule reads a device.
#pragma once

#include <cstdint>

struct PlayInput {
  // 1 while the level plays its solution: Code is the replayed entry's and nothing is
  // recorded; 0 for live play.
  int32_t Replay = 0;
  // The frame's input code: live, the arrows' or the pad's (InputIdle..InputUp and the
  // sums of the arrows held together); in a replay, any code of the solution.
  int32_t Code = 0;
  // Presses of the action key (or the pad's button) since the last frame; 0 in a replay.
  int32_t ActionPresses = 0;
  // The arrow keys held. They count in a replay too, beside the replayed code: at a room
  // edge, on a door and in the walk animation.
  int32_t HeldLeft = 0, HeldRight = 0, HeldUp = 0, HeldDown = 0;
};

// The live input code of the arrows held: Left + 2 Right + 3 Down + 4 Up. Held together
// they add up, so left and right act as down, left and down as up, and every sum above 4
// means no direction.
inline int32_t ArrowsCode(int32_t left, int32_t right, int32_t down, int32_t up) {
  return left + 2 * right + 3 * down + 4 * up;
}
