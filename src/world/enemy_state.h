// Rule state of the traps, thrown weapons and enemies. Mixed into WorldState (state.h).
// Their records hold bare integers; these are the codes those integers take.
#pragma once

#include <cstdint>

// bbTraps.Kind. A sliding door turns from one of its kinds into the other when pushed.
enum TrapKind : int32_t {
  TrapGrowingWall = 0, TrapCrumblingFloor = 1, TrapStoneBlock = 2, TrapVanishingLadder = 3,
  TrapPushDoorLeft = 4, TrapPushDoorRight = 5, TrapSwingDoorLeft = 6, TrapSwingDoorRight = 7,
};

// bbTraps.State.
enum TrapState : int32_t { TrapIdle = 0, TrapActive = 1, TrapMoving = 2 };

// bbWeapons.kind: the held item minus one.
enum WeaponKind : int32_t { WeaponKnife = 0, WeaponBoomerang = 1 };

// bbWeapons.State.
enum WeaponState : int32_t {
  WeaponDone = 0, WeaponFlying = 1, WeaponFalling = 14, WeaponStuck = 21,
};

// bbEnemies.Kind.
enum EnemyKind : int32_t { EnemyWalker = 0, EnemyChaser = 1, EnemyRoller = 2, EnemyJumper = 3 };

// bbEnemies.State.
enum EnemyState : int32_t {
  EnemyInCoffin = 0, EnemyFalling = 14, EnemyClimbing = 15, EnemyDying = 16,
  EnemyBouncing = 18, EnemyWaiting = 19, EnemyMoving = 20, EnemyStuck = 21,
};

// The traps, weapons and enemies keep all their state in their records and in the
// world's walk globals (state.h); nothing else is carried from frame to frame.
