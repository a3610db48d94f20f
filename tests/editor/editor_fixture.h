// Shared set-up of the editor tests: a fresh world, shell and editor, the editor entered
// in a scratch game folder, pictures made in code whose frames are wholly opaque (so a
// picture's hit box is its frame), and helpers that feed the mouse and keys frame by
// frame.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/frame_script.h"
#include "common/test_kit.h"
#include "editor/editor.h"
#include "platform/platform.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

inline Image* OpaqueImage(int w, int h, int frames) {
  return test_kit::PaintedImage(w, h, frames, [](int f, int, int) {
    return 0xFF000000u | (0x10u * static_cast<uint32_t>(f % 16));
  });
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetShell();
    ResetEditor();
    Gfx = Media{};
    ResetDrawState();
    Cls();
    ClearKeys(1);
    ClearMouse();
    FillConstantTables();
    Gfx.ItemsImage = OpaqueImage(48, 48, 64);     // the pointer is frame 62: 48 x 48
    Gfx.EnemiesImage = OpaqueImage(48, 48, 30);
    Gfx.StatusImage = OpaqueImage(96, 96, 24);
    for (int i = 0; i < kLangTextSize; ++i) Shell.LangText[i] = "line " + std::to_string(i);

    gameDir_ = scratch_.path.string();
    oldDir_ = std::filesystem::current_path().string();
    std::filesystem::create_directory(gameDir_ + "/PlayerLevels");
    World.GameDir = gameDir_;
    World.GameDirSlash = gameDir_ + "/";
    World.PlayerLevelsDir = gameDir_ + "/PlayerLevels/";

    World.Game->State = StateEditor;
    World.InEditor = 1;
    Dialog().clear();
    Editor.RequestFileHook = &ScriptedDialog;
    Editor.FileDialogAvailableHook = [] { return true; };
    EnterEditor();
  }
  void TearDown() override {
    Shell.FrameHook = nullptr;
    // The pictures made here and the screen copies the shell made belong to this test.
    for (Image* image : {Gfx.ItemsImage, Gfx.EnemiesImage, Gfx.StatusImage, Gfx.BigFont2Image,
                         Shell.FrozenScreen})
      delete image;
    Gfx = Media{};
    Shell.FrozenScreen = nullptr;
    for (auto& tile : Shell.BackdropTiles) delete tile.image;
    Shell.BackdropTiles.clear();
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  }

  // Answers of the file dialog, in order; each call records its title and save flag.
  struct DialogCall {
    std::string title;
    int save;
    std::string initialPath;
  };
  static std::deque<std::string>& Dialog() {
    static std::deque<std::string> answers;
    return answers;
  }
  static std::vector<DialogCall>& DialogCalls() {
    static std::vector<DialogCall> calls;
    return calls;
  }
  static std::string ScriptedDialog(const std::string& title, const std::string&, int save,
                                    const std::string& initialPath) {
    DialogCalls().push_back({title, save, initialPath});
    if (Dialog().empty()) return "";
    std::string answer = Dialog().front();
    Dialog().pop_front();
    return answer;
  }

  // Input for the modal prompts: step i runs after the (i + 1)-th frame presented. Once
  // the steps are spent a few more frames may pass (the editor's own); a prompt still
  // running after that fails the test.
  using Step = frame_script::Step;
  static void RunScript(std::deque<Step> steps) {
    frame_script::Run(std::move(steps), 3, "a prompt kept running after its input ran out");
  }
  static void EndScript() { frame_script::End(); }
  // The answer to a prompt that starts after `lead` presented frames (those of the
  // question's own drawing): its characters are typed at the last of them, and Enter
  // comes in time for the prompt to take the last character (one a frame) first.
  static void AnswerWith(const std::string& text, int lead) { RunScript(AnswerSteps(text, lead)); }
  static std::deque<Step> AnswerSteps(const std::string& text, int lead) {
    std::deque<Step> steps;
    const int n = static_cast<int>(text.size());
    const int typeAt = lead - 1;
    const int enterAt = typeAt + (n > 1 ? n - 1 : 0);
    for (int i = 0; i <= enterAt; ++i) steps.push_back([] {});
    steps[typeAt] = [text] {
      for (char ch : text) InjectChar(static_cast<unsigned char>(ch));
    };
    Step typed = steps[enterAt];
    steps[enterAt] = [typed] {
      typed();
      InjectKey(vk::Enter, true);
      InjectKey(vk::Enter, false);
    };
    return steps;
  }

  static void Frame() { RunEditorFrame(); }
  static void Tap(int key) { frame_script::Tap(key); }
  static void TapAndRun(int key) {
    Tap(key);
    Frame();
  }
  // Moves the pointer and runs a frame, so the outline cell follows it, then clicks there.
  static void ClickAt(int x, int y, int button = 1) {
    InjectMouseMove(x, y);
    Frame();
    InjectMouseButton(button, true);
    InjectMouseButton(button, false);
    Frame();
  }
  // A click at cell (c, r) of the room, with the pointer inside the cell.
  static void ClickCell(int c, int r, int button = 1) { ClickAt(24 * c + 12, 24 * r + 12, button); }

  static void ChooseTool(int tool) { Editor.Tool = tool; }
  static int& Cell(int c, int r) {
    return World.WorldMap[World.RoomX * 32 + c][World.RoomY * 24 + r];
  }
  static std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int ch;
    while ((ch = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(ch));
    std::fclose(f);
    return bytes;
  }

  test_kit::TempDir scratch_;   // the game folder, removed after the test
  std::string gameDir_, oldDir_;
};
