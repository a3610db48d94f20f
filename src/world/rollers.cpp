// Rollers: they roll toward the character until something stops them, then sit as a
// 2 x 2 block of blocker cells the character can stand on, wake and roll again. They fall
// through gaps and ladder shafts, bounce after a long fall, and kill a character that
// drops onto them while they wait.
#include "world/hazards_internal.h"

#include <cstdlib>

namespace {

constexpr int32_t kRisePhase = 20;
constexpr int32_t kRisePhases = 6;      // it leaves the coffin after the 7th
constexpr int32_t kWaitPhase = 30;
constexpr int32_t kWaitPhases = 4;
constexpr int32_t kRollPeriod = 12;
constexpr int32_t kStuckFrames = 399;   // it wakes on the 400th
constexpr int32_t kFallStep = 8;
constexpr int32_t kLongFall = 3;        // more frames of falling than this end in a bounce
constexpr int32_t kBounceSteps = 17;
constexpr int32_t kBlockedStarts = 9;   // more blocked starts than this kill it

// The cells around the roller, at the place it had when its frame began; each is read
// only where a state needs it.
struct RollerCells {
  int32_t x, y;
  int32_t P() const { return CellAtPixel(x + 3, y + 48); }    // under its left part
  int32_t Q() const { return CellAtPixel(x + 42, y + 48); }   // under its right part
  int32_t L0() const { return CellAtPixel(x - 3, y); }        // left, upper row
  int32_t L1() const { return CellAtPixel(x - 3, y + 47); }   // left, lower row
  int32_t R0() const { return CellAtPixel(x + 48, y); }       // right, upper row
  int32_t R1() const { return CellAtPixel(x + 48, y + 47); }  // right, lower row
};

// Nothing to stand on: it falls through empty cells and ladders.
bool Unsupported(const RollerCells& k) {
  const int32_t p = k.P();
  if (p != TileEmpty && p != TileLadder && p != TileTrapLadder) return false;
  const int32_t q = k.Q();
  return q == TileEmpty || q == TileLadderRight;
}
bool Blocking(int32_t code) { return IsWall(code) || code == TileBlocker; }
bool Lands(const RollerCells& k) {
  const int32_t p = k.P(), q = k.Q();
  return IsWall(p) || p == TileLadderRight || p == TileBlocker || IsWall(q) ||
         q == TileBlocker;
}

void MoveStep(bbEnemies& e) {
  ++e.FrameRate;
  if (e.FrameRate % 2 == 0) e.x += e.xs;
  if (e.FrameRate >= kRollPeriod) {
    e.FrameRate = 0;
    e.framecounter ^= 1;
  }
}

void Die(bbEnemies& e) {
  e.LifeSpan = 0;
  e.State = EnemyDying;
  e.framecounter ^= 1;
}

void InCoffin(bbEnemies& e, const RollerCells& k) {
  if (e.CoffineCounter == 0 && e.FrameRate == 0 && EnemyInRoomShown(e))
    StartEffect(Gfx.CrtPonySound);
  e.Visible = 1;
  if (++e.FrameRate >= kRisePhase) {
    e.FrameRate = 0;
    ++e.CoffineCounter;
    e.framecounter ^= 1;
  }
  if (EnemyInRoomShown(e)) e.frame = 28;
  if (e.CoffineCounter > kRisePhases) {
    if (Unsupported(k)) {
      e.State = EnemyFalling;
      e.frame = 12;
    } else {
      e.State = EnemyWaiting;
    }
  }
}

void Waiting(bbEnemies& e, const RollerCells& k) {
  bbPlayers& p = *World.Player;
  const int32_t cx = PlayerLevelX(), cy = PlayerLevelY();
  // A character dropping onto a waiting roller dies; this takes no life, and the contact
  // test of the frame then finds it dying already. Any room: it goes by level pixels.
  if (World.ProbeBelowL == TileEmpty && World.ProbeBelowR == TileEmpty &&
      std::abs(cx - e.x) <= 24 && std::abs(cy - e.y) <= 24)
    p.Action = ActionDie;

  if (++e.FrameRate < kWaitPhase) return;
  e.FrameRate = 0;
  e.frame = 26;
  if (++e.HaltingCounter < kWaitPhases) {
    e.framecounter ^= 1;
    return;
  }

  e.State = EnemyMoving;
  e.HaltingCounter = 0;
  if (cx > e.x) e.Direction = DirRight;
  if (Blocking(k.R0()) || Blocking(k.R1())) {
    ++e.LifeSpan;
    e.Direction = DirLeft;
  }
  if (cx <= e.x) e.Direction = DirLeft;
  if (IsWall(k.L0())) {
    e.Direction = DirRight;
    if (IsWall(k.R0())) {   // boxed in on its upper row
      Die(e);
      return;
    }
    ++e.LifeSpan;
  } else if (IsWall(k.L1()) || k.L0() == TileBlocker || k.L1() == TileBlocker) {
    ++e.LifeSpan;
    e.Direction = DirRight;
  }
  if (e.LifeSpan > kBlockedStarts) {
    Die(e);
    return;
  }
  e.framecounter ^= 1;
  e.FrameRate = 1;
}

void Rolling(bbEnemies& e, const RollerCells& k) {
  e.frame = 12;
  bool blocked;
  if (e.Direction == DirLeft) {
    e.xs = -6;
    blocked = Blocking(k.L1()) || Blocking(k.L0());
  } else {
    e.xs = 6;
    blocked = Blocking(k.R1()) || Blocking(k.R0());
  }
  if (blocked) {
    StartEffect(Gfx.RollStopSound);   // in whatever room
    e.State = EnemyStuck;
    e.Block1 = e.Block2 = e.Block3 = e.Block4 = 0;
    e.x = (e.x / kCell) * kCell;
    if (Unsupported(k)) e.State = EnemyFalling;
    return;
  }
  if (Unsupported(k)) {
    e.State = EnemyFalling;
    return;
  }
  MoveStep(e);
}

// Gives the held cells their codes back (the position has not changed since it took them).
void LetGo(bbEnemies& e, int32_t nextState) {
  const int32_t c = e.x / kCell, r = e.y / kCell;
  SetMap(c, r, e.Block1);
  SetMap(c + 1, r, e.Block2);
  SetMap(c, r + 1, e.Block3);
  SetMap(c + 1, r + 1, e.Block4);
  e.State = nextState;
  e.HaltingCounter = 0;
}

void Stuck(bbEnemies& e, const RollerCells& k) {
  const bool unsupported = Unsupported(k);   // read before it takes its cells
  if (e.HaltingCounter == 0) {
    // Takes the four cells its picture covers; they read as blocker cells meanwhile.
    const int32_t c = e.x / kCell, r = e.y / kCell;
    e.Block1 = MapAt(c, r);
    e.Block2 = MapAt(c + 1, r);
    e.Block3 = MapAt(c, r + 1);
    e.Block4 = MapAt(c + 1, r + 1);
    SetMap(c, r, TileBlocker);
    SetMap(c + 1, r, TileBlocker);
    SetMap(c, r + 1, TileBlocker);
    SetMap(c + 1, r + 1, TileBlocker);
  }
  ++e.HaltingCounter;
  if (unsupported)
    LetGo(e, EnemyFalling);
  else if (e.HaltingCounter > kStuckFrames)
    LetGo(e, EnemyWaiting);
}

void Falling(bbEnemies& e, const RollerCells& k) {
  if (!Lands(k)) {
    ++e.Fallcounter;
    e.y += kFallStep;
    return;
  }
  if (EnemyInRoomShown(e)) StartEffect(Gfx.CloseCofSound);
  e.State = EnemyStuck;
  e.HaltingCounter = 0;
  e.y = (e.y / kCell) * kCell;
  // Short falls add up: the count is cleared only when a bounce starts.
  if (e.Fallcounter > kLongFall) {
    e.State = EnemyBouncing;
    e.Fallcounter = 0;
  }
}

void Bouncing(bbEnemies& e) {
  if (++e.FrameRate > 1) {
    e.FrameRate = 0;
    e.y += World.HopDY[e.JumpCounter];
    ++e.JumpCounter;
  }
  if (e.JumpCounter > kBounceSteps) {
    e.State = EnemyStuck;
    e.HaltingCounter = 0;
    e.JumpCounter = 0;
    e.y = (e.y / kCell) * kCell;
  }
}

}  // namespace

void UpdateHopperEnemy() {
  bbEnemies& e = *World.EnemyIter;
  const RollerCells k{e.x, e.y};
  switch (e.State) {
    case EnemyInCoffin: InCoffin(e, k); break;
    case EnemyWaiting: Waiting(e, k); break;
    case EnemyMoving: Rolling(e, k); break;
    case EnemyStuck: Stuck(e, k); break;
    case EnemyFalling: Falling(e, k); break;
    case EnemyBouncing: Bouncing(e); break;
    case EnemyDying: EnemyDyingStep(e); break;
    default: break;
  }
}
