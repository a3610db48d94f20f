// The second half of the character's frame: the action in progress (jump, fall, dig, door
// passage, exit, dying) and the walk animation, and apart from them the drawing of the
// character. The exit completes the level and records it in "Played.Bin".
#include <cstdio>
#include <vector>

#include "world/player.h"
#include "world/world.h"

namespace {

// Another copy of the game on the same folder may have completed levels since this one
// read the record: a level completed in either stays completed.
void MergePlayedLevels(const std::string& path) {
  Stream* s = OpenReadFile(path);
  if (!s) return;
  for (int i = 1; i <= kLevelCount && !Eof(s); ++i) {
    const int b = ReadByte(s);
    if (b != 0 && (World.PlayedLevels[i] & 0xFF) == 0) World.PlayedLevels[i] = b;
  }
  Close(s);
}

void WritePlayedLevels() {
  const std::string& dir = World.SaveDirSlash.empty() ? World.GameDirSlash : World.SaveDirSlash;
  const std::string path = dir + "Played.Bin";
  MergePlayedLevels(path);
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= kLevelCount; ++i) bytes.push_back(static_cast<uint8_t>(World.PlayedLevels[i] & 0xFF));
  if (!WriteFileAtomic(path, bytes)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

void CompleteLevel() {
  WorldState& w = World;
  bbExitDoors& d = *w.ExitDoor;
  d.FrameCounter = 0;
  d.FrameRate = 0;
  w.WeaponsList.RemoveAll();
  if (w.SolutionPlaying == 0 && w.PlayerLevelMode == 1) SaveSolution();
  w.Game->State = StateLevelStart;
  w.SolutionPlaying = 0;
  if (w.TutorialMode == 1 && w.TutorialNumber > 10) w.Game->State = StateTitle;
  if (w.PlayerLevelMode == 0) {
    const int32_t stage = w.Game->Stage;
    // Only levels 1..kLevelCount have an entry; a stage outside them is recorded nowhere.
    if (stage >= 1 && stage <= kLevelCount) w.PlayedLevels[stage] = stage;
    WritePlayedLevels();
  }
  if (LevelCompletedHook) LevelCompletedHook();
}

}  // namespace

void RunDoorPassageFrame() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  const int32_t action = p.Action;
  WalkList(w.TrapIter, [&] {
    bbTraps& t = *w.TrapIter;
    if (t.State != TrapMoving) return;
    RecordLiveStep(w.RecCode);
    ++t.FrameRate;
    const int32_t tx = t.X;
    int32_t end = 0;
    bool leftward = true;
    switch (action) {
      case ActionPushDoorLeft: end = 24 * tx - 48; break;
      case ActionPushDoorRight: end = 24 * tx + 48; leftward = false; break;
      case ActionSwingDoorLeft: end = 24 * tx - 24; break;
      default: end = 24 * tx + 24; leftward = false; break;
    }
    int32_t gap = p.X - end;
    if (gap > 1 || gap < -1) {
      p.X += leftward ? -3 : 3;
      if (t.FrameRate % 5 == 0) ++p.FrameRate;
    }
    if (t.FrameRate > 9) {
      ++t.Framecounter;
      t.Frame += leftward ? 1 : -1;
      t.FrameRate = 0;
    }
    if (t.Framecounter >= 3) {
      if (action == ActionPushDoorLeft || action == ActionPushDoorRight) {
        int32_t col = t.Roomx * kRoomColumns + (action == ActionPushDoorLeft ? tx : tx + 1);
        for (int32_t row = t.Y; row <= t.Y + t.Height - 2; ++row)
          SetMap(col, t.Roomy * kRoomRows + row, TileSolid);
      } else {
        t.Frame += action == ActionSwingDoorLeft ? -3 : 3;
        StartEffect(Gfx.CloseCofSound);
      }
      t.State = TrapIdle;
      t.NumOfPass = 0;
      t.Framecounter = 0;
      p.Action = ActionNone;
    }
  });
}

void RunExitFrame() {
  WorldState& w = World;
  bbExitDoors& d = *w.ExitDoor;
  w.AllGoldJingle = 0;
  d.State = DoorExiting;
  ++d.FrameRate;
  if (d.FrameCounter <= 1) {
    // Rollers give back the cells they hold before every enemy leaves.
    WalkList(w.EnemyIter, [&] {
      const bbEnemies& e = *w.EnemyIter;
      if (e.Kind != EnemyRoller) return;
      int32_t c = e.x / 24, r = e.y / 24;
      SetMap(c, r, e.Block1);
      SetMap(c + 1, r, e.Block2);
      SetMap(c, r + 1, e.Block3);
      SetMap(c + 1, r + 1, e.Block4);
    });
    w.EnemiesList.RemoveAll();
  }
  if (d.FrameRate > 24) {
    d.FrameRate = 0;
    d.Frame = d.FrameCounter + 17;
    ++d.FrameCounter;
  }
  if (d.FrameCounter == 1 && d.FrameRate == 1) StartEffect(Gfx.ExitingSound);
  if (d.FrameCounter > 13) CompleteLevel();
}

void RunDyingFrame() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  // A death already carried out (its level start or game over is due) is not carried out
  // again: the pause loop goes on running the action while the play frame waits, and each
  // repeat would take one more level off the stage number.
  if (w.Game->State == StateLevelStart || w.Game->State == StateGameOver) return;
  p.Frame = 126;
  if (p.DyingCounter == 0) {
    StartEffect(Gfx.KilledSound);
    if (w.MusicChannel) Stop(w.MusicChannel);
  }
  p.FrameRate = (p.FrameRate + 1) % 8;
  if (p.FrameRate == 0) p.FrameCounter = (p.FrameCounter + 1) % 4;
  ++p.DyingCounter;
  if (p.DyingCounter > 99) {
    p.Frame = 123;
    p.FrameCounter = 0;
  }
  if (p.DyingCounter > 150) {
    p.DyingCounter = 0;
    --w.Game->Stage;
    w.Game->State = StateLevelStart;
    p.Frame = 123;
    if (p.Lives <= 0 && w.GameMode == 2) {
      w.Game->State = StateGameOver;
      w.PlayerLevelMode = 0;
    } else {
      p.Lives = 1;
    }
  }
}

void AdvancePlayerAction() {
  WorldState& w = World;
  bbPlayers& p = *w.Player;
  switch (p.Action) {
    case ActionJump: RunJumpFrame(); break;
    case ActionFall: RunFallFrame(); break;
    case ActionDigSide: RunSideDigFrame(); break;
    case ActionDigDown: RunDownDigFrame(); break;
    case ActionPushDoorLeft:
    case ActionPushDoorRight:
    case ActionSwingDoorLeft:
    case ActionSwingDoorRight: RunDoorPassageFrame(); break;
    case ActionExit: RunExitFrame(); break;
    case ActionDie: RunDyingFrame(); break;
    default: break;
  }
  if (p.Action != ActionJump) {
    const PlayInput& in = World.Input;
    const bool arrows = in.HeldLeft || in.HeldRight || in.HeldUp || in.HeldDown;
    auto animate = [&] {
      if (p.FrameRate > 7) {
        p.FrameRate = 0;
        p.FrameCounter = (p.FrameCounter + 1) % 4;
      }
    };
    if (arrows || p.Action != ActionNone) {
      animate();
    } else if (in.Replay && in.Code > 0) {
      animate();
    } else {
      p.FrameCounter = p.Direction == DirRight ? 1 : 0;
    }
  }
}

void DrawPlayerAction() {
  const bbPlayers& p = *World.Player;
  if (p.Action == ActionExit) return;   // walked out through the door: not drawn
  DrawUntinted(Gfx.PlayerImage, p.X, p.Y, p.Frame + p.FrameCounter);
}

void UpdatePlayerAction() {
  DrawDigInProgress();
  AdvancePlayerAction();
  DrawPlayerAction();
}
