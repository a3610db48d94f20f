// Jumpers: they move only by jumping, jump after jump along the shared jump arc, turn at
// walls, drop off ledges and take ladders toward the character's height when they land
// beside one.
#include "world/hazards_internal.h"

namespace {

constexpr int32_t kRisePhase = 20;
constexpr int32_t kRisePhases = 6;
constexpr int32_t kJumpSteps = 18;
constexpr int32_t kEndPictureStep = 14;
constexpr int32_t kClimbPeriod = 10;
constexpr int32_t kDriftPeriod = 4;
constexpr int32_t kFallStep = 6;
constexpr int32_t kClimbStep = 3;
constexpr int32_t kTurnLimit = 14;

// The cells around the jumper, at the place it had when its frame began (not read again
// after it moves); each is read only where a state needs it.
struct JumperCells {
  int32_t x, y;
  int32_t L0() const { return CellAtPixel(x - 3, y); }         // left, upper row
  int32_t R0() const { return CellAtPixel(x + 48, y); }        // right, upper row
  int32_t M0() const { return CellAtPixel(x, y); }             // own left column, upper
  int32_t N0() const { return CellAtPixel(x + 47, y); }        // own right column, upper
  int32_t B12() const { return CellAtPixel(x + 12, y + 48); }  // under it
  int32_t B24() const { return CellAtPixel(x + 24, y + 48); }
  int32_t B42() const { return CellAtPixel(x + 42, y + 48); }
  int32_t LL() const { return CellAtPixel(x - 3, y + 47); }    // left, lower row
  int32_t RR() const { return CellAtPixel(x + 48, y + 47); }   // right, lower row
  int32_t ML() const { return CellAtPixel(x, y + 47); }        // own left column, lower
  int32_t MR() const { return CellAtPixel(x + 47, y + 47); }   // own right column, lower
  int32_t LD() const { return CellAtPixel(x, y + 3); }         // own left column, upper
  int32_t LU() const { return CellAtPixel(x + 3, y + 52); }    // under its left part
};

void InCoffin(bbEnemies& e) {
  if (e.CoffineCounter == 0 && e.FrameRate == 0 && EnemyInRoomShown(e))
    StartEffect(Gfx.CrtPonySound);
  e.Visible = 1;
  if (++e.FrameRate >= kRisePhase) {
    e.FrameRate = 0;
    ++e.CoffineCounter;
    e.framecounter ^= 1;
  }
  if (EnemyInRoomShown(e)) e.frame = 28;
  if (e.CoffineCounter > kRisePhases) e.State = EnemyWaiting;
}

// Picks the character's side, then jumps.
void Waiting(bbEnemies& e) {
  e.State = EnemyMoving;
  e.Direction = e.x <= PlayerLevelX() ? 1 : 0;
  e.frame = 15 + e.Direction;
}

void JumpStep(bbEnemies& e, const JumperCells& k) {
  const int32_t n = e.JumpCounter;
  // Sideways. Only a wall met at the first step makes it turn (and count the turn); a
  // jumper turned from the left goes on with the rule for the right, on the same cells.
  bool facesRight = e.Direction == DirRight;
  if (!facesRight) {
    if (IsWall(k.ML())) {
      if (IsWall(k.L0()) && n == 0) {
        e.Direction = DirRight;
        ++e.LifeSpan;
        e.x += 3;
        facesRight = true;
      }
    } else {
      e.x -= World.JumpDX[n];
      e.frame = 15;
    }
  }
  if (facesRight) {
    if (IsWall(k.MR())) {
      if (IsWall(k.R0()) && n == 0) {
        e.Direction = DirLeft;
        ++e.LifeSpan;
        e.x -= 3;
      }
    } else {
      e.x += World.JumpDX[n];
      e.frame = 16;
    }
  }

  if (n <= 9) {
    e.y += World.JumpDY[n];
  } else {
    // On the way down it stops sinking onto a floor, and lands on a step it jumps against.
    if (!IsWall(k.B24()) && !IsWall(k.B42()) && !IsWall(k.B12()))
      e.y += World.JumpDY[n];
    if (e.y - kRoomHeight * e.RoomY > 1) {
      if (e.Direction == DirLeft) {
        if (!IsWall(k.L0()) && IsWall(k.LL())) {
          e.x -= 4;
          e.y = (e.y / kCell) * kCell;
        }
      } else if (!IsWall(k.R0()) && IsWall(k.RR())) {
        e.x += 4;
        e.y = (e.y / kCell) * kCell;
      }
    }
  }

  e.JumpCounter = n + 1;
  if (e.JumpCounter >= kEndPictureStep) e.frame = e.Direction == DirLeft ? 14 : 17;
  if (e.JumpCounter >= kJumpSteps) {
    e.JumpCounter = 0;
    e.y = (e.y / kCell) * kCell;
    // Nothing under it, or its upper row in something (a ladder beside it, for one).
    if ((k.B12() == TileEmpty && k.B42() == TileEmpty) || k.M0() != TileEmpty ||
        k.N0() != TileEmpty)
      e.State = EnemyFalling;
  }
}

void Jumping(bbEnemies& e, const JumperCells& k) {
  if (e.JumpCounter == 0 && EnemyInRoomShown(e)) StartEffect(Gfx.PonySound);
  e.framecounter = 0;
  if (++e.FrameRate > 2) {
    e.FrameRate = 0;
    JumpStep(e, k);
  }
  if (e.LifeSpan > kTurnLimit) {
    e.LifeSpan = 0;
    e.State = EnemyDying;
  }
}

void StartClimb(bbEnemies& e, int32_t x, int32_t ys) {
  e.x = x;
  e.State = EnemyClimbing;
  e.frame = 18;
  e.ys = ys;
}

void Falling(bbEnemies& e, const JumperCells& k) {
  // A trap ladder under its left part does not hold it, under its right part it does.
  const int32_t b12 = k.B12(), b42 = k.B42();
  const bool lands = IsWall(b12) || b12 == TileLadder || IsWall(k.B24()) ||
                     IsWall(b42) || b42 == TileTrapLadder ||
                     (b12 == TileLadderRight && b42 == TileLadderRight);
  if (!lands) {
    e.y += kFallStep;
    if (++e.FrameRate >= kDriftPeriod) {
      e.FrameRate = 0;
      if (e.Direction == DirLeft) {
        if (!IsWall(k.L0())) e.x -= 1;
      } else if (!IsWall(k.R0())) {
        e.x += 1;
      }
    }
    return;
  }
  // Landed: beside a ladder, and at another height than the character, it climbs.
  e.State = EnemyMoving;
  e.JumpCounter = 0;
  e.y = (e.y / kCell) * kCell;
  const int32_t cy = PlayerLevelY();
  const int32_t c = e.x / kCell;
  if (e.y > cy) {
    if (IsLadder(k.LD()))
      StartClimb(e, c * kCell, -kClimbStep);
    else if (k.LD() == TileLadderRight)
      StartClimb(e, (c - 1) * kCell, -kClimbStep);
  } else if (e.y < cy) {
    if (IsLadder(k.LU()))
      StartClimb(e, c * kCell, kClimbStep);
    else if (k.LU() == TileLadderRight)
      StartClimb(e, (c - 1) * kCell, kClimbStep);
  }
}

void Climbing(bbEnemies& e, const JumperCells& k) {
  e.y += e.ys;
  if (++e.FrameRate >= kClimbPeriod) {
    e.FrameRate = 0;
    e.framecounter ^= 1;
  }
  if (e.ys < 0) {
    if (k.B12() == TileEmpty && k.B42() == TileEmpty) {
      e.State = EnemyWaiting;   // risen above the ladder: it picks a side again
      e.y = (e.y / kCell) * kCell + kCell;
    } else if (IsWall(k.M0()) || IsWall(k.N0())) {
      e.ys = -e.ys;
      e.y = (e.y / kCell) * kCell + kCell;
    }
  } else {
    if (k.N0() == TileEmpty && k.B12() == TileEmpty && k.M0() == TileEmpty &&
        k.B42() == TileEmpty) {
      e.State = EnemyFalling;
    } else if (IsWall(k.B12()) || IsWall(k.B42())) {
      e.State = EnemyWaiting;
      e.y = (e.y / kCell) * kCell;
    }
  }
}

}  // namespace

void UpdateJumperEnemy() {
  bbEnemies& e = *World.EnemyIter;
  const JumperCells k{e.x, e.y};
  switch (e.State) {
    case EnemyInCoffin: InCoffin(e); break;
    case EnemyWaiting: Waiting(e); break;
    case EnemyMoving: Jumping(e, k); break;
    case EnemyFalling: Falling(e, k); break;
    case EnemyClimbing: Climbing(e, k); break;
    case EnemyDying: EnemyDyingStep(e); break;
    default: break;
  }
}
