// Opening and saving levels from the editor through the system's file dialogs. Every
// level lives in PlayerLevels: only the file-name part of a chosen path is used.
#include <cstdio>

#include "editor/editor.h"
#include "editor/editor_internal.h"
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

// The panels with a black information line, before a question.
void ClearInformationLine() {
  // Letters typed while editing (the tile-set and backdrop keys) wait in the typed
  // queue; the answer is what is typed once the question shows.
  ClearKeys(1);
  DrawEditorPanels();
  editor_internal::BlankInformationLine();
}

// The level to open or save, from the system's file dialog; without its program, the
// name typed at the editor's own prompt.
std::string AskLevelPath(int32_t titleLine, int save) {
  const std::string& title = Line(titleLine);
  if (Editor.FileDialogAvailableHook()) return Editor.RequestFileHook(title, "", save, World.PlayerLevelsDir);
  if (!Editor.DialogMissingReported) {
    std::fprintf(stderr, "Sunkeep: zenity is not installed; the editor asks for level names on its own line\n");
    Editor.DialogMissingReported = 1;
  }
  ClearInformationLine();
  return InputLine(title + ": ");
}

}  // namespace

void OpenLevelDialog() {
  const std::string path = AskLevelPath(LineOpenLevel, 0);
  if (!LevelNameOf(path).empty()) LoadLevel(path);
  ClearMouse();
  Editor.EditorClickDelay = 10;
  ClearMouse();
}

void QuickSaveLevel() {
  if (!World.EditorFileName.empty()) SaveLevel(World.EditorFileName);
}

void SaveLevelDialog() {
  const std::string path = AskLevelPath(LineSaveLevelAs, 1);
  const std::string name = LevelNameOf(path);
  bool save = !name.empty();
  if (save && FileExists(World.PlayerLevelsDir + name)) {
    ClearInformationLine();
    save = ToLowerCase(InputLine(Line(LineAskOverwrite))) == "y";
  }
  if (save) SaveLevel(name);
  Editor.EditorClickDelay = 10;
  ClearMouse();
  ClearKeys(1);
}
