// The trap walk, and the three traps that react to the character passing by: growing
// walls, crumbling floors and vanishing ladders. Stone blocks and doors: blocks_doors.cpp.
#include "world/hazards.h"
#include "world/hazards_internal.h"

#include <cstdlib>

namespace {

// Frame size of a picture, or the size it is drawn at when no picture is loaded.
int32_t FrameW(const Image* image, int32_t fallback) {
  return image ? image->frameWidth : fallback;
}
int32_t FrameH(const Image* image, int32_t fallback) {
  return image ? image->frameHeight : fallback;
}

// The character's box against a box of w x h pixels at the trap's cell, ends included.
// The trap's room plays no part, nor the picture's handle point.
bool TouchesTrapBox(const bbTraps& t, const Image* trapImage, int32_t fallbackW,
                    int32_t fallbackH) {
  const bbPlayers& p = *World.Player;
  const int32_t pw = FrameW(Gfx.PlayerImage, 48), ph = FrameH(Gfx.PlayerImage, 72);
  const int32_t tw = FrameW(trapImage, fallbackW), th = FrameH(trapImage, fallbackH);
  const int32_t tx = t.X * kCell, ty = t.Y * kCell;
  return p.X <= tx + tw && tx <= p.X + pw && p.Y <= ty + th && ty <= p.Y + ph;
}

bool TouchesBricksBox(const bbTraps& t) { return TouchesTrapBox(t, Gfx.BricksImage, 48, 24); }
bool TouchesFloorBox(const bbTraps& t) { return TouchesTrapBox(t, Gfx.XDoorImage, 96, 96); }

int32_t TrapColumn(const bbTraps& t, int32_t dx = 0) { return t.Roomx * kRoomColumns + t.X + dx; }
int32_t TrapRow(const bbTraps& t, int32_t dy = 0) { return t.Roomy * kRoomRows + t.Y + dy; }

// A column of bricks that grows down, one brick every 41 frames, once the character has
// walked under its trigger cell.
void UpdateGrowingWall() {
  bbTraps& t = *World.TrapIter;
  if (t.State == TrapIdle && TrapInRoomShown(t) &&
      std::abs(World.Player->X - t.X * kCell) <= 8 && TouchesBricksBox(t))
    t.State = TrapActive;
  if (t.State != TrapActive) return;
  ++t.FrameRate;
  if (t.FrameRate == 2) StartEffect(Gfx.CrtWallSound);
  if (t.FrameRate > 40) {
    ++t.Framecounter;
    t.FrameRate = 0;
  }
  if (t.Framecounter >= t.Height + 2) {
    t.Framecounter = 0;
    Remove(World.TrapIter);   // the bricks stay
    return;
  }
  // Written every frame of the step: a brick dug out of it comes straight back.
  SetMap(TrapColumn(t), TrapRow(t, -t.Height + t.Framecounter), TileBrick);
}

// A crumbling floor counts a pass when the character's contact begins on the floor's row.
void CountFloorPass() {
  bbTraps& t = *World.TrapIter;
  if (t.Passing != 0 || !TrapInRoomShown(t) || !TouchesFloorBox(t)) return;
  t.Passing = 1;
  if (World.Player->Y == t.Y * kCell - kCell) ++t.NumOfPass;
}

// A vanishing ladder counts a pass for a contact on foot (not while climbing or in the air).
void CountLadderPass() {
  bbTraps& t = *World.TrapIter;
  if (t.Passing != 0 || World.Player->Action != ActionNone || !TrapInRoomShown(t) ||
      !TouchesBricksBox(t))
    return;
  t.Passing = 1;
  ++t.NumOfPass;
}

}  // namespace

void UpdateTraps() {
  WalkList(World.TrapIter, [&] {
    switch (World.TrapIter->Kind) {
      case TrapGrowingWall: UpdateGrowingWall(); break;
      case TrapCrumblingFloor: CountFloorPass(); break;
      case TrapStoneBlock: UpdateStoneBlock(); break;
      case TrapVanishingLadder: CountLadderPass(); break;
      case TrapPushDoorLeft:
      case TrapPushDoorRight:
      case TrapSwingDoorLeft:
      case TrapSwingDoorRight: UpdateDoor(); break;
      default: break;
    }
  });
}

// Once the character is clear of a floor or ladder that it has crossed often enough,
// that trap gives way, in whatever room the character is.
void UpdatePassedTraps() {
  WalkList(World.TrapIter, [&] {
    bbTraps& t = *World.TrapIter;
    if (t.Kind == TrapCrumblingFloor) {
      if (TouchesFloorBox(t)) return;
      t.Passing = 0;
      if (t.NumOfPass > 1) {
        StartEffect(Gfx.FloorSound);
        for (int32_t k = 0; k < 4; ++k) SetMap(TrapColumn(t, k), TrapRow(t, 1), TileEmpty);
        Remove(World.TrapIter);
      }
    } else if (t.Kind == TrapVanishingLadder) {
      if (TouchesBricksBox(t)) return;
      t.Passing = 0;
      if (t.NumOfPass > 2) {
        StartEffect(Gfx.LadderSound);
        for (int32_t i = 1; i < t.Height; ++i) {
          SetMap(TrapColumn(t), TrapRow(t, i), TileEmpty);
          SetMap(TrapColumn(t, 1), TrapRow(t, i), TileEmpty);
        }
        SetMap(TrapColumn(t), TrapRow(t), TileBrick);
        SetMap(TrapColumn(t, 1), TrapRow(t), TileBrick);
        Remove(World.TrapIter);
      }
    }
  });
}
