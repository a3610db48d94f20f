// How a record is laid into a level: the limits of a level, the characters of a room
// written as text, and the fields a placed item, enemy, decoration or trap takes from its
// kind and cell. The editor's tools, the level compiler, the level loader and the test
// fixtures all lay records through here.
#pragma once

#include <cstdint>

#include "world/state.h"

// The editor's limits of a level.
constexpr int32_t kMaxRooms = 36, kMaxGold = 16, kMaxTraps = 72, kMaxEnemies = 36,
                  kMaxDecorations = 36, kMaxItems = 255;

// A room as text, one character per cell code: '.' empty, '#' solid, '=' brick, 'H' and
// 'V' the left cells of a ladder and of a vanishing ladder, '|' a ladder's right cell,
// '~' a crumbling floor's invisible floor. '?' for a code without a character, -1 for a
// character of no code.
char TileChar(int32_t code);
int32_t TileCodeOf(char c);

// The frames a placed record shows: an item kind's first frame in the items picture, an
// enemy kind's coffin in the enemies picture, a sliding or swing door of `height` cells
// in the doors picture.
constexpr int32_t ItemFrame(int32_t kind) { return 8 * kind; }
int32_t EnemyFrame(int32_t kind);
int32_t DoorFrame(int32_t kind, int32_t height);

// Records laid at cell (c, r) of room (rx, ry). An enemy also gets its coffin's pixels
// (the coffin stands one row above the cell). A trap stores the cell it is placed on,
// except the doors pushed or passed to the left (the column before) and the crumbling
// floor (the row above); the four smaller traps show their own trap frame, a door's
// frame follows its height (SetDoorHeight).
void LayItem(bbItems& it, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry);
void LayEnemy(bbEnemies& e, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry);
void LayDecoration(bbstatuses& s, int32_t frame, int32_t c, int32_t r, int32_t rx, int32_t ry);
void LayTrap(bbTraps& t, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry);
void SetDoorHeight(bbTraps& t, int32_t height);
int32_t TrapStoredColumn(int32_t kind, int32_t c);
int32_t TrapStoredRow(int32_t kind, int32_t r);

// An enemy's coffin pixels from its cell (e.x, e.y).
void SetCoffin(bbEnemies& e);
// An enemy's level pixels in play from its cell and its room of origin.
void PutEnemyInPlay(bbEnemies& e);
