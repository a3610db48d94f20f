// Walkers and chasers: the slow rise from the coffin, waiting, walking and turning at
// walls, falling off edges and climbing ladders toward the character's height.
#include "world/hazards_internal.h"

namespace {

constexpr int32_t kCoffinStep = 80;
constexpr int32_t kWaitPhase = 20;
constexpr int32_t kWaitPhases = 4;
constexpr int32_t kWalkPeriod = 10;
constexpr int32_t kClimbAfter = 20;    // walking frames before ladders are considered
constexpr int32_t kTurnLimit = 14;     // the 15th turn kills
constexpr int32_t kFallStep = 6;

// The cells around the enemy, at the place it had when its frame began (they are not read
// again after it moves). Each is read only where a state needs it.
struct WalkerCells {
  int32_t x, y;
  int32_t A() const { return CellAtPixel(x - 3, y); }         // left, upper row
  int32_t B() const { return CellAtPixel(x - 3, y + 45); }    // left, lower row
  int32_t C() const { return CellAtPixel(x + 45, y); }        // own right column, upper
  int32_t D() const { return CellAtPixel(x + 4, y); }         // own left column, upper
  int32_t E() const { return CellAtPixel(x + 4, y + 48); }    // under its left part
  int32_t F() const { return CellAtPixel(x + 45, y + 48); }   // under its right part
  int32_t G() const { return CellAtPixel(x + 45, y + 45); }   // own right column, lower
  int32_t H() const { return CellAtPixel(x + 51, y); }        // right, upper row
  int32_t I() const { return CellAtPixel(x + 51, y + 45); }   // right, lower row
  // C, D, E and F all empty. The cells under it come first: on a floor they settle the
  // question with one read.
  bool AllEmptyAround() const {
    return E() == TileEmpty && F() == TileEmpty && C() == TileEmpty && D() == TileEmpty;
  }
};

// Half a step every frame: xs is added on every second frame.
void MoveStep(bbEnemies& e) {
  ++e.FrameRate;
  if (e.FrameRate % 2 == 0) e.x += e.xs;
  if (e.FrameRate >= kWalkPeriod) {
    e.FrameRate = 0;
    e.framecounter ^= 1;
  }
}

bool MayClimb(const bbEnemies& e) { return e.Kind == EnemyChaser || World.GameMode == 2; }

void InCoffin(bbEnemies& e) {
  ++e.FrameRate;
  if (e.FrameRate < kCoffinStep) {
    if (e.CoffineCounter >= 2) e.Visible = 1;
    return;
  }
  if (EnemyInRoomShown(e))
    StartEffect(e.CoffineCounter <= 1 ? Gfx.CrtWallSound : Gfx.CloseCofSound);
  e.FrameRate = 0;
  if (e.CoffineCounter >= 2) {
    e.State = EnemyWaiting;
    e.CoffineCounter = 0;
  } else {
    ++e.CoffineCounter;
  }
  e.Direction = PlayerLevelX() > e.x ? 1 : 0;
  if (e.CoffineCounter == 2) e.Visible = 1;
}

void Waiting(bbEnemies& e, const WalkerCells& k) {
  ++e.FrameRate;
  if (e.FrameRate < kWaitPhase) return;
  e.FrameRate = 0;
  ++e.HaltingCounter;
  e.frame = 22 + e.Kind * 2;
  if (e.HaltingCounter < kWaitPhases) {
    e.framecounter ^= 1;
    return;
  }
  e.State = EnemyMoving;
  e.HaltingCounter = 0;
  if (e.Kind == EnemyChaser) e.Direction = e.x < PlayerLevelX() ? 1 : 0;
  // Only the side it is about to walk toward is tested.
  if (e.Direction == DirLeft) {
    if (IsWall(k.A()) || IsWall(k.B())) {
      e.Direction = DirRight;
      ++e.LifeSpan;
    }
  } else if (IsWall(k.H()) || IsWall(k.I())) {
    e.Direction = DirLeft;
    ++e.LifeSpan;
  }
  e.FrameRate = 1;
  e.framecounter ^= 1;
}

// Starts a climb toward the character's height when a ladder is at hand.
bool StartClimb(bbEnemies& e, const WalkerCells& k) {
  const int32_t cy = PlayerLevelY();
  const int32_t step = e.Kind == EnemyChaser ? 9 : 3;
  if (e.y > cy && IsLadder(k.A())) {
    e.x = e.Direction == DirLeft ? ((e.x - 24) / kCell) * kCell : ((e.x + 4) / kCell) * kCell;
    e.ys = -step;
  } else if (e.y < cy && IsLadder(k.E())) {
    e.x = e.Direction == DirLeft ? (e.x / kCell) * kCell : ((e.x + 24) / kCell) * kCell;
    e.ys = step;
  } else {
    return false;
  }
  e.State = EnemyClimbing;
  e.MovingCounter = 0;
  e.frame = e.Kind * 6 + 4;
  if (IsLadder(CellAtPixel(e.x + 45, e.y))) e.x = ((e.x + 24) / kCell) * kCell;
  e.xs = 0;
  if (World.GameMode == 2) e.LifeSpan = 0;
  MoveStep(e);
  return true;
}

void Moving(bbEnemies& e, const WalkerCells& k) {
  e.frame = (e.Kind * 3 + e.Direction) * 2;
  ++e.MovingCounter;
  if (e.MovingCounter > kClimbAfter && MayClimb(e) && StartClimb(e, k)) return;

  bool turned = false;
  if (e.Direction == DirLeft) {
    e.xs = -3;
    if (IsWall(k.B()) || IsWall(k.A())) {
      ++e.LifeSpan;
      e.State = EnemyWaiting;
      e.Direction = DirRight;
      turned = true;
    }
  } else {
    e.xs = 3;
    if (IsWall(k.G()) || IsWall(k.C())) {
      ++e.LifeSpan;
      e.State = EnemyWaiting;
      e.Direction = DirLeft;
      turned = true;
    }
  }
  const bool falls = k.AllEmptyAround();
  if (falls) e.State = EnemyFalling;
  if (e.LifeSpan > kTurnLimit) {
    e.LifeSpan = 0;
    e.State = EnemyDying;
  }
  // A turn or a fall takes no step, even when that turn was the one that kills. A count
  // that went over at the end of waiting kills here without a turn, so the step is taken.
  if (!turned && !falls) MoveStep(e);
}

void Climbing(bbEnemies& e, const WalkerCells& k) {
  e.y += e.ys;
  if (e.ys < 0) {
    if (k.E() == TileEmpty && k.F() == TileEmpty) {
      // Risen above the ladder: its feet rest on the ladder's top.
      e.State = EnemyWaiting;
      e.y = (e.y / kCell) * kCell + kCell;
      return;
    }
    if (IsWall(k.D()) || IsWall(k.C())) {
      e.ys = -e.ys;
      e.y = (e.y / kCell) * kCell + kCell;
    }
  } else {
    if (k.AllEmptyAround()) {
      e.State = EnemyFalling;
      return;
    }
    if (IsWall(k.E()) || IsWall(k.F())) {
      e.State = EnemyWaiting;
      e.y = (e.y / kCell) * kCell;
      return;
    }
  }
  MoveStep(e);
}

void Falling(bbEnemies& e, const WalkerCells& k) {
  if (k.E() == TileEmpty && k.F() == TileEmpty) {
    e.y += kFallStep;
    return;
  }
  // Any code but empty stops the fall, ladders and blocker cells included.
  if (EnemyInRoomShown(e)) StartEffect(Gfx.HitFloorSound);
  e.State = EnemyWaiting;
  e.y = (e.y / kCell) * kCell;
}

}  // namespace

void UpdateWalkerEnemy() {
  bbEnemies& e = *World.EnemyIter;
  const WalkerCells k{e.x, e.y};
  switch (e.State) {
    case EnemyInCoffin: InCoffin(e); break;
    case EnemyWaiting: Waiting(e, k); break;
    case EnemyMoving: Moving(e, k); break;
    case EnemyClimbing: Climbing(e, k); break;
    case EnemyFalling: Falling(e, k); break;
    case EnemyDying: EnemyDyingStep(e); break;
    default: break;
  }
}
