// What the trap, weapon and enemy rules share among their own files.
#pragma once

#include <cstdint>

#include "world/media.h"
#include "world/state.h"

// Enemies and thrown weapons live in level pixels (room column * kRoomWidth + local x,
// room row * kRoomHeight + local y).

// The grid cell under a level pixel (division truncates toward zero, as the rules expect).
// A pixel outside the grid reads as an empty cell. Every enemy reads several cells a
// frame, so the usual case (both coordinates not negative) takes the cheaper unsigned
// division and one bound test per axis; a negative one (a jumper above the top row)
// goes the general way, where -23..-1 still truncate to cell 0.
inline int32_t CellAtPixel(int32_t px, int32_t py) {
  if ((px | py) >= 0) {
    const uint32_t col = static_cast<uint32_t>(px) / kCell;
    const uint32_t row = static_cast<uint32_t>(py) / kCell;
    if (col < static_cast<uint32_t>(kMapColumns) && row < static_cast<uint32_t>(kMapRows))
      return World.WorldMap[col][row];
    return TileEmpty;
  }
  return MapAt(px / kCell, py / kCell);
}


// A room of the level; anything outside the 6 x 6 grid of rooms is no room.
inline bool RoomPresent(int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col > 5 || row > 5) return false;
  return World.RoomExists[col][row] != 0;
}

// The room reached by leaving room (col, row) through one of its edges: the neighbour when
// it is present, else the row or column wraps round to its far end. -1 when the row or
// column holds no room at all (only a hand-made level gets there; the caller then leaves
// the thing where it is).
int32_t RoomLeftOf(int32_t col, int32_t row);
int32_t RoomRightOf(int32_t col, int32_t row);
int32_t RoomAbove(int32_t col, int32_t row);
int32_t RoomBelow(int32_t col, int32_t row);

// The character's position in level pixels.
inline int32_t PlayerLevelX() { return World.RoomX * kRoomWidth + World.Player->X; }
inline int32_t PlayerLevelY() { return World.RoomY * kRoomHeight + World.Player->Y; }

inline bool EnemyInRoomShown(const bbEnemies& e) {
  return e.RoomX == World.RoomX && e.RoomY == World.RoomY;
}
inline bool TrapInRoomShown(const bbTraps& t) {
  return t.Roomx == World.RoomX && t.Roomy == World.RoomY;
}

// Moves the record in the walk global into the neighbouring room.
void MoveTrapToNextRoom();     // the stone block in TrapIter
void MoveWeaponToNextRoom();   // the weapon in WeaponIter
void MoveEnemyToNextRoom();    // the enemy in EnemyIter

// The stone block and door steps of the trap walk, on TrapIter.
void UpdateStoneBlock();
void UpdateDoor();

// Kind updaters, each on the enemy in EnemyIter.
void UpdateWalkerEnemy();   // walkers and chasers
void UpdateHopperEnemy();   // rollers
void UpdateJumperEnemy();   // jumpers

// One frame of the dying sequence, which ends in the return to the coffin.
void EnemyDyingStep(bbEnemies& e);
