// The character's control: room changes at the edges, the probe cells, the frame's input,
// walking and climbing, and the action key.
#include "world/hazards.h"
#include "world/player.h"
#include "world/world.h"

namespace {

// The cell under a point of the body box, in pixels relative to the box's corner.
inline int32_t CellAt(int32_t dx, int32_t dy) {
  const bbPlayers& p = *World.Player;
  // Division truncates toward zero: a point at -1 still falls in the room's column 0, not in the
  // neighbouring room.
  return MapAt(World.RoomX * kRoomColumns + (p.X + dx) / kCell,
               World.RoomY * kRoomRows + (p.Y + dy) / kCell);
}

void Stand() {
  bbPlayers& p = *World.Player;
  p.Action = ActionNone;
  p.Direction = p.LastDirection;
  // Twelve frames per held state, four per direction: State 2 facing right gives (2 * 3 + 1) * 4 =
  // 28.
  p.Frame = (p.State * 3 + p.LastDirection) * 4;
}

void StartFallIfUnsupported() {
  const WorldState& w = World;
  bbPlayers& p = *World.Player;
  // The probes date from the start of the frame, before any step, while p.X is already the new
  // position.
  if (w.ProbeFloorL == TileEmpty && w.ProbeFloorMid == TileEmpty && w.ProbeFloorR == TileEmpty &&
      w.ProbeHeadL == TileEmpty && w.ProbeHeadR == TileEmpty && p.Action == ActionNone &&
      p.X >= 4 && p.X <= 766)
    p.Action = ActionFall;
}

void WalkSideways(bool left) {
  const WorldState& w = World;
  bbPlayers& p = *World.Player;
  // Recorded before the wall tests, so a frame spent pushing against a wall counts in the
  // recording too.
  RecordLiveStep(left ? InputLeft : InputRight);
  if (IsWall(w.ProbeFloorL) && IsWall(w.ProbeFloorR)) UpdatePassedTraps();
  // Walking off a ladder into open space ends the climb. This must come before the fall test,
  // which acts only on ActionNone.
  if (w.ProbeTL == TileEmpty && w.ProbeTR == TileEmpty && w.ProbeBL == TileEmpty &&
      w.ProbeBR == TileEmpty)
    p.Action = ActionNone;
  if (left) {
    // Top, middle and foot on the leading side must all be free; one blocked probe refuses the
    // whole step.
    if (!IsWallOrBlocker(w.ProbeTL) && !IsWallOrBlocker(w.ProbeMidL) && !IsWallOrBlocker(w.ProbeBL)) {
      World.PushOffset = -12;
      p.X -= p.XS;
      p.Direction = DirLeft;
      p.LastDirection = DirLeft;
      ++p.FrameRate;
      p.Frame = p.State * 12;
    }
  } else {
    if (!IsWallOrBlocker(w.ProbeTR) && !IsWallOrBlocker(w.ProbeMidR) && !IsWallOrBlocker(w.ProbeBR)) {
      World.PushOffset = 12;
      p.X += p.XS;
      p.Direction = DirRight;
      p.LastDirection = DirRight;
      ++p.FrameRate;
      p.Frame = (p.State * 3 + 1) * 4;
    }
  }
  // The fall test runs whether or not the step was taken.
  StartFallIfUnsupported();
}

void ClimbDown() {
  const WorldState& w = World;
  bbPlayers& p = *World.Player;
  RecordLiveStep(InputDown);
  if (IsWall(w.ProbeBelowMid)) {
    // Snaps up to the start of the row, so Y 50 becomes 48 and the feet rest on the floor.
    p.Y = 24 * (p.Y / 24);
    Stand();
    return;
  }
  // There is no return after this fall: the tests below can still replace it with standing or
  // climbing.
  if (w.ProbeTL == TileEmpty && w.ProbeBL == TileEmpty && w.ProbeMidL == TileEmpty &&
      w.ProbeBR == TileEmpty && w.ProbeTR == TileEmpty && w.ProbeFloorL == TileEmpty &&
      w.ProbeFloorR == TileEmpty && w.ProbeFloorMid == TileEmpty) {
    p.Action = ActionFall;
    p.Direction = p.LastDirection;
    p.Frame = (p.State * 3 + p.LastDirection) * 4;
  }
  if (w.ProbeBelowMid == TileBlocker) {
    Stand();
    return;
  }
  if (IsAnyLadder(w.ProbeHeadMid) || IsAnyLadder(w.ProbeBelowMid) || IsLadder(w.ProbeTL) ||
      IsLadder(w.ProbeBL) || IsLadder(w.ProbeMidL)) {
    // Aligned only when the climb begins. From X 50 the column is 2: a ladder under the left edge
    // gives 48, otherwise 72.
    if (p.Action != ActionClimb) {
      int32_t c = p.X / 24;
      p.X = IsAnyLadder(w.ProbeBelowL) ? 24 * c : 24 * c + 24;
    }
    p.Action = ActionClimb;
    p.Direction = DirLadder;
    p.Frame = (p.State * 3 + 2) * 4;
    ++p.FrameRate;
    p.Y += p.YS;
  }
}

void ClimbUp() {
  const WorldState& w = World;
  bbPlayers& p = *World.Player;
  RecordLiveStep(InputUp);
  if (IsWall(w.ProbeAboveMid)) {
    Stand();
    // Adding 3 before dividing lets a body up to 3 pixels short of the next row snap down to it: Y
    // 45 becomes 48, Y 44 becomes 24.
    p.Y = 24 * ((p.Y + 3) / 24);
  } else {
    const bool climbing = p.Action == ActionClimb;
    const int32_t c = p.X / 24;
    bool climb = true;
    // The branches differ in where the ladder was found, and so in which column X is aligned to; a
    // climb under way keeps its X.
    if (IsLadder(w.ProbeAboveMid) || IsLadder(w.ProbeFeetMid) || IsLadder(w.ProbeTL)) {
      if (!climbing) p.X = IsLadder(w.ProbeBL) ? 24 * c : 24 * c + 24;
    } else if (IsLadder(w.ProbeBL)) {
      if (!climbing) p.X = 24 * c;
    } else if (IsLadder(w.ProbeMidL)) {
      if (!climbing) p.X = 24 * c + 24;
    } else {
      climb = false;
    }
    if (climb) {
      p.Y -= p.YS;
      ++p.FrameRate;
      p.Action = ActionClimb;
      p.Direction = DirLadder;
      p.Frame = (p.State * 3 + 2) * 4;
    }
  }
  // Uses the probes from before the step. Once the body is clear of the ladder the step is taken
  // back: with YS 3, Y goes from 48 to 45 and returns to 48.
  if (w.ProbeTL == TileEmpty && w.ProbeBL == TileEmpty && w.ProbeMidL == TileEmpty &&
      w.ProbeBR == TileEmpty && w.ProbeTR == TileEmpty) {
    Stand();
    p.Y = 24 * ((p.Y + 3) / 24);
  }
}

void Move(int32_t code) {
  switch (code) {
    case InputLeft: WalkSideways(true); break;
    case InputRight: WalkSideways(false); break;
    case InputDown: ClimbDown(); break;
    case InputUp: ClimbUp(); break;
    default: break;
  }
}

void Throw() {
  bbPlayers& p = *World.Player;
  // Called while State still names the held weapon; State is cleared only afterwards.
  ThrowWeapon();
  p.State = HeldNothing;
  p.Frame = p.LastDirection * 4;
  RecordLiveStep(InputThrow);
}

void ActionKey(int32_t code) {
  bbPlayers& p = *World.Player;
  // A throw does not look at Action, whereas a jump or a dig needs the character standing.
  if (p.State == HeldKnife || p.State == HeldBoomerang) {
    Throw();
  } else if (p.Action == ActionNone && p.State == HeldNothing) {
    StartJump(code);
  } else if (p.Action == ActionNone && p.State >= HeldDrill && p.State <= HeldScoop) {
    StartDig();
  }
}

// The highest (or lowest) column of a row, or row of a column, whose room exists.
int32_t LastRoomColumn(int32_t row, int32_t keep) {
  for (int32_t c = 5; c >= 0; --c)
    if (World.RoomExists[c][row] != 0) return c;
  // A row without rooms returns the caller's own column, so the character stays in the present
  // room.
  return keep;
}
int32_t FirstRoomColumn(int32_t row, int32_t keep) {
  for (int32_t c = 0; c <= 5; ++c)
    if (World.RoomExists[c][row] != 0) return c;
  return keep;
}
int32_t LastRoomRow(int32_t col, int32_t keep) {
  for (int32_t r = 5; r >= 0; --r)
    if (World.RoomExists[col][r] != 0) return r;
  return keep;
}
int32_t FirstRoomRow(int32_t col, int32_t keep) {
  for (int32_t r = 0; r <= 5; ++r)
    if (World.RoomExists[col][r] != 0) return r;
  return keep;
}

bool RoomThere(int32_t col, int32_t row) {
  // The bounds are tested first so that RoomExists is not read outside its 6 by 6 cells.
  return col >= 0 && col <= 5 && row >= 0 && row <= 5 && World.RoomExists[col][row] != 0;
}

}  // namespace

void SampleProbes() {
  WorldState& w = World;
  // The body box is 48 pixels square: offsets 0 and 47 lie inside it, 48 and 49 just below, -3
  // just above. The floor probes are set in to 3 and 42, so they ignore the outermost pixels at
  // each side.
  w.ProbeTL = CellAt(0, 0);
  w.ProbeTR = CellAt(47, 0);
  w.ProbeBL = CellAt(0, 47);
  w.ProbeBR = CellAt(47, 47);
  w.ProbeMidL = CellAt(0, 24);
  w.ProbeMidR = CellAt(47, 24);
  w.ProbeHeadL = CellAt(3, 0);
  w.ProbeHeadR = CellAt(42, 0);
  w.ProbeFloorL = CellAt(3, 48);
  w.ProbeFloorR = CellAt(42, 48);
  w.ProbeBelowL = CellAt(0, 49);
  w.ProbeBelowR = CellAt(47, 49);
  w.ProbeAboveL = CellAt(3, -3);
  w.ProbeAboveR = CellAt(42, -3);
  w.ProbeAboveLeftOut = CellAt(-9, -3);
  w.ProbeAboveRightOut = CellAt(48, -3);
  w.ProbeHeadMid = CellAt(24, 0);
  w.ProbeAboveMid = CellAt(24, -3);
  w.ProbeFeetMid = CellAt(24, 47);
  w.ProbeFloorMid = CellAt(24, 48);
  w.ProbeBelowMid = CellAt(24, 49);
}

// The arrow held, or (in a replay) the replayed code, carries the character over an edge.
void MovePlayerToNextRoom() {
  bbPlayers& p = *World.Player;
  const PlayInput& in = World.Input;
  // In live play only the held arrows count; the code is used for replays alone.
  const int32_t code = in.Replay ? in.Code : 0;
  if (p.X < 0 && (in.HeldLeft || code == InputLeft)) {
    // The arrival positions lie within the limits tested here, so the new room does not send the
    // character straight back.
    p.X = 760;
    // Without a neighbouring room the character wraps round to the far end of the row, or of the
    // column further down.
    if (World.RoomX > 0 && RoomThere(World.RoomX - 1, World.RoomY))
      --World.RoomX;
    else
      World.RoomX = LastRoomColumn(World.RoomY, World.RoomX);
  } else if (p.X > 760 && (in.HeldRight || code == InputRight)) {
    p.X = 4;
    if (World.RoomX < 5 && RoomThere(World.RoomX + 1, World.RoomY))
      ++World.RoomX;
    else
      World.RoomX = FirstRoomColumn(World.RoomY, World.RoomX);
  }
  // Tested separately from the sides and with RoomX already updated, so one call can cross a
  // corner.
  if (p.Y < 0 && (in.HeldUp || code == InputUp)) {
    p.Y = 571;
    if (World.RoomY > 0 && RoomThere(World.RoomX, World.RoomY - 1))
      --World.RoomY;
    else
      World.RoomY = LastRoomRow(World.RoomX, World.RoomY);
  } else if (p.Y > 575 &&
             (in.HeldDown || p.Action == ActionFall || code == InputDown)) {
    // A fall crosses the lower edge without any key.
    p.Y = 4;
    if (World.RoomY < 5 && RoomThere(World.RoomX, World.RoomY + 1))
      ++World.RoomY;
    else
      World.RoomY = FirstRoomRow(World.RoomX, World.RoomY);
  }
}

void UpdatePlayer() {
  bbPlayers& p = *World.Player;
  // A jump may dip below the lower edge without changing rooms.
  if (p.X < 0 || p.X > 760 || p.Y < 0 || (p.Y > 575 && p.Action != ActionJump))
    MovePlayerToNextRoom();
  // Must follow the room change, since the probes are read from the room and position then in
  // force.
  SampleProbes();

  const PlayInput& in = World.Input;
  const int32_t code = in.Code;
  // During a jump, fall, dig or any other action the movement codes are ignored.
  const bool free = p.Action == ActionNone || p.Action == ActionClimb;
  if (!in.Replay) {
    // A press of the action key takes the frame, even when it starts nothing; no movement or idle
    // step is handled then.
    if (in.ActionPresses != 0) {
      ActionKey(code);
    } else if (free) {
      if (code >= InputLeft && code <= InputUp)
        Move(code);
      else
        RecordInputStep(InputIdle);
    }
  } else {
    // No idle step is recorded in a replay: the recorder and the replay share SolutionIndex and
    // SolutionTicks, so recording would disturb the reading position.
    if (code >= InputJumpUp && code <= InputDigDown)
      ActionKey(code);
    else if (free && code >= InputLeft && code <= InputUp)
      Move(code);
  }
}
