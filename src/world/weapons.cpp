// Thrown knives and boomerangs: the throw, the flight, sticking, the fall, landing as an
// item, the catch and the hits on enemies.
#include "world/hazards.h"
#include "world/hazards_internal.h"

#include <cstdlib>

namespace {

constexpr int32_t kFlightStep = 9;
constexpr int32_t kFallStep = 12;
constexpr int32_t kStuckFrames = 40;
constexpr int32_t kCatchAfter = 8;      // updates before the character can catch it
constexpr int32_t kHitHeight = 10;      // how far apart the two y may be for a hit
constexpr int32_t kKnifeFrame = 56, kBoomerangFrame = 59;

bool TouchesWeapon(const Image* image, int32_t x, int32_t y, int32_t frame,
                   const bbWeapons& w) {
  return ImagesOverlap(image, static_cast<float>(x), static_cast<float>(y), frame,
                       Gfx.ItemsImage, static_cast<float>(w.x), static_cast<float>(w.y),
                       w.Frame) != 0;
}

// The weapon comes to rest: an item of its kind lies in the cell of its top-left corner.
void LandAsItem(bbWeapons& w) {
  World.ItemIter = New<bbItems>();
  bbItems& item = *World.ItemIter;
  item.kind = w.kind;
  item.frame = w.kind * 8;
  item.RoomX = w.roomx;
  item.RoomY = w.roomy;
  item.X = (w.x - kRoomWidth * w.roomx) / kCell;
  item.Y = (w.y - kRoomHeight * w.roomy) / kCell;
  w.State = WeaponDone;
  w.BoomCounter = 0;
}

// A weapon hits every walker, chaser or jumper it touches at about its own height, and
// stops a rolling roller. A weapon already done (caught or landed) does not stick.
void HitEnemies(bbWeapons& w) {
  WalkList(World.EnemyIter, [&] {
    bbEnemies& e = *World.EnemyIter;
    if (e.State == EnemyInCoffin || e.State == EnemyDying) return;
    if (!TouchesWeapon(Gfx.EnemiesImage, e.x, e.y, e.frame, w)) return;
    if (e.Kind == EnemyRoller) {
      if (e.State != EnemyMoving) return;
      e.State = EnemyStuck;
      ++e.LifeSpan;
      e.x = (e.x / kCell) * kCell;
    } else {
      if (std::abs(e.y - w.y) > kHitHeight) return;
      e.State = EnemyDying;
      e.framecounter = 0;
      e.LifeSpan = 0;
      // The waiting phases share this counter: start the dying count afresh, so the kill
      // sound plays and the whole dying sequence runs.
      e.HaltingCounter = 0;
    }
    if (w.State != WeaponDone) w.State = WeaponStuck;
  });
}

void UpdateWeapon() {
  bbWeapons& w = *World.WeaponIter;
  bbPlayers& p = *World.Player;
  ++w.FrameRate;
  const int32_t lx = w.x - kRoomWidth * w.roomx, ly = w.y - kRoomHeight * w.roomy;
  if (lx < 4 || lx > 765 || ly > 575) MoveWeaponToNextRoom();

  const int32_t A = CellAtPixel(w.x + 3, w.y), B = CellAtPixel(w.x + 47, w.y);
  const int32_t C = CellAtPixel(w.x + 3, w.y + 47), D = CellAtPixel(w.x + 47, w.y + 47);
  const int32_t E = CellAtPixel(w.x + 3, w.y + 48), F = CellAtPixel(w.x + 42, w.y + 48);

  if (w.FrameRate >= 6) {
    w.FrameRate = 0;
    w.framecounter = (w.framecounter + 1) % 3;
  }
  ++w.CollideCounter;

  const bool caught = p.State == HeldNothing && w.CollideCounter > kCatchAfter &&
                      w.State != WeaponStuck && p.Action == ActionNone &&
                      TouchesWeapon(Gfx.PlayerImage, PlayerLevelX(), PlayerLevelY(), p.Frame, w);
  if (caught) {
    p.State = w.kind + 1;
    p.Frame = ((w.kind + 1) * 3 + p.Direction) * 4;
    w.State = WeaponDone;
  } else if (w.State == WeaponFlying) {
    if (w.Direction == DirLeft) {
      if (IsWall(A) || IsWall(B) || IsWall(C) || IsWall(D)) {
        w.State = WeaponStuck;
        w.x = (w.x / kCell) * kCell + kCell;
      } else {
        w.x -= kFlightStep;
      }
    } else {
      // Flying right only the lower right and upper left cells stop it.
      if (IsWall(D) || IsWall(A)) {
        w.State = WeaponStuck;
        w.x = (w.x / kCell) * kCell;
      } else {
        w.x += kFlightStep;
      }
    }
    if (w.BoomCounter == 0) {
      w.BoomCounter = 1;
      StartEffect(w.kind == WeaponKnife ? Gfx.KnifeSound : Gfx.BoomeSound);
    }
  } else if (w.State == WeaponStuck) {
    if (++w.SpiningCounter > kStuckFrames) {
      w.SpiningCounter = 0;
      w.State = WeaponFalling;
    }
  } else if (w.State == WeaponFalling) {
    if (IsWall(E) || IsWall(F) || (E == TileLadderRight && F == TileLadderRight))
      LandAsItem(w);
    else
      w.y += kFallStep;
  }

  HitEnemies(w);
  if (w.State == WeaponDone) Remove(World.WeaponIter);
}

}  // namespace

void ThrowWeapon() {
  bbPlayers& p = *World.Player;
  if (p.State != HeldKnife && p.State != HeldBoomerang) return;
  World.WeaponIter = New<bbWeapons>();
  bbWeapons& w = *World.WeaponIter;
  w.kind = p.State - 1;
  w.Frame = w.kind == WeaponKnife ? kKnifeFrame : kBoomerangFrame;
  w.State = WeaponFlying;
  w.Direction = p.LastDirection;
  w.roomx = World.RoomX;
  w.roomy = World.RoomY;
  w.x = World.RoomX * kRoomWidth + p.X;
  w.y = World.RoomY * kRoomHeight + p.Y;
  p.State = HeldNothing;
  p.Frame = p.LastDirection * 4;
}

void UpdateWeapons() { WalkList(World.WeaponIter, UpdateWeapon); }

void MoveWeaponToNextRoom() {
  bbWeapons& w = *World.WeaponIter;
  const int32_t lx = w.x - kRoomWidth * w.roomx, ly = w.y - kRoomHeight * w.roomy;
  if (lx <= 3) {
    const int32_t col = RoomLeftOf(w.roomx, w.roomy);
    if (col >= 0) {
      w.x = kRoomWidth * col + 766;
      w.roomx = col;
    }
  } else if (lx > 766) {
    const int32_t col = RoomRightOf(w.roomx, w.roomy);
    if (col >= 0) {
      w.x = kRoomWidth * col + 4;
      w.roomx = col;
    }
  }
  // Weapons never rise: there is no way up.
  if (ly > 575) {
    const int32_t row = RoomBelow(w.roomx, w.roomy);
    if (row >= 0) {
      w.y = kRoomHeight * row + 4;
      w.roomy = row;
    }
  }
}
