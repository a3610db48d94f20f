// The enemy walk: room change, each kind's own update, and the contact that kills the
// character. Also the room searches and the dying sequence every kind shares.
#include "world/hazards.h"
#include "world/hazards_internal.h"

#include <cstdlib>

namespace {

constexpr int32_t kContactRange = 24;
constexpr int32_t kDyingFrames = 400;   // from the kill back to the coffin
constexpr int32_t kDyingPictureFrames = 9;

bool HasLeftRoom(const bbEnemies& e) {
  const int32_t lx = e.x - kRoomWidth * e.RoomX, ly = e.y - kRoomHeight * e.RoomY;
  if (e.Kind == EnemyJumper) {
    // A jumper may rise above the top edge in mid-jump and come back down into its room.
    if (lx < 1 || lx > 765 || ly > 575) return true;
    return e.State == EnemyClimbing && (lx < 3 || lx > 762 || ly < 3);
  }
  return lx < 3 || lx > 762 || ly < 3 || ly > 575;
}

void UpdateEnemy() {
  bbEnemies& e = *World.EnemyIter;
  if (HasLeftRoom(e)) MoveEnemyToNextRoom();
  switch (e.Kind) {
    case EnemyWalker:
    case EnemyChaser: UpdateWalkerEnemy(); break;
    case EnemyJumper: UpdateJumperEnemy(); break;
    case EnemyRoller: UpdateHopperEnemy(); break;
    default: break;
  }
  // Contact: one life, however many enemies touch the character in the frame, since the
  // test asks that the character is not dying yet.
  bbPlayers& p = *World.Player;
  if (EnemyInRoomShown(e) && p.Action != ActionDie && e.State != EnemyDying &&
      e.State != EnemyStuck && std::abs(PlayerLevelX() - e.x) <= kContactRange &&
      std::abs(PlayerLevelY() - e.y) <= kContactRange) {
    p.Action = ActionDie;
    --p.Lives;
  }
}

}  // namespace

int32_t RoomLeftOf(int32_t col, int32_t row) {
  if (col > 0 && RoomPresent(col - 1, row)) return col - 1;
  for (int32_t c = 5; c >= 0; --c)
    if (RoomPresent(c, row)) return c;
  return -1;
}

int32_t RoomRightOf(int32_t col, int32_t row) {
  if (col <= 4 && RoomPresent(col + 1, row)) return col + 1;
  for (int32_t c = 0; c <= 5; ++c)
    if (RoomPresent(c, row)) return c;
  return -1;
}

int32_t RoomAbove(int32_t col, int32_t row) {
  if (row > 0 && RoomPresent(col, row - 1)) return row - 1;
  for (int32_t r = 5; r >= 0; --r)
    if (RoomPresent(col, r)) return r;
  return -1;
}

int32_t RoomBelow(int32_t col, int32_t row) {
  if (row <= 4 && RoomPresent(col, row + 1)) return row + 1;
  for (int32_t r = 0; r <= 5; ++r)
    if (RoomPresent(col, r)) return r;
  return -1;
}

void UpdateEnemies() { WalkList(World.EnemyIter, UpdateEnemy); }

void MoveEnemyToNextRoom() {
  bbEnemies& e = *World.EnemyIter;
  const int32_t lx = e.x - kRoomWidth * e.RoomX, ly = e.y - kRoomHeight * e.RoomY;
  if (lx <= 2) {
    const int32_t col = RoomLeftOf(e.RoomX, e.RoomY);
    if (col >= 0) {
      e.x = kRoomWidth * col + 762;
      e.RoomX = col;
    }
  } else if (lx > 762) {
    const int32_t col = RoomRightOf(e.RoomX, e.RoomY);
    if (col >= 0) {
      e.x = kRoomWidth * col + 3;
      e.RoomX = col;
    }
  }
  // Wider than the room test: crossing sideways with a local y of 3 to 5 also goes up.
  if (ly <= 5) {
    const int32_t row = RoomAbove(e.RoomX, e.RoomY);
    if (row >= 0) {
      e.y = kRoomHeight * row + 573;
      e.RoomY = row;
    }
  } else if (ly > 575) {
    const int32_t row = RoomBelow(e.RoomX, e.RoomY);
    if (row >= 0) {
      e.y = kRoomHeight * row + 4;
      e.RoomY = row;
    }
  }
}

void EnemyDyingStep(bbEnemies& e) {
  if (e.HaltingCounter == 0) StartEffect(Gfx.KillEnmySound);
  ++e.HaltingCounter;
  if (e.HaltingCounter <= kDyingPictureFrames) {
    if (EnemyInRoomShown(e))
      e.frame = 20;
    else
      e.Visible = 0;
    return;
  }
  e.Visible = 0;
  if (e.HaltingCounter < kDyingFrames) return;
  // Back in the coffin, at the position the level gave it.
  e.HaltingCounter = 0;
  e.State = EnemyInCoffin;
  e.RoomX = e.OriginRoomX;
  e.RoomY = e.OriginRoomY;
  e.x = kRoomWidth * e.OriginRoomX + e.CoffineX;
  e.y = kRoomHeight * e.OriginRoomY + e.CoffineY + 24;
  e.frame = e.Kind * 2 + 22;
  e.CoffineCounter = 0;
  e.JumpCounter = 0;
}
