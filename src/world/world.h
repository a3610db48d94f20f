// What the shell, the editor and the tools call of the world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/media.h"
#include "world/state.h"

// The world calls back into the shell only to keep the level's music playing
// (UpdateWorld's first step). Null in tests and tools.
inline void (*PlayMusicHook)() = nullptr;
// Called once when the exit completes a level, after Game.State, SolutionPlaying and
// "Played.Bin" have been updated; the shell clears the keys there. Null in tests; the
// replay checker notes the completion.
inline void (*LevelCompletedHook)() = nullptr;

// One play frame's world update (traps, items and exit door, weapons, enemies, player).
void UpdateWorld();
// Carries out and draws the character's action in progress (after the room drawers): the
// dig's picture as the frame finds it, the advance, then the character.
void UpdatePlayerAction();
// Its halves: the rules alone (the headless step runs only this), and the character drawn
// as the advance left it (not while walking out through the exit).
void AdvancePlayerAction();
void DrawPlayerAction();
// The world's part of one play frame, as the play loop runs it, for tools and tests: the
// frame's input `in` (ReplayInput() for a replay), UpdateWorld, the character's action
// (advanced, nothing drawn) and the replay's advance.
void StepPlayFrame(const PlayInput& in);

// ---- Level file --------------------------------------------------------------------
// LoadLevel reads the file part of name from the current level folder (PlayerLevelsDir
// in the editor state, else GameDirSlash + "Levels/"), changing the current directory
// there. The file is opened for reading only. A file that cannot be read (missing, not a
// regular file, larger than any level) leaves EditorFileName empty; a refused file (bad
// signature, shorter than its counts, out-of-range values) names it in EditorFileName.
// Both write a one-line reason to standard error and leave the level in memory unchanged.
// Bytes after the last decoration are ignored.
void LoadLevel(const std::string& name);
// The same reader on an explicit path (tools and tests; no directory change). Sets
// LevelFileName and EditorFileName as LoadLevel does. True when the level was loaded.
bool LoadLevelFile(const std::string& path);
// The reader on the bytes of a level file (no names, no message): true when they held a
// level, which then replaces the level in memory; else the level stays.
bool LoadLevelBytes(const std::vector<uint8_t>& bytes);
// The reason the last load refused its file ("" after a load).
const std::string& LevelLoadError();
// SaveLevel writes the level in memory to PlayerLevelsDir + the file part of name;
// SaveLevelTo writes it to an explicit path (the level compiler). Both write a temporary
// file and rename it over the old one; false (with a line on standard error) on failure,
// and only a level that was written takes the file's name (EditorFileName).
bool SaveLevel(const std::string& name);
bool SaveLevelTo(const std::string& path);
// The level in memory as level-file bytes.
std::vector<uint8_t> EncodeLevel();

// ---- Solution recorder -------------------------------------------------------------
void RecordInputStep(int32_t code);
// RecordInputStep for the frame of a live play; a replayed frame records nothing.
void RecordLiveStep(int32_t code);
// The frame's input of a replay: the replayed entry's code, no press, no arrow held.
PlayInput ReplayInput();
// The replayed entry's code; 0 once the replay has played its last loaded entry.
int32_t ReplayCode();
void AdvanceReplay();
// Reads GameDirSlash + "Levels/" + LevelName + ".SOL", opened for reading only. A file
// that cannot be read (missing, not a regular file, larger than 5001 records) or is
// refused (truncated, count outside 1..5000) makes SolutionPlaying 0: the level is played
// live; a one-line reason goes to standard error.
void LoadSolution();
// The same reader on an explicit path; true when the solution was loaded.
bool LoadSolutionFile(const std::string& path);
// The reader on the bytes of a solution file (no message): true when they were loaded.
bool LoadSolutionBytes(const std::vector<uint8_t>& bytes);
// The reason the last solution load failed ("" after a load).
const std::string& SolutionLoadError();
// Writes PlayerLevelsDir + LevelName + ".SOL" (SaveSolutionTo: an explicit path) through
// a temporary file; false (with a line on standard error) when it cannot be written.
bool SaveSolution();
bool SaveSolutionTo(const std::string& path);

// A solution as runs: one code held for `frames` frames (1 or more).
struct SolutionRun {
  int32_t code = 0;
  int32_t frames = 0;
};
// The solution file of runs: each run's frames after its first, and the last record the
// open slot a reader replaces by the run before it. Saving refuses more than 5000 runs.
std::vector<uint8_t> EncodeSolutionRuns(const std::vector<SolutionRun>& runs);
bool SaveSolutionRuns(const std::vector<SolutionRun>& runs, const std::string& path);
// A replay fed while it is being made (the route compiler): run `index` plays `code`
// from the next frame on, for as long as it is not closed; the run before it is closed
// at `framesBefore` frames. False when `index` is past the last run a solution holds.
constexpr int32_t kOpenRunFrames = 1 << 30;
bool BeginReplayRun(int32_t index, int32_t code, int32_t framesBefore);

// ---- Level start -------------------------------------------------------------------
// The level start's reset of the per-level state (stores Game.State = StatePlay).
void ResetLevelState();
// The loading steps of the level start, after the caption: a numbered level raises
// Game.Stage by one and loads "LEVEL <Stage>" (LoadedStage = Stage), a tutorial loads
// "Tut" + TutorialNumber (PlayerLevelName); then, when SolutionPlaying is 1, the solution
// named by LevelName (the caller sets it before the caption); then the level music
// (MusicFile = "Song1.ogg" for tutorials and levels up to 25).
void LoadLevelForStart();
// A new game's character, as the title's start sets it: Lives 2, Score 0, XS and YS 3.
void SetUpNewGamePlayer();

// ---- Headless level start (tools, tests, benchmarks) --------------------------------
struct HeadlessStart {
  std::string level;      // level file; empty: the level in memory (built in code after)
  const std::vector<uint8_t>* levelBytes = nullptr;   // the level file's bytes, in its place
  std::string solution;   // solution file; empty: the level is played live
  int32_t gameMode = 1;
  // The numbered level's stage, recorded in "Played.Bin" when it is completed; 0: a level
  // of one's own (PlayerLevelMode 1), recorded nowhere.
  int32_t stage = 1;
  // The game folder a completed play writes into; empty: the folders are left as they are.
  std::string gameDir;
};
enum class LevelStartResult { Started, LevelRefused, SolutionRefused };
// The level start as the game runs it, on the world as it is (what the character carries
// from the play before stays): the per-level reset, the stage, the level file and its
// solution, which switches the replay on. A refused file has said why on standard error;
// a missing one leaves EditorFileName empty (level) or no file there (solution).
LevelStartResult StartLevelHeadless(const HeadlessStart& start);
// A new game's first level: a fresh world, a new game's character, then StartLevelHeadless.
LevelStartResult StartNewGameHeadless(const HeadlessStart& start);
