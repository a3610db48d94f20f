// The level editor: one modal screen over the shared level state (grid, room map,
// record lists, counters), with its panels, tools, room operations and file dialogs.
//
// RunEditor is split into EnterEditor, RunEditorFrame and LeaveEditor so that a test can
// feed input, run one frame and look at the level.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "world/placement.h"   // the limits of a level

enum EditorTool : int32_t {
  ToolSolid = 1, ToolBrick = 2, ToolLadder = 3, ToolKnife = 4, ToolBoomerang = 5,
  ToolDrill = 6, ToolHammer = 7, ToolPick = 8, ToolScoop = 9, ToolGold = 10,
  ToolGrowingWall = 11, ToolCrumblingFloor = 12, ToolStoneBlock = 13,
  ToolVanishingLadder = 14, ToolPushDoorLeft = 15, ToolPushDoorRight = 16,
  ToolSwingDoorLeft = 17, ToolSwingDoorRight = 18, ToolWalker = 19, ToolChaser = 20,
  ToolRoller = 21, ToolJumper = 22, ToolPlayerStart = 23, ToolExitDoor = 24,
  ToolDecoration1 = 25, ToolDecoration2 = 26,
};


struct EditorState {
  // Kept from one visit of the editor to the next.
  int32_t EditorPanelsShown = 0;
  int32_t EditorStatsShown = 0;
  int32_t EditorGlowStep = 15;
  // Set at every entry.
  int32_t EditorHelpShown = 1;
  int32_t EditorClickDelay = 10;

  // One visit.
  int32_t Tool = ToolSolid;
  int32_t BoxX = 624, BoxY = 0;      // selection box reference
  int32_t Glow = 0;                  // green of the selection box
  int32_t OutlineCol = 0, OutlineRow = 0;   // pointer cell taken once per frame

  // The system's file dialog and the test for its program; tests put their own in place.
  std::string (*RequestFileHook)(const std::string& title, const std::string& extensions,
                                 int save, const std::string& initialPath) = RequestFile;
  bool (*FileDialogAvailableHook)() = FileDialogAvailable;
  // Set once the missing dialog program has been reported.
  int32_t DialogMissingReported = 0;

  // The screen copy behind InputLine, made once.
  Image* PromptScreen = nullptr;
};

extern EditorState& Editor;

// A fresh editor state (tests).
void ResetEditor();

// --- Editor screen ----------------------------------------------------------------------
void RunEditor();
void EnterEditor();
bool RunEditorFrame();     // one frame; false once the editor is to end
void LeaveEditor();
void DrawEditorPanels();
void DrawEditorEnemies();
void DrawLevelCounts(int32_t x);

// --- Tools and placement (run inside the frame) -------------------------------------------
void EditorLeftClick();
void EditorRightClick();
void EditorPaintHeld();

// --- Rooms, walls and prompts ---------------------------------------------------------------
void DeleteRoom(int32_t rx, int32_t ry);
void ConfirmDeleteRoom();
void ConfirmClearLevel();
void WallRoomBorder(int32_t thick, int32_t tool);
std::string InputLine(const std::string& prompt);

// --- File dialogs ----------------------------------------------------------------------------
void OpenLevelDialog();    // F5
void QuickSaveLevel();     // F6
void SaveLevelDialog();    // F7
