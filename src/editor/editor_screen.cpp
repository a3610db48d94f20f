// The editor screen: entry and exit, the frame with its drawing, panels, keys, counters
// and captions.
#include "editor/editor.h"
#include "editor/editor_internal.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

// Runs the editor as a loop between EnterEditor, which starts an empty one-room level, and
// LeaveEditor, which goes back to the title state. Each frame handles clicks, then works out the
// pointer's cell, paints held tiles, draws the room, reads the function keys and draws panels and
// captions on top. Edits go straight into World, which the drawing reads in the same frame, while
// the tool, the pointer's cell and the panel switches live in Editor.
EditorState& Editor = *new EditorState;

// Assigning a fresh EditorState puts every field back to its default. The prompt image is carried
// over because its pointer would otherwise be lost, and InputLine can use it again while the
// screen size stays the same.
void ResetEditor() {
  Image* keep = Editor.PromptScreen;
  Editor = EditorState{};
  Editor.PromptScreen = keep;
}

namespace {

// The keys that choose the tile set (1 to 6) and the set's first or second backdrop.
void ChooseTileSetByKey() {
  for (int32_t set = 0; set < 6; ++set) {
    if (KeyPressCount('1' + set)) {
      World.TileSet = set;
      // Each set owns two neighbouring backdrop frames: key 4 picks set 3 and frame 6, and B then
      // gives frame 7.
      World.BackdropFrame = 2 * set;
    }
  }
  // Tested after the digits, so a digit and a letter pressed in the same frame both apply to the
  // new set.
  if (KeyPressCount('A')) World.BackdropFrame = 2 * World.TileSet;
  if (KeyPressCount('B')) World.BackdropFrame = 2 * World.TileSet + 1;
}

void DrawEditedRoom() {
  DrawBackground();
  DrawStatuses();
  DrawRoomTiles(World.RoomX * kRoomColumns, World.RoomY * kRoomRows, World.TileSet);
  DrawExitDoor();
  DrawItems();
  DrawEditorEnemies();
  DrawTraps();
  const bbPlayers& p = *World.Player;
  // While editing, the character's position is held in cells, hence the scaling by kCell.
  if (p.RoomX == World.RoomX && p.RoomY == World.RoomY && p.Exist == 1)
    DrawUntinted(Gfx.PlayerImage, static_cast<float>(kCell * p.X), static_cast<float>(kCell * p.Y), p.Frame);
}

void DrawPanelContents() {
  DrawEditorPanels();
  // Room map: the rooms of the level in grey, the room shown in red.
  SetColor(100, 100, 100);
  // Squares are 13 pixels wide at a pitch of 14, which leaves a one-pixel gap; room (2, 1) is
  // drawn at 673, 486. ShowRoomUnderPointer divides by the same pitch, so the two must change
  // together.
  for (int32_t ry = 0; ry < 6; ++ry)
    for (int32_t rx = 0; rx < 6; ++rx)
      if (World.RoomExists[rx][ry] == 1)
        DrawFilledRect(static_cast<float>(645 + 14 * rx), static_cast<float>(472 + 14 * ry), 13, 13);
  SetColor(255, 0, 0);
  DrawFilledRect(static_cast<float>(645 + 14 * World.RoomX), static_cast<float>(472 + 14 * World.RoomY), 13, 13);

  // The pulsing box around the chosen tool.
  Editor.Glow += Editor.EditorGlowStep;
  if (Editor.Glow < 1 || Editor.Glow > 254) Editor.EditorGlowStep = -Editor.EditorGlowStep;
  SetColor(10, Editor.Glow, 40);
  // BoxX is a multiple of 52 and the offset of 19 moves it onto the palette: 624 gives a left edge
  // at 643.
  const float bx = static_cast<float>(Editor.BoxX), by = static_cast<float>(Editor.BoxY);
  DrawRectOutline(bx + 19, by + 2, bx + 71, by + 54);
  DrawRectOutline(bx + 20, by + 3, bx + 70, by + 53);

  SetColor(255, 255, 255);
  DrawFontText(IntToString(kCell * Editor.OutlineCol), 760, 480);
  DrawFontText(IntToString(kCell * Editor.OutlineRow), 760, 515);
  DrawFontText(Shell.EditorTips[Editor.Tool], 473, 513);
  DrawFontText(World.EditorFileName, 650, 575);
}

void DrawToolOutline() {
  const int32_t x = GetMouseX(), y = GetMouseY();
  const bool overRoom = x <= 639 && y <= 449;
  const bool hiddenPanels = Editor.EditorPanelsShown == 0 && (x > 640 || y > 450);
  if (!overRoom && !hiddenPanels) return;
  SetColor(255, 100, 255);
  const float px = static_cast<float>(kCell * Editor.OutlineCol);
  const float py = static_cast<float>(kCell * Editor.OutlineRow);
  // Tools are numbered from 1 and these size tables from 0.
  DrawRectOutline(px, py, px + static_cast<float>(Shell.EditObjWidth[Editor.Tool - 1]),
            py + static_cast<float>(Shell.EditObjHeight[Editor.Tool - 1]));
}

// Both blinking captions share the counter: dark for the last 25 of every 1000 steps.
bool BlinkStepShows() {
  Shell.BlinkCounter = (Shell.BlinkCounter + 1) % 1000;
  return Shell.BlinkCounter <= 974;
}

}  // namespace

void DrawEditorPanels() {
  DrawUntinted(Gfx.EditorImage, 641, 0, 0);
  DrawUntinted(Gfx.Editor2Image, 0, 490, 0);
}

void DrawEditorEnemies() {
  WalkList(World.EnemyIter, [&] {
    const bbEnemies& e = *World.EnemyIter;
    if (e.OriginRoomX != World.RoomX || e.OriginRoomY != World.RoomY) return;
    DrawUntinted(Gfx.EnemiesImage, static_cast<float>(kCell * e.x), static_cast<float>(kCell * e.y), e.frame);
  });
}

void DrawLevelCounts(int32_t x) {
  // The order must match the caption lines that follow LineEditorCounters, since one index picks
  // both.
  const int32_t counts[6] = {World.RoomCount, World.EnemyCount, World.ItemCount,
                             World.StatusCount, World.TrapCount, World.GoldCount};
  for (int32_t i = 0; i < 6; ++i)
    DrawCapsText(ToUpperCase(Line(LineEditorCounters + i)) + IntToString(counts[i]), x, 10 + 20 * i, 1);
}

void EnterEditor() {
  if (Shell.FullScreen == 1) OpenGraphicsMode(800, 600, 0, 60, 0);
  ClearMouse();
  if (World.MusicChannel) Stop(World.MusicChannel);
  Editor.EditorClickDelay = 10;
  World.TutorialMode = 0;
  Editor.EditorHelpShown = 1;
  // The level folder stays the working directory until LeaveEditor switches back to the game's
  // folder.
  ChangeCurrentDir(World.PlayerLevelsDir);
  World.EditorFileName = "";
  World.Game->Stage = 0;
  // Comes before the counters are set: DeleteRoom lowers them object by object, and the
  // assignments below then fix them at the values of an empty level.
  editor_internal::ClearWholeLevel();
  World.RoomX = World.RoomY = 0;
  World.RoomExists[0][0] = 1;
  World.RoomCount = 1;
  World.TileSet = 0;
  World.BackdropFrame = 0;
  World.EnemyCount = World.StatusCount = World.GoldCount = World.ItemCount = World.TrapCount = 0;
  // Play leaves the character's position in pixels and the door's frame running; the
  // absent start and door are still written to the level file, so they must hold cells
  // and the gold count that read back.
  World.Player->X = World.Player->Y = 0;
  World.ExitDoor->Frame = 0;
  Shell.LeaveScreen = AnswerNone;
  ClearKeys(1);
  Editor.Tool = ToolSolid;
  Editor.BoxX = 624;
  Editor.BoxY = 0;
  Editor.Glow = 0;
  Editor.OutlineCol = Editor.OutlineRow = 0;
}

bool RunEditorFrame() {
  if (KeyPressCount(vk::Escape)) ConfirmQuit();
  // Clicks come before the pointer's cell is refreshed, so the objects placed by outline cell land
  // where the outline was drawn in the last frame.
  if (MousePressCount(1)) EditorLeftClick();
  if (MousePressCount(2) && World.RoomExists[World.RoomX][World.RoomY] == 1) EditorRightClick();
  if (KeyPressCount(vk::Space)) Editor.EditorPanelsShown = 1 - Editor.EditorPanelsShown;

  Editor.OutlineCol = GetMouseX() / kCell;
  Editor.OutlineRow = GetMouseY() / kCell;

  // Holds back painting after a dialog or on entry, so a button still held does not draw tiles. A
  // delay of 10 lets nine frames pass and paints on the tenth.
  const int32_t delay = Editor.EditorClickDelay - 1;
  if (delay > 0) {
    Editor.EditorClickDelay = delay;
  } else {
    Editor.EditorClickDelay = 0;
    EditorPaintHeld();
  }

  DrawEditedRoom();

  // The function keys are read after the room is drawn, so a question they open has the room
  // behind it.
  if (KeyPressCount(vk::F1)) Editor.EditorHelpShown = 1 - Editor.EditorHelpShown;
  if (KeyPressCount(vk::F2)) Editor.EditorStatsShown = 1 - Editor.EditorStatsShown;
  if (KeyPressCount(vk::F3)) ConfirmDeleteRoom();
  if (KeyPressCount(vk::F4)) {
    // ConfirmClearLevel does not draw the panels itself, so they are drawn here on both sides of
    // ShowFrame.
    DrawEditorPanels();
    ShowFrame();
    DrawEditorPanels();
    ConfirmClearLevel();
  }
  if (KeyPressCount(vk::F5)) OpenLevelDialog();
  if (KeyPressCount(vk::F6)) QuickSaveLevel();
  if (KeyPressCount(vk::F7)) SaveLevelDialog();
  if (KeyPressCount(vk::F9)) WallRoomBorder(0, Editor.Tool);
  if (KeyPressCount(vk::F10)) WallRoomBorder(1, Editor.Tool);
  ChooseTileSetByKey();

  // Black bands cover whatever the room drawing spills past 768 by 576, the area in which tiles
  // can be painted.
  SetColor(0, 0, 0);
  DrawFilledRect(0, 576, 800, 32);
  DrawFilledRect(768, 0, 32, 600);

  if (Editor.EditorStatsShown == 1) DrawLevelCounts(Editor.EditorPanelsShown == 1 ? 495 : 656);

  if (Editor.EditorHelpShown == 1) {
    SetBlend(kBlendAlpha);
    SetAlpha(0.7f);
    DrawUntinted(Gfx.EditorHelpImage, 250, 150, 0);
    // Full opacity is restored here, or everything drawn afterwards would be translucent too.
    SetAlpha(1.0f);
  }

  if (BlinkStepShows()) DrawCapsTextCentred(ToUpperCase(Line(LineEditorTitle)), 580, 0);

  if (Editor.EditorPanelsShown == 1) DrawPanelContents();
  DrawToolOutline();
  // BlinkStepShows stands first in the test so that the counter moves twice a frame even with the
  // panels hidden; the blink cycle stays at 500 frames.
  if (BlinkStepShows() && Editor.EditorPanelsShown == 1) DrawFontText(Line(LineEditorKeys), 90, 552);

  DrawUntinted(Gfx.ItemsImage, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 62);

  ShowFrame();
  MaskScreenBorders();
  DelayMillis(Shell.DelayTime);
  // Any other answer ends the loop in RunEditor. Entering and leaving both reset it, so an old
  // answer cannot close the editor on its first frame.
  return Shell.LeaveScreen == AnswerNone;
}

void LeaveEditor() {
  if (Shell.FullScreen == 1) OpenGraphicsMode(800, 600, 32, 60, 0);
  ChangeCurrentDir(World.GameDir);
  Shell.LeaveScreen = AnswerNone;
  World.Game->State = StateTitle;
}

void RunEditor() {
  EnterEditor();
  while (RunEditorFrame()) {
  }
  LeaveEditor();
}
