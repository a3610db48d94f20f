// What the level start does to the world: the per-level reset before the caption, and
// the loading of the level (and its solution) after it. The shell's level start and the
// headless start of the tools and tests both go through here, so they start a level
// exactly as the game does.
#include "world/world.h"

void ResetLevelState() {
  WorldState& w = World;
  WalkList(w.EnemyIter, [&] {
    bbEnemies& e = *w.EnemyIter;
    e.CoffineCounter = e.HaltingCounter = e.Fallcounter = e.JumpCounter = 0;
    e.LifeSpan = e.MovingCounter = e.FrameRate = 0;
  });
  WalkList(w.TrapIter, [&] {
    bbTraps& t = *w.TrapIter;
    t.Framecounter = t.timer = t.NumOfPass = 0;
  });
  WalkList(w.WeaponIter, [&] {
    bbWeapons& k = *w.WeaponIter;
    k.State = k.Timer = k.SpiningCounter = k.BoomCounter = k.CollideCounter = 0;
  });
  bbPlayers& p = *w.Player;
  p.FallCounter = 0;
  p.DyingCounter = 0;
  p.Action = ActionNone;
  p.State = HeldNothing;
  p.Direction = DirRight;
  p.Frame = 5;
  p.JumpFrame = 124;
  w.JumpStep = 0;
  w.SolutionIndex = 0;
  w.SolutionTicks = 0;
  w.RecCode = 0;
  w.RecLastCode = 0;
  w.SolutionLength = 0;
  w.ReplayExhausted = 0;
  w.Game->State = StatePlay;
}

void LoadLevelForStart() {
  WorldState& w = World;
  if (w.PlayerLevelMode == 0) {
    ++w.Game->Stage;
    LoadLevel("LEVEL " + IntToString(w.Game->Stage));
    w.LoadedStage = w.Game->Stage;
  } else {
    w.PlayerLevelName = "Tut" + IntToString(w.TutorialNumber);
    LoadLevel(w.PlayerLevelName);
  }
  if (w.SolutionPlaying == 1) LoadSolution();
  if (w.PlayerLevelMode == 1 || w.LoadedStage <= 25) w.MusicFile = "Song1.ogg";
}

void SetUpNewGamePlayer() {
  bbPlayers& p = *World.Player;
  p.Score = 0;
  p.Lives = 2;
  p.XS = 3;
  p.YS = 3;
}

LevelStartResult StartLevelHeadless(const HeadlessStart& start) {
  WorldState& w = World;
  if (!start.gameDir.empty()) {
    w.GameDir = start.gameDir;
    w.GameDirSlash = w.GameDir + "/";
    w.PlayerLevelsDir = w.GameDirSlash + "PlayerLevels/";
  }
  w.GameMode = start.gameMode;
  w.InEditor = 0;
  w.TutorialMode = 0;
  w.PlayerLevelMode = start.stage > 0 ? 0 : 1;
  ResetLevelState();
  w.Game->Stage = start.stage;
  w.LoadedStage = start.stage;
  w.SolutionPlaying = 0;
  if (start.levelBytes ? !LoadLevelBytes(*start.levelBytes)
                       : !start.level.empty() && !LoadLevelFile(start.level))
    return LevelStartResult::LevelRefused;
  if (!start.solution.empty()) {
    if (!LoadSolutionFile(start.solution)) return LevelStartResult::SolutionRefused;
    w.SolutionPlaying = 1;
  }
  return LevelStartResult::Started;
}

LevelStartResult StartNewGameHeadless(const HeadlessStart& start) {
  ResetWorld();
  SetUpNewGamePlayer();
  return StartLevelHeadless(start);
}
