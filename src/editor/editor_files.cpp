// Opening and saving levels from the editor through the system's file dialogs. Every
// level lives in PlayerLevels: only the file-name part of a chosen path is used.
#include "editor/editor.h"
#include "shell/screens.h"
#include "world/state.h"
#include "world/world.h"

namespace {

// The bare name a chosen path saves to, or "" when it names no file ("", "." or "..").
std::string LevelNameOf(const std::string& path) {
  const std::string name = FileNamePart(path);
  if (name == "." || name == "..") return "";
  return name;
}

}  // namespace

void OpenLevelDialog() {
  const std::string path = Editor.RequestFileHook(Line(LineOpenLevel), "", 0, World.PlayerLevelsDir);
  if (!LevelNameOf(path).empty()) LoadLevel(path);
  ClearMouse();
  Editor.EditorClickDelay = 10;
  ClearMouse();
}

void QuickSaveLevel() {
  if (!World.EditorFileName.empty()) SaveLevel(World.EditorFileName);
}

void SaveLevelDialog() {
  const std::string path = Editor.RequestFileHook(Line(LineSaveLevelAs), "", 1, World.PlayerLevelsDir);
  const std::string name = LevelNameOf(path);
  bool save = !name.empty();
  if (save && FileExists(World.PlayerLevelsDir + name)) {
    // Letters typed while editing (the tile-set and backdrop keys) wait in the typed
    // queue; the answer is what is typed once the question shows.
    ClearKeys(1);
    DrawEditorPanels();
    SetColor(0, 0, 0);
    DrawFilledRect(90, 548, 550, 22);
    SetColor(255, 255, 255);
    ShowFrame();
    save = ToLowerCase(InputLine(Line(LineAskOverwrite))) == "y";
  }
  if (save) SaveLevel(name);
  Editor.EditorClickDelay = 10;
  ClearMouse();
  ClearKeys(1);
}
