// The world's state: one plain struct with one instance, `World`. A test starts from a
// fresh world with ResetWorld(); a tool saves and restores the whole world by copying it.
// The names are those the rules use (World.WorldMap, World.Player->X, ...).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "world/records.h"
#include "world/player_state.h"
#include "world/enemy_state.h"
#include "world/input.h"

// Cell codes of the level grid.
enum TileCode : int32_t {
  TileEmpty = 0, TileSolid = 1, TileBrick = 2, TileLadder = 3, TileTrapLadder = 4,
  TileBlocker = 88, TileLadderRight = 99,
};

// Cell classes the rules test: solid or brick, and a ladder's left cell (of either ladder).
inline bool IsWall(int32_t cell) { return cell == TileSolid || cell == TileBrick; }
inline bool IsWallOrBlocker(int32_t cell) { return IsWall(cell) || cell == TileBlocker; }
inline bool IsLadder(int32_t cell) { return cell == TileLadder || cell == TileTrapLadder; }
inline bool IsAnyLadder(int32_t cell) { return IsLadder(cell) || cell == TileLadderRight; }

enum GameState : int32_t {
  StatePlay = 26, StateLevelStart = 27, StateGameOver = 28, StateTitle = 31, StateEditor = 32,
  StateLeaveOptions = 99,
};

enum PlayerAction : int32_t {
  ActionNone = 0, ActionDigSide = 9, ActionDigDown = 11, ActionJump = 13, ActionFall = 14,
  ActionClimb = 15, ActionDie = 16, ActionPushDoorLeft = 22, ActionPushDoorRight = 23,
  ActionSwingDoorLeft = 24, ActionSwingDoorRight = 25, ActionExit = 26,
};

enum HeldItem : int32_t {
  HeldNothing = 0, HeldKnife = 1, HeldBoomerang = 2, HeldDrill = 3, HeldHammer = 4,
  HeldPick = 5, HeldScoop = 6, UsingDrill = 7, UsingHammer = 8, UsingPick = 9, UsingScoop = 10,
};

enum ItemKind : int32_t {
  ItemKnife = 0, ItemBoomerang = 1, ItemDrill = 2, ItemHammer = 3, ItemPick = 4, ItemScoop = 5,
  ItemGold = 6,
};

enum ExitDoorState : int32_t { DoorNotPlaced = 0, DoorClosed = 1, DoorOpen = 2, DoorExiting = 3 };

enum InputCode : int32_t {
  InputIdle = 0, InputLeft = 1, InputRight = 2, InputDown = 3, InputUp = 4, InputJumpUp = 5,
  InputJumpLeft = 6, InputJumpRight = 7, InputThrow = 8, InputDigSide = 9, InputDigDown = 10,
  InputFalling = 11, InputExit = 100,
};

constexpr int32_t kMapColumns = 197;
constexpr int32_t kMapRows = 147;
constexpr int32_t kRoomColumns = 32;
constexpr int32_t kRoomRows = 24;
constexpr int32_t kCell = 24;
// A room in pixels; the level's pixels run room column * kRoomWidth + the room's own.
constexpr int32_t kRoomWidth = kRoomColumns * kCell;    // 768
constexpr int32_t kRoomHeight = kRoomRows * kCell;      // 576
constexpr int32_t kSolutionEntries = 5001;
// The numbered levels 1..kLevelCount and the tutorials 1..kTutorialCount.
constexpr int32_t kLevelCount = 70;
constexpr int32_t kTutorialCount = 11;

// The jump tables by step 0..18: the character's and the jumpers' steps across (DX) and
// up or down (DY), and the rollers' bounce (HopDY). The world's copies start as these and
// the start-up copies them in again.
constexpr int32_t kJumpSteps = 19;
using JumpTable = std::array<int32_t, kJumpSteps>;
inline constexpr JumpTable kJumpDX = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0};
inline constexpr JumpTable kJumpDY = {0, 0, 0, -12, -12, -6, -6, -6, -3, 0, 0, 0, 3, 6, 6, 6, 12, 12, 0};
inline constexpr JumpTable kHopDY = {-12, -6, -3, -3, 0, 0, 3, 3, 6, 12, -12, -3, 0, 3, 12, -6, 0, 6, 0};

// The character's rule state (player_state.h) is mixed in, so the whole world stays one
// copyable value; the traps, weapons and enemies keep theirs in their records.
struct WorldState : PlayerRulesState {
  // Record lists, the single records and the walk globals.
  RecordList<bbPlayers> PlayersList;
  RecordList<bbGames> GamesList;
  RecordList<bbExitDoors> ExitDoorsList;
  RecordList<bbItems> ItemsList;
  RecordList<bbEnemies> EnemiesList;
  RecordList<bbTraps> TrapsList;
  RecordList<bbWeapons> WeaponsList;
  RecordList<bbstatuses> StatusesList;
  Ref<bbPlayers> Player;
  Ref<bbExitDoors> ExitDoor;
  Ref<bbGames> Game;
  Ref<bbItems> ItemIter;
  Ref<bbEnemies> EnemyIter;
  Ref<bbTraps> TrapIter;
  Ref<bbWeapons> WeaponIter;
  Ref<bbstatuses> StatusIter;

  // The level grid, indexed [room column * 32 + column][room row * 24 + row].
  int32_t WorldMap[kMapColumns][kMapRows] = {};
  int32_t RoomExists[7][7] = {};
  int32_t RoomX = 0, RoomY = 0;   // the room shown

  // Level bookkeeping.
  int32_t RoomCount = 0, ItemCount = 0, GoldCount = 0, EnemyCount = 0, TrapCount = 0,
          StatusCount = 0, TileSet = 0, BackdropFrame = 0, StartX = 0, StartY = 0;
  std::string LevelName, LevelFileName, EditorFileName, MusicFile;
  int32_t InEditor = 0, TutorialMode = 0, TutorialNumber = 0, PlayerLevelMode = 0;

  // The frame's input (input.h).
  PlayInput Input;

  // Solution recorder.
  int32_t SolutionData[2][kSolutionEntries] = {};
  int32_t SolutionIndex = 0, SolutionTicks = 0, RecCode = 0, RecLastCode = 0,
          SolutionPlaying = 0, SolutionLength = 0;

  // Settings the rules read (the shell reads and writes their files).
  int32_t GameMode = 1;
  int32_t JoystickEnabled = 0;
  float MusicVolume = 1.0f, SfxVolume = 0.3f;
  float SavedMusicVolume = 1.0f, SavedSfxVolume = 0.3f;
  int32_t PlayedLevels[kLevelCount + 1] = {};
  std::string GameDir, GameDirSlash, PlayerLevelsDir;
  // Where "prefs.ini", "Country.ini", "Played.Bin" and "PlayerLevels/" are kept when the
  // game folder cannot be written (the user's data folder, ending in "/"); empty: in the
  // game folder.
  std::string SaveDirSlash;

  // Sound channels and the all-gold jingle.
  Channel SfxChannel = 0, MusicChannel = 0;
  int32_t AllGoldJingle = 0;

  // The jump tables, as kJumpDX, kJumpDY and kHopDY.
  JumpTable JumpDX = kJumpDX;
  JumpTable JumpDY = kJumpDY;
  JumpTable HopDY = kHopDY;
};

extern WorldState World;

// True while the frame's input is replayed from the solution: nothing is recorded then.
inline bool Replaying() { return World.Input.Replay != 0; }

// Fresh world: empty lists, then Player, ExitDoor and Game created in that order.
void ResetWorld();

template <> inline RecordList<bbPlayers>& ListOf<bbPlayers>() { return World.PlayersList; }
template <> inline RecordList<bbGames>& ListOf<bbGames>() { return World.GamesList; }
template <> inline RecordList<bbExitDoors>& ListOf<bbExitDoors>() { return World.ExitDoorsList; }
template <> inline RecordList<bbItems>& ListOf<bbItems>() { return World.ItemsList; }
template <> inline RecordList<bbEnemies>& ListOf<bbEnemies>() { return World.EnemiesList; }
template <> inline RecordList<bbTraps>& ListOf<bbTraps>() { return World.TrapsList; }
template <> inline RecordList<bbWeapons>& ListOf<bbWeapons>() { return World.WeaponsList; }
template <> inline RecordList<bbstatuses>& ListOf<bbstatuses>() { return World.StatusesList; }

// Reads and writes of the rules that fell outside the grid, counted so that a test can
// tell that none does (no rule is meant to reach past the grid's margin).
inline uint64_t OffGridReads = 0, OffGridWrites = 0;

// The level grid read safely: a cell outside the grid reads as empty.
inline int32_t MapAt(int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= kMapColumns || row >= kMapRows) {
    ++OffGridReads;
    return TileEmpty;
  }
  return World.WorldMap[col][row];
}
inline void SetMap(int32_t col, int32_t row, int32_t code) {
  if (col < 0 || row < 0 || col >= kMapColumns || row >= kMapRows) {
    ++OffGridWrites;
    return;
  }
  World.WorldMap[col][row] = code;
}
