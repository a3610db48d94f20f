// Stone blocks (fall, push, room crossing) and the sliding and swing doors.
#include "world/hazards_internal.h"
#include "world/world.h"

namespace {

// Frame 63 of the items picture is the block's collision shape.
constexpr int32_t kBlockShapeFrame = 63;
// Push ticks a block needs before it moves (it moves on the 29th), a door on the 40th.
constexpr int32_t kBlockPushTicks = 28;
constexpr int32_t kDoorPushTicks = 39;

bool CharacterLeansOn(const Image* image, int32_t x, int32_t y, int32_t frame) {
  const bbPlayers& p = *World.Player;
  return ImagesOverlap(Gfx.PlayerImage, static_cast<float>(p.X + World.PushOffset),
                       static_cast<float>(p.Y), p.Frame, image, static_cast<float>(x),
                       static_cast<float>(y), frame) != 0;
}

// The character asks to push toward the side it faces: the arrow held, or in a replay the
// replayed code (the arrows do not count then).
bool PushTowardFacing() {
  const PlayInput& in = World.Input;
  const bool left = World.Player->LastDirection == DirLeft;
  if (in.Replay) return in.Code == (left ? InputLeft : InputRight);
  return (left ? in.HeldLeft : in.HeldRight) != 0;
}

// The block's grid column and row.
int32_t BlockCol(const bbTraps& t) { return t.Roomx * kRoomColumns + t.X; }
int32_t BlockRow(const bbTraps& t) { return t.Roomy * kRoomRows + t.Y; }

void FillBlock(int32_t c, int32_t r) {
  SetMap(c, r, TileSolid);
  SetMap(c + 1, r, TileSolid);
  SetMap(c, r + 1, TileSolid);
  SetMap(c + 1, r + 1, TileSolid);
}

bool Free(int32_t code) { return !IsWall(code); }

// One column toward the facing side, carrying the cells the block covers along.
void PushBlock(bbTraps& t) {
  const int32_t c = BlockCol(t), r = BlockRow(t);
  if (World.Player->LastDirection == DirLeft) {
    if (!Free(MapAt(c - 1, r)) || !Free(MapAt(c - 1, r + 1))) return;
    StartEffect(Gfx.PushStonSound);
    SetMap(c + 1, r, t.Block2);
    SetMap(c + 1, r + 1, t.Block4);
    t.Block2 = t.Block1;
    t.Block4 = t.Block3;
    t.Block1 = MapAt(c - 1, r);
    t.Block3 = MapAt(c - 1, r + 1);
    SetMap(c - 1, r, TileSolid);
    SetMap(c - 1, r + 1, TileSolid);
    --t.X;
  } else {
    if (!Free(MapAt(c + 2, r)) || !Free(MapAt(c + 2, r + 1))) return;
    StartEffect(Gfx.PushStonSound);
    SetMap(c, r, t.Block1);
    SetMap(c, r + 1, t.Block3);
    t.Block1 = t.Block2;
    t.Block3 = t.Block4;
    t.Block2 = MapAt(c + 2, r);
    t.Block4 = MapAt(c + 2, r + 1);
    SetMap(c + 2, r, TileSolid);
    SetMap(c + 2, r + 1, TileSolid);
    ++t.X;
  }
}

}  // namespace

void UpdateStoneBlock() {
  bbTraps& t = *World.TrapIter;
  bbPlayers& p = *World.Player;
  int32_t c = BlockCol(t), r = BlockRow(t);

  if (MapAt(c, r + 2) == TileEmpty && MapAt(c + 1, r + 2) == TileEmpty) {
    // Falls one row a frame; the row it leaves is emptied (the saved cells stay saved).
    t.State = TrapActive;
    SetMap(c, r, TileEmpty);
    SetMap(c + 1, r, TileEmpty);
    ++t.Y;
    FillBlock(c, r + 1);
    if (t.Y > 24) MoveTrapToNextRoom();
  } else {
    // Resting: top cells dug out in the room shown grow back.
    if (TrapInRoomShown(t) && MapAt(c, r) == TileEmpty && MapAt(c + 1, r) == TileEmpty) {
      SetMap(c, r, TileSolid);
      SetMap(c + 1, r, TileSolid);
    }
    if (t.State == TrapActive) {
      StartEffect(Gfx.CloseCofSound);
      t.State = TrapIdle;
    }
  }

  const bool contact = TrapInRoomShown(t) && p.Action == ActionNone &&
                       CharacterLeansOn(Gfx.ItemsImage, t.X * kCell, t.Y * kCell,
                                        kBlockShapeFrame);
  if (!contact && t.State == TrapIdle) {
    t.NumOfPass = 0;
    return;
  }
  // Leaning on it, or any frame of a fall: a push tick toward the facing side.
  if (PushTowardFacing()) {
    p.Y = (p.Y / kCell) * kCell;
    ++t.NumOfPass;
    ++p.FrameRate;
  }
  if (t.NumOfPass > kBlockPushTicks && t.State == TrapIdle) {
    t.NumOfPass = 0;
    if (t.X < 1 || t.X > 29) MoveTrapToNextRoom();
    PushBlock(t);
  }
}

void MoveTrapToNextRoom() {
  bbTraps& t = *World.TrapIter;
  int32_t c = BlockCol(t), r = BlockRow(t);
  SetMap(c, r, t.Block1);
  SetMap(c + 1, r, t.Block2);
  SetMap(c, r + 1, t.Block3);
  SetMap(c + 1, r + 1, t.Block4);

  if (t.X < 1) {
    const int32_t col = RoomLeftOf(t.Roomx, t.Roomy);
    if (col >= 0) {
      t.X = 28;
      t.Roomx = col;
    }
  } else if (t.X > 28) {
    const int32_t col = RoomRightOf(t.Roomx, t.Roomy);
    if (col >= 0) {
      t.X = 1;
      t.Roomx = col;
    }
  }
  if (t.Y > 22) {
    const int32_t row = RoomBelow(t.Roomx, t.Roomy);
    if (row >= 0) {
      t.Y = 1;
      t.Roomy = row;
    }
  }

  c = BlockCol(t);
  r = BlockRow(t);
  t.Block1 = MapAt(c, r);
  t.Block2 = MapAt(c + 1, r);
  t.Block3 = MapAt(c, r + 1);
  t.Block4 = MapAt(c + 1, r + 1);
  FillBlock(c, r);
}

namespace {

// The door the character leans on: count the push ticks and open it on the 40th.
// Kept apart from UpdateDoor, so the doors of other rooms cost no more than their test.
[[gnu::noinline]] void PushDoor(bbTraps& t, bbPlayers& p) {
  if (!CharacterLeansOn(Gfx.DoorsImage, t.X * kCell, t.Y * kCell, t.Frame)) return;

  // The arrows count during a replay too.
  const PlayInput& in = World.Input;
  const bool left = in.HeldLeft != 0, right = in.HeldRight != 0;
  const int32_t code = in.Replay ? in.Code : InputIdle;
  if (!left && !right && code != InputLeft && code != InputRight) {
    t.NumOfPass = 0;
    return;
  }
  ++t.NumOfPass;
  ++p.FrameRate;
  if (t.NumOfPass <= kDoorPushTicks) return;
  t.NumOfPass = 0;

  const bool opensLeft = t.Kind == TrapPushDoorLeft || t.Kind == TrapSwingDoorLeft;
  const bool pushed = opensLeft ? (left && !right) || code == InputLeft
                                : (right && !left) || code == InputRight;
  if (!pushed) return;   // both arrows, or the wrong one: the count starts again

  const int32_t col = t.Roomx * kRoomColumns + t.X;
  const int32_t row = t.Roomy * kRoomRows + t.Y;
  switch (t.Kind) {
    case TrapPushDoorLeft:
      for (int32_t y = 0; y <= t.Height - 2; ++y) SetMap(col + 1, row + y, TileEmpty);
      t.Kind = TrapPushDoorRight;
      p.Action = ActionPushDoorLeft;
      break;
    case TrapPushDoorRight:
      for (int32_t y = 0; y <= t.Height - 2; ++y) SetMap(col, row + y, TileEmpty);
      t.Kind = TrapPushDoorLeft;
      p.Action = ActionPushDoorRight;
      break;
    case TrapSwingDoorLeft: p.Action = ActionSwingDoorLeft; break;
    default: p.Action = ActionSwingDoorRight; break;
  }
  t.State = TrapMoving;
  StartEffect(Gfx.RLDoorSound);
}

}  // namespace

void UpdateDoor() {
  bbTraps& t = *World.TrapIter;
  bbPlayers& p = *World.Player;
  if (TrapInRoomShown(t) && p.Action == ActionNone) PushDoor(t, p);
}
