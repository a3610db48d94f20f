// Whole-room operations of the editor (delete a room, clear the level, wall a room's
// border) and the one-line prompt its yes-or-no questions are asked with.
#include "editor/editor.h"
#include "editor/editor_internal.h"
#include "shell/screens.h"
#include "world/state.h"

namespace {

// Level cells are written through one bounds-checked function, and room-relative edits, room
// deletion and border walls all go through it. Deleting a room also takes out the objects recorded
// for it and lowers the matching World counters, which the placing code compares with its limits.
// The two confirm functions blank the information line, wait in InputLine until Enter and act only
// on "y" in either case.
bool InRoom(int32_t rx, int32_t ry, int32_t x, int32_t y) { return x == rx && y == ry; }

bool AnsweredYes(const std::string& answer) { return ToLowerCase(answer) == "y"; }

}  // namespace

namespace editor_internal {

void SetLevelCell(int32_t col, int32_t row, int32_t code) {
  // The margin beyond the last room is never loaded or saved; the rules read it as the
  // world's edge, so the editor leaves it alone.
  if (col < 0 || row < 0 || col >= 6 * kRoomColumns || row >= 6 * kRoomRows) return;
  World.WorldMap[col][row] = code;
}

void SetRoomCell(int32_t c, int32_t r, int32_t code) {
  SetLevelCell(World.RoomX * kRoomColumns + c, World.RoomY * kRoomRows + r, code);
}

int32_t RoomCell(int32_t c, int32_t r) {
  return MapAt(World.RoomX * kRoomColumns + c, World.RoomY * kRoomRows + r);
}

void SyncExitDoorFrame() { World.ExitDoor->Frame = World.GoldCount < 0 ? 0 : World.GoldCount; }

// Ends with room (0, 0) as the only one: whichever deletion brings the count below one marks that
// room again.
void ClearWholeLevel() {
  for (int32_t ry = 0; ry < 6; ++ry)
    for (int32_t rx = 0; rx < 6; ++rx) DeleteRoom(rx, ry);
}

void BlankInformationLine() {
  SetColor(0, 0, 0);
  DrawFilledRect(90, 548, 550, 22);
  SetColor(255, 255, 255);
  ShowFrame();
}

}  // namespace editor_internal

using namespace editor_internal;

void DeleteRoom(int32_t rx, int32_t ry) {
  for (int32_t c = 0; c < kRoomColumns; ++c)
    for (int32_t r = 0; r < kRoomRows; ++r) SetLevelCell(rx * kRoomColumns + c, ry * kRoomRows + r, TileEmpty);

  if (World.RoomExists[rx][ry] != 0) {
    World.RoomExists[rx][ry] = 0;
    World.RoomCount -= 1;
    // A level keeps at least one room. With only room (3, 2) left, deleting it takes the count
    // from 1 to 0, then back to 1 with (0, 0) marked instead.
    if (World.RoomCount < 1) {
      World.RoomCount = 1;
      World.RoomExists[0][0] = 1;
    }
  }

  WalkList(World.ItemIter, [&] {
    const bbItems& item = *World.ItemIter;
    if (!InRoom(rx, ry, item.RoomX, item.RoomY)) return;
    // The item is a reference into the list, so its kind is read before Remove. The door's frame
    // follows the gold count and is updated with it.
    if (item.kind == ItemGold) {
      World.GoldCount -= 1;
      SyncExitDoorFrame();
    }
    World.ItemCount -= 1;
    Remove(World.ItemIter);
  });
  WalkList(World.EnemyIter, [&] {
    if (!InRoom(rx, ry, World.EnemyIter->OriginRoomX, World.EnemyIter->OriginRoomY)) return;
    Remove(World.EnemyIter);
    World.EnemyCount -= 1;
  });
  WalkList(World.TrapIter, [&] {
    if (!InRoom(rx, ry, World.TrapIter->Roomx, World.TrapIter->Roomy)) return;
    Remove(World.TrapIter);
    World.TrapCount -= 1;
  });
  WalkList(World.StatusIter, [&] {
    if (!InRoom(rx, ry, World.StatusIter->roomx, World.StatusIter->roomy)) return;
    Remove(World.StatusIter);
    World.StatusCount -= 1;
  });
  // The door and the player are single records rather than list entries, so they are marked as not
  // placed instead of removed.
  if (InRoom(rx, ry, World.ExitDoor->roomx, World.ExitDoor->roomy)) World.ExitDoor->State = DoorNotPlaced;
  if (InRoom(rx, ry, World.Player->RoomX, World.Player->RoomY)) World.Player->Exist = 0;
}

void ConfirmDeleteRoom() {
  DrawEditorPanels();
  ShowFrame();
  DrawEditorPanels();
  ClearKeys(1);
  BlankInformationLine();
  if (AnsweredYes(InputLine(Line(LineAskDeleteRoom)))) {
    DeleteRoom(World.RoomX, World.RoomY);
    // QuickSaveLevel does nothing while the name is empty, so F6 cannot write the reduced level
    // over the stored one.
    World.EditorFileName = "";
  }
}

void ConfirmClearLevel() {
  ClearKeys(1);
  BlankInformationLine();
  if (AnsweredYes(InputLine(Line(LineAskClearLevel)))) {
    ClearWholeLevel();
    World.EditorFileName = "";
  }
}

// Every tool but ToolSolid gives brick. Each pass of d writes one ring, d cells in from the edge,
// over whatever tiles are there.
void WallRoomBorder(int32_t thick, int32_t tool) {
  const int32_t code = tool == ToolSolid ? TileSolid : TileBrick;
  const int32_t depth = thick > 0 ? 2 : 1;
  for (int32_t d = 0; d < depth; ++d) {
    for (int32_t c = 0; c < kRoomColumns; ++c) {
      SetRoomCell(c, d, code);
      SetRoomCell(c, kRoomRows - 1 - d, code);
    }
    for (int32_t r = 0; r < kRoomRows; ++r) {
      SetRoomCell(d, r, code);
      SetRoomCell(kRoomColumns - 1 - d, r, code);
    }
  }
}

std::string InputLine(const std::string& prompt) {
  const int32_t w = GetScreenWidth(), h = GetScreenHeight();
  if (!Editor.PromptScreen || Editor.PromptScreen->width != w || Editor.PromptScreen->height != h)
    Editor.PromptScreen = CreateBlankImage(w, h, 1, kImageFlagsDefault);
  // The screen is kept as a backdrop and redrawn on each pass; without that, letters removed with
  // Backspace would stay visible.
  GrabScreenToImage(Editor.PromptScreen, 0, 0, 0);
  std::string text;
  for (;;) {
    DrawUntinted(Editor.PromptScreen, 0, 0, 0);
    SetColor(0, 0, 0);
    DrawFilledRect(0, 0, 512, static_cast<float>(FontTextHeight(prompt)));
    SetColor(255, 255, 255);
    DrawFontText(prompt + text, 0, 0);
    if (KeyPressCount(vk::Backspace) && !text.empty()) text.pop_back();
    const int ch = NextTypedChar();
    // Codes up to 32 are dropped, so an answer or level name typed here holds no spaces or control
    // characters.
    if (ch > 32) text.push_back(static_cast<char>(ch));
    if (KeyPressCount(vk::Enter)) {
      // What was typed into the prompt is not for the editor's keys.
      ClearKeys(1);
      return text;
    }
    ShowFrame();
  }
}
