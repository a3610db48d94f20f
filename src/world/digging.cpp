// Digging through brick with the four tools: drill and hammer sideways, pick and scoop
// down into the floor beside the character.
#include "world/player.h"
#include "world/world.h"

namespace {

// A cell of the room shown relative to the cell of the body's top-left corner.
struct Cell {
  int32_t col, row;
};

Cell Base() {
  const bbPlayers& p = *World.Player;
  return {World.RoomX * kRoomColumns + p.X / 24, World.RoomY * kRoomRows + p.Y / 24};
}

// The two cells of a pair: sideways (drill, hammer) or in the floor row (pick, scoop);
// pair 0 is the first, pair 1 the one behind or below it.
void PairCells(bool sideways, bool right, int32_t pair, Cell out[2]) {
  Cell b = Base();
  if (sideways) {
    int32_t col = right ? b.col + 2 + pair : b.col - pair;
    out[0] = {col, b.row};
    out[1] = {col, b.row + 1};
  } else {
    int32_t row = b.row + 2 + pair;
    out[0] = right ? Cell{b.col + 2, row} : Cell{b.col - 1, row};
    out[1] = right ? Cell{b.col + 3, row} : Cell{b.col, row};
  }
}

bool PairIsBrick(bool sideways, bool right, int32_t pair) {
  Cell c[2];
  PairCells(sideways, right, pair, c);
  return MapAt(c[0].col, c[0].row) == TileBrick && MapAt(c[1].col, c[1].row) == TileBrick;
}

void ClearPair(bool sideways, bool right, int32_t pair) {
  Cell c[2];
  PairCells(sideways, right, pair, c);
  SetMap(c[0].col, c[0].row, TileEmpty);
  SetMap(c[1].col, c[1].row, TileEmpty);
}

// The dig is at a pair this frame: the first three phases, and all six of a two-pair dig.
bool PairInProgress() { return World.DigPhase <= 2 || World.DigKind == DigTwoPairs; }
// The down dig's pair: the second from phase 3 on.
int32_t DownPair() { return World.DigPhase >= 3 ? 1 : 0; }

void BeginDig(int32_t frame, int32_t action, int32_t state) {
  bbPlayers& p = *World.Player;
  p.Frame = frame;
  p.Action = action;
  p.State = state;
  World.DigPhase = 0;
  World.DigTimer = 0;
  World.DigFrame = 0;
}

// Steps 4 and 5 shared by both digs: the phase clock, then the end test.
void AdvanceDig(bool sideways) {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  ++w.DigTimer;
  if (w.DigTimer >= 15) {
    w.DigTimer = 0;
    ++w.DigPhase;
    w.DigFrame = (w.DigFrame + 1) % 3;
    if (sideways && w.DigPhase == 3) p.X += p.Direction == DirLeft ? -24 : 24;
  }
  p.FrameRate += 2;
  if ((w.DigPhase == 3 && w.DigKind == DigOnePair) || w.DigPhase >= 6) {
    p.State = HeldNothing;
    p.Action = ActionNone;
    w.DigPhase = 0;
    w.DigFrame = 0;
    p.Frame = p.Direction * 4;
  }
}

}  // namespace

void StartDig() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  const bool right = p.LastDirection == DirRight;
  switch (p.State) {
    case HeldDrill:
      if (!Replaying()) w.RecCode = InputDigSide;
      if ((right && w.ProbeTR == TileBrick && w.ProbeBR == TileBrick) ||
          (!right && w.ProbeTL == TileBrick && w.ProbeBL == TileBrick)) {
        w.DigKind = PairIsBrick(true, right, 1) ? DigTwoPairs : DigOnePair;
        BeginDig(right ? 88 : 84, ActionDigSide, UsingDrill);
      }
      break;
    case HeldHammer:
      if (!Replaying()) w.RecCode = InputDigSide;
      if ((right && w.ProbeTR == TileBrick && w.ProbeBR == TileBrick) ||
          (!right && w.ProbeTL == TileBrick && w.ProbeBL == TileBrick))
        BeginDig(right ? 96 : 92, ActionDigSide, UsingHammer);
      w.DigKind = DigOnePair;
      break;
    case HeldPick:
      if (!Replaying()) w.RecCode = InputDigDown;
      w.DigKind = DigOnePair;
      if (PairIsBrick(false, right, 0)) {
        if (PairIsBrick(false, right, 1)) w.DigKind = DigTwoPairs;
        BeginDig(right ? 104 : 100, ActionDigDown, UsingPick);
      }
      break;
    case HeldScoop:
      if (!Replaying()) w.RecCode = InputDigDown;
      if (PairIsBrick(false, right, 0)) BeginDig(right ? 112 : 108, ActionDigDown, UsingScoop);
      w.DigKind = DigOnePair;
      break;
    default:
      break;
  }
}

void RunSideDigFrame() {
  WorldState& w = World;
  const bbPlayers& p = *w.Player;
  const bool right = p.LastDirection == DirRight;
  RecordLiveStep(w.RecCode);
  // The second pair lies where the first did, seen from the position after the step.
  if (PairInProgress()) ClearPair(true, right, 0);
  if (w.DigTimer == 0 && (w.DigPhase == 0 || w.DigPhase == 3)) {
    if (p.State == UsingDrill) StartEffect(Gfx.DrillSound);
    else if (p.State == UsingHammer) StartEffect(Gfx.HammerSound);
  }
  AdvanceDig(true);
}

void RunDownDigFrame() {
  WorldState& w = World;
  const bbPlayers& p = *w.Player;
  const bool right = p.LastDirection == DirRight;
  RecordLiveStep(w.RecCode);
  if (PairInProgress()) ClearPair(false, right, DownPair());
  if (w.DigTimer == 0 && (w.DigPhase == 0 || w.DigPhase == 3)) {
    if (p.State == UsingPick) StartEffect(Gfx.PickSound);
    else if (p.State == UsingScoop) StartEffect(Gfx.ScoopSound);
  }
  AdvanceDig(false);
}

void DrawDigInProgress() {
  const WorldState& w = World;
  const bbPlayers& p = *w.Player;
  if ((p.Action != ActionDigSide && p.Action != ActionDigDown) || !PairInProgress()) return;
  const bool right = p.LastDirection == DirRight;
  const int32_t c = p.X / 24, r = p.Y / 24;
  if (p.Action == ActionDigSide) {
    const int32_t frame = w.DigFrame + 6 * w.TileSet + (right ? 3 : 0);
    DrawUntinted(Gfx.HDigBlockImage, right ? 24 * c + 48 : 24 * c, 24 * r, frame);
  } else {
    DrawUntinted(Gfx.VDigBlockImage, right ? 24 * c + 48 : 24 * c - 24, 24 * r + 48 + 24 * DownPair(),
                 3 * w.TileSet + w.DigFrame);
  }
}
