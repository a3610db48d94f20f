/*
 * Turns kinds and cells into the fields of level records, and cell codes into room text and back.
 * The Lay functions write only placement fields, leaving all others as they were. An enemy's x and
 * y hold a cell when laid and level pixels once PutEnemyInPlay has run, so the coffin must be
 * worked out first.
 */
#include "world/placement.h"

char TileChar(int32_t code) {
  switch (code) {
    case TileEmpty: return '.';
    case TileSolid: return '#';
    case TileBrick: return '=';
    case TileLadder: return 'H';
    case TileTrapLadder: return 'V';
    case TileBlocker: return '~';
    case TileLadderRight: return '|';
    default: return '?';
  }
}

int32_t TileCodeOf(char c) {
  switch (c) {
    case '.': return TileEmpty;
    case '#': return TileSolid;
    case '=': return TileBrick;
    case 'H': return TileLadder;
    case 'V': return TileTrapLadder;
    case '~': return TileBlocker;
    case '|': return TileLadderRight;
    // A '?' written by TileChar also ends here, so an unknown code does not survive the way
    // through text.
    default: return -1;
  }
}

int32_t EnemyFrame(int32_t kind) {
  static constexpr int32_t kFrames[4] = {22, 24, 26, 14};
  return kind >= 0 && kind < 4 ? kFrames[kind] : 0;
}

int32_t DoorFrame(int32_t kind, int32_t height) {
  // Each cell of height moves the frame on by 4, and the kind picks the place in the group: height
  // 3 gives 0, 3, 12 and 15 in the order of the cases.
  switch (kind) {
    case TrapPushDoorLeft: return 4 * height - 12;
    case TrapPushDoorRight: return 4 * height - 9;
    case TrapSwingDoorLeft: return 4 * height;
    default: return 4 * height + 3;
  }
}

void LayItem(bbItems& it, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry) {
  it.X = c;
  it.Y = r;
  it.kind = kind;
  it.frame = ItemFrame(kind);
  it.RoomX = rx;
  it.RoomY = ry;
}

void SetCoffin(bbEnemies& e) {
  e.CoffineX = kCell * e.x;
  e.CoffineY = kCell * e.y - kCell;
}

void PutEnemyInPlay(bbEnemies& e) {
  // Converts in place, so a second call on the same enemy would scale pixels as if they were
  // cells.
  e.x = kRoomWidth * e.OriginRoomX + kCell * e.x;
  e.y = kRoomHeight * e.OriginRoomY + kCell * e.y;
}

void LayEnemy(bbEnemies& e, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry) {
  e.Kind = kind;
  e.x = c;
  e.y = r;
  SetCoffin(e);
  e.OriginRoomX = rx;
  e.OriginRoomY = ry;
  e.frame = EnemyFrame(kind);
}

void LayDecoration(bbstatuses& s, int32_t frame, int32_t c, int32_t r, int32_t rx, int32_t ry) {
  s.frame = frame;
  s.x = c;
  s.y = r;
  s.roomx = rx;
  s.roomy = ry;
}

int32_t TrapStoredColumn(int32_t kind, int32_t c) {
  return kind == TrapPushDoorLeft || kind == TrapSwingDoorLeft ? c - 1 : c;
}

int32_t TrapStoredRow(int32_t kind, int32_t r) { return kind == TrapCrumblingFloor ? r - 1 : r; }

void LayTrap(bbTraps& t, int32_t kind, int32_t c, int32_t r, int32_t rx, int32_t ry) {
  t.X = TrapStoredColumn(kind, c);
  t.Y = TrapStoredRow(kind, r);
  t.Kind = kind;
  t.Roomx = rx;
  t.Roomy = ry;
  // A door gets 0 here as its frame waits for SetDoorHeight, which reads Kind and so must follow
  // this call.
  t.Frame = kind <= TrapVanishingLadder ? 23 + kind : 0;
}

void SetDoorHeight(bbTraps& t, int32_t height) {
  t.Height = height;
  t.Frame = DoorFrame(t.Kind, height);
}
