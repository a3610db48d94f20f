// A small world built in code for the trap, weapon and enemy rules: solid pictures of the
// real frame sizes (so a touch is a box overlap), counted effects, and helpers to lay out
// rooms, cells and records.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "common/test_kit.h"
#include "shell/play_input.h"
#include "world/hazards.h"
#include "world/hazards_internal.h"
#include "world/placement.h"
#include "world/world.h"

namespace hazards_test {

using test_kit::SolidImage;
using test_kit::StepUntil;   // the steps run until a predicate holds, -1 when it never did

struct TestMedia {
  Image* player = SolidImage(48, 72, 130, 24);
  Image* items = SolidImage(48, 48, 64);
  Image* enemies = SolidImage(48, 48, 30);
  Image* bricks = SolidImage(48, 24, 21);
  Image* xdoor = SolidImage(96, 96, 32);
  Image* doors = SolidImage(48, 96, 30);
  Sound sounds[kEffectCount];
};

inline TestMedia& SharedMedia() {
  static TestMedia media;
  return media;
}

// Sets up the pictures and effects the rules use; every effect's count starts at 0.
inline void InstallMedia() {
  TestMedia& m = SharedMedia();
  Gfx.PlayerImage = m.player;
  Gfx.ItemsImage = m.items;
  Gfx.EnemiesImage = m.enemies;
  Gfx.BricksImage = m.bricks;
  Gfx.XDoorImage = m.xdoor;
  Gfx.DoorsImage = m.doors;
  for (int i = 0; i < kEffectCount; ++i) {
    m.sounds[i] = Sound{};
    m.sounds[i].name = kEffects[i].file;
    Gfx.*kEffects[i].slot = &m.sounds[i];
  }
}

// Holds or releases a key and reads the frame's input again, as the play frame would.
inline void HoldKey(int key, bool down) {
  InjectKey(key, down);
  World.Input = ReadPlayInput();
}

inline int32_t Played(Sound* sound) { return sound ? sound->playCount : -1; }

class HazardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearKeys(1);
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    World.GameMode = 1;
    bbPlayers& p = *World.Player;
    p.XS = 3;
    p.YS = 3;
    p.Lives = 3;
    // Far from everything unless a test puts it somewhere.
    p.X = 700;
    p.Y = 24;
  }
  void TearDown() override { ClearKeys(1); }

  static void Rooms(std::initializer_list<std::pair<int, int>> rooms) {
    for (int rx = 0; rx < 6; ++rx)
      for (int ry = 0; ry < 6; ++ry) World.RoomExists[rx][ry] = 0;
    for (auto [rx, ry] : rooms) World.RoomExists[rx][ry] = 1;
  }
  // Cells of room (rx, ry), columns c0..c1 and rows r0..r1 inclusive.
  static void Fill(int c0, int r0, int c1, int r1, int32_t code, int rx = 0, int ry = 0) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) SetMap(rx * 32 + c, ry * 24 + r, code);
  }
  static int32_t Cell(int c, int r, int rx = 0, int ry = 0) {
    return MapAt(rx * 32 + c, ry * 24 + r);
  }
  static void PutPlayer(int32_t x, int32_t y) {
    World.Player->X = x;
    World.Player->Y = y;
  }

  static Ref<bbTraps> AddTrap(int32_t kind, int32_t x, int32_t y, int32_t height = 0,
                              int rx = 0, int ry = 0) {
    Ref<bbTraps> t = New<bbTraps>();
    t->Kind = kind;
    t->X = x;
    t->Y = y;
    t->Height = height;
    t->Roomx = rx;
    t->Roomy = ry;
    return t;
  }

  // An enemy as the level loader makes it: in its coffin at cell (c, r) of room (rx, ry).
  static Ref<bbEnemies> AddEnemy(int32_t kind, int c, int r, int rx = 0, int ry = 0) {
    Ref<bbEnemies> e = New<bbEnemies>();
    LayEnemy(*e, kind, c, r, rx, ry);
    e->RoomX = rx;
    e->RoomY = ry;
    PutEnemyInPlay(*e);
    return e;
  }
  // An enemy already out of its coffin, at level pixel (x, y).
  static Ref<bbEnemies> AddActive(int32_t kind, int32_t state, int32_t x, int32_t y,
                                  int32_t direction = 1) {
    Ref<bbEnemies> e = AddEnemy(kind, 0, 1, x / 768, y / 576);
    e->x = x;
    e->y = y;
    e->State = state;
    e->Direction = direction;
    e->Visible = 1;
    return e;
  }

  static Ref<bbWeapons> AddWeapon(int32_t kind, int32_t state, int32_t x, int32_t y,
                                  int32_t direction = 1) {
    Ref<bbWeapons> w = New<bbWeapons>();
    w->kind = kind;
    w->Frame = kind == WeaponKnife ? 56 : 59;
    w->State = state;
    w->x = x;
    w->y = y;
    w->roomx = x / 768;
    w->roomy = y / 576;
    w->Direction = direction;
    return w;
  }
};

}  // namespace hazards_test
