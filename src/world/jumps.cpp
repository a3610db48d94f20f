// Jumps (a fixed table of steps, ledge grabs) and falls.
#include "world/player.h"
#include "world/world.h"

namespace {

// A step outside the table counts as no movement, so no index is read past its end.
int32_t TableAt(const JumpTable& table, int32_t step) {
  return step >= 0 && step < kJumpSteps ? table[static_cast<size_t>(step)] : 0;
}

bool AnyFloorProbeSet() {
  return World.ProbeFloorL != TileEmpty || World.ProbeFloorR != TileEmpty ||
         World.ProbeFloorMid != TileEmpty;
}

}  // namespace

// A wall over either upper probe refuses the jump before any state changes. JumpStep isn't reset
// here: the jump relies on the 0 that RunJumpFrame and RunFallFrame leave behind when they end.
void StartJump(int32_t code) {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  if (IsWall(w.ProbeAboveL) || IsWall(w.ProbeAboveR)) return;
  StartEffect(Gfx.JumpSound);
  w.JumpDir = JumpUp;
  p.Action = ActionJump;
  p.FrameCounter = 0;
  if (!Replaying()) {
    if (code == InputLeft) {
      p.Direction = DirLeft;
      w.JumpDir = JumpLeft;
      RecordInputStep(InputJumpLeft);
    } else if (code == InputRight) {
      p.Direction = DirRight;
      w.JumpDir = JumpRight;
      RecordInputStep(InputJumpRight);
    } else if (w.RecCode < InputJumpLeft || w.RecCode > InputDigDown) {
      // A RecCode already between InputJumpLeft and InputDigDown is left as it is.
      RecordInputStep(InputJumpUp);
    }
  } else {
    const int32_t rc = w.Input.Code;
    if (rc == InputJumpLeft) {
      p.Direction = DirLeft;
      w.JumpDir = JumpLeft;
    } else if (rc == InputJumpRight) {
      p.Direction = DirRight;
      w.JumpDir = JumpRight;
    }
  }
  p.Frame = p.Direction == DirLeft ? p.JumpFrame : p.JumpFrame + 1;
}

// Moves one table step on every second call, since FrameRate must pass 1. The probes aren't
// refreshed in here, so the grab and landing tests still see the cells from before this frame's
// move.
void RunJumpFrame() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  ++p.FrameRate;
  if (p.FrameRate > 1) {
    if (w.JumpDir == JumpLeft) {
      if (!IsWallOrBlocker(w.ProbeBL) && !IsWallOrBlocker(w.ProbeMidL)) p.X -= TableAt(w.JumpDX, w.JumpStep);
    } else if (w.JumpDir == JumpRight) {
      if (!IsWallOrBlocker(w.ProbeBR) && !IsWallOrBlocker(w.ProbeMidR)) p.X += TableAt(w.JumpDX, w.JumpStep);
    }
    // The rise has no ceiling test; the descent stops on a wall or blocker underfoot.
    if (w.JumpStep <= 9 || (!IsWallOrBlocker(w.ProbeFloorL) && !IsWallOrBlocker(w.ProbeFloorR) &&
                            !IsWallOrBlocker(w.ProbeFloorMid)))
      p.Y += TableAt(w.JumpDY, w.JumpStep);
    ++w.JumpStep;
    p.FrameRate = 0;
  }
  if (w.JumpStep >= 6) {
    bool grab = false;
    if (w.JumpDir == JumpLeft && !IsWallOrBlocker(w.ProbeAboveLeftOut) && IsWallOrBlocker(w.ProbeBL) &&
        !IsWallOrBlocker(w.ProbeMidL)) {
      p.X -= 9;
      grab = true;
    } else if (w.JumpDir == JumpRight && !IsWallOrBlocker(w.ProbeAboveRightOut) &&
               IsWallOrBlocker(w.ProbeBR) && !IsWallOrBlocker(w.ProbeMidR)) {
      p.X += 9;
      grab = true;
    }
    if (grab) {
      // 30 passes the end test below in this same frame, yet lies above 29, so the landing sound
      // is skipped. That branch would also have cleared JumpDir, hence the reset here.
      w.JumpStep = 30;
      w.JumpDir = JumpUp;
      p.Y = 24 * (p.Y / 24);
    }
  }
  RecordLiveStep(w.RecCode);
  if (w.JumpStep >= 18) {
    p.Action = ActionFall;
    if (p.Direction == DirLeft) p.Frame = 0;
    else if (p.Direction == DirRight) p.Frame = 4;
    // With nothing underfoot JumpDir keeps its side until RunFallFrame lands.
    if (w.JumpStep <= 29 && AnyFloorProbeSet()) {
      StartEffect(Gfx.HitFloorSound);
      w.JumpDir = JumpUp;
    }
    w.JumpStep = 0;
    // Back to the cell's top edge: a Y of 100 becomes 96.
    p.Y = 24 * (p.Y / 24);
    if (Replaying()) {
      const int32_t rc = w.Input.Code;
      if ((rc == InputJumpLeft || rc == InputJumpRight) && w.SolutionIndex >= 0 &&
          w.SolutionIndex < kSolutionEntries && w.SolutionData[1][w.SolutionIndex] == 37)
        ++w.SolutionTicks;
    }
  }
}

// Any non-empty cell ends the fall, not just walls and blockers as in the jump's descent. The test
// comes before the move, so the landing frame neither drops 12 pixels nor records a step.
void RunFallFrame() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  ++p.FallCounter;
  if (p.FallCounter == 25) StartEffect(Gfx.FallSound);   // once per fall
  if (AnyFloorProbeSet()) {
    StartEffect(Gfx.HitFloorSound);
    w.JumpStep = 0;
    w.JumpDir = JumpUp;
    p.Action = ActionNone;
    p.FallCounter = 0;
    p.Y = 24 * (p.Y / 24);
  } else {
    p.Y += 12;
    RecordLiveStep(InputFalling);
  }
}
