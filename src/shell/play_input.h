// The frame's input record filled from the devices: the arrow keys, the action key (space)
// or the gamepad, or during a replay the solution's code beside the arrows held. Inline so
// that the rule tests fill the record from injected keys exactly as the game does.
#pragma once

#include "platform/platform.h"
#include "world/state.h"
#include "world/world.h"

// The arrows held now. Reading them takes nothing away, so the pause loop refreshes them
// every frame without eating a press. With the gamepad on, its direction holds them too:
// the room edges and the doors read the arrows held, and without it a pad player could
// neither leave a room nor push a door open.
inline void ReadHeldArrows(PlayInput& in) {
  in.HeldLeft = KeyIsDown(vk::Left);
  in.HeldRight = KeyIsDown(vk::Right);
  in.HeldUp = KeyIsDown(vk::Up);
  in.HeldDown = KeyIsDown(vk::Down);
  if (World.JoystickEnabled == 1) {
    const int jx = JoyXDir(0), jy = JoyYDir(0);
    in.HeldLeft |= jx < 0;
    in.HeldRight |= jx > 0;
    in.HeldUp |= jy < 0;
    in.HeldDown |= jy > 0;
  }
}

// The whole record for the play frame about to run. Live, the pad (when enabled: the
// vertical direction wins, its button is the action) or the keyboard (the arrows' code is
// Left + 2 Right + 3 Down + 4 Up, space is the action); the presses are taken only then.
inline PlayInput ReadPlayInput() {
  PlayInput in;
  if (World.SolutionPlaying == 1) {
    in = ReplayInput();
  } else if (World.JoystickEnabled == 1) {
    const int jx = JoyXDir(0), jy = JoyYDir(0);
    if (jx < 0) in.Code = InputLeft;
    if (jx > 0) in.Code = InputRight;
    if (jy > 0) in.Code = InputDown;
    if (jy < 0) in.Code = InputUp;
    in.ActionPresses = JoyHit(1, 0);
  } else {
    in.Code = ArrowsCode(KeyIsDown(vk::Left), KeyIsDown(vk::Right), KeyIsDown(vk::Down),
                         KeyIsDown(vk::Up));
    in.ActionPresses = KeyPressCount(vk::Space);
  }
  ReadHeldArrows(in);
  return in;
}
