// Start-up: the embedded files, the records, settings and language, the screen mode,
// the refresh measurement, the splash and the loading bar; then the main state loop.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/embedded_assets.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

ShellState& Shell = *new ShellState;

void ResetShell() { Shell = ShellState{}; }

std::string FolderWithSlash(const std::string& dir) {
  if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) return dir;
  return dir + "/";
}

int32_t DelayForRefreshRate(int32_t fps) {
  if (fps <= 60) return 0;
  return static_cast<int32_t>(16.6f - static_cast<float>(1000 / fps));
}

void MeasureRefreshRate() {
  Shell.MeasuredFps = 0;
  Shell.FpsFrameCount = 0;
  int32_t windows = 0;
  uint32_t deadline = 0;
  while (Shell.MeasuredFps <= 24) {
    Cls();
    Shell.FpsFrameCount += 1;
    uint32_t now = Milliseconds();
    if (now > deadline) {
      windows += 1;
      Shell.MeasuredFps = Shell.FpsFrameCount;
      Shell.FpsFrameCount = 0;
      deadline = now + 1000;
      if (windows > 10) Shell.MeasuredFps = 25;
    }
    ShowFrame();
  }
  Shell.DelayTime = DelayForRefreshRate(Shell.MeasuredFps);
}

namespace {

void LoadPictureInto(Image* Media::*slot) { Gfx.*slot = LoadPicture(PictureOf(slot), Shell.Language); }

// The loading bar's steps: one past the last step a picture or an effect names.
constexpr int32_t LoadingBarSteps() {
  int32_t steps = 0;
  for (const PictureEntry& entry : kPictures) steps = std::max(steps, entry.barStep + 1);
  for (const EffectEntry& entry : kEffects) steps = std::max(steps, entry.barStep + 1);
  return steps;
}

}  // namespace

void ShowSplash() {
  LoadPictureInto(&Media::LogoImage);
  Gfx.GoldSound = LoadEffect(EffectOf(&Media::GoldSound));
  Play(Gfx.GoldSound);   // full volume, on a channel nobody keeps
  Shell.SplashTimer = CreatePeriodicTimer(150);
  int32_t w = Gfx.LogoImage ? GetImageWidth(Gfx.LogoImage) : 0;
  int32_t h = Gfx.LogoImage ? GetImageHeight(Gfx.LogoImage) : 0;
  for (int32_t i = 0; i <= h; i += 5) {
    SetViewport(250, 150, w, h);
    DrawUntinted(Gfx.LogoImage, 250, static_cast<float>(150 + i - h));
    ShowFrame();
    Cls();
    Wait(Shell.SplashTimer);
    DelayMillis(Shell.DelayTime);
  }
  SetViewport(0, 0, GetScreenWidth(), GetScreenHeight());
  DrawUntinted(Gfx.LogoImage, 250, 150);
  SetColor(228, 140, 15);
  ShowFrame();
}

// Each step loads the pictures and then the effects the list gives it.
void RunLoadingBar() {
  for (int32_t k = 0; k < LoadingBarSteps(); ++k) {
    for (const PictureEntry& entry : kPictures)
      if (entry.barStep == k) Gfx.*entry.slot = LoadPicture(entry, Shell.Language);
    for (const EffectEntry& entry : kEffects)
      if (entry.barStep == k) Gfx.*entry.slot = LoadEffect(entry);
    DrawFilledRect(static_cast<float>(298 + 4 * k), 430, 10, 12);
    ShowFrame();
  }
}

void FillConstantTables() {
  static constexpr int32_t kWidth[26] = {24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 96, 48,
                                         48, 24, 24, 24, 24, 48, 48, 48, 48, 48, 96, 96, 96};
  static constexpr int32_t kHeight[26] = {24, 24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 48,
                                          48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 96, 96, 96};
  World.JumpDX = kJumpDX;
  World.JumpDY = kJumpDY;
  World.HopDY = kHopDY;
  for (int32_t i = 0; i < 26; ++i) {
    Shell.EditObjWidth[i] = kWidth[i];
    Shell.EditObjHeight[i] = kHeight[i];
  }
}

namespace {

// Without a window there is nothing to show and no key to read: say why and stop.
void OpenScreenOrEnd(int32_t depth, int32_t hertz) {
  if (OpenGraphicsMode(800, 600, depth, hertz, 0)) return;
  std::fprintf(stderr, "Sunkeep: cannot open the window: %s\n", GraphicsModeError().c_str());
  EndProgram(1);
}

}  // namespace

void StartUp() {
  RegisterAllEmbeddedFiles();

  ResetWorld();
  SetWindowTitle("Sunkeep");
  World.GameMode = 1;

  ChooseSaveFolder(FolderIsWritable("."));
  CreateMissingPrefs();

  OpenScreenOrEnd(0, 60);
  Shell.FullScreen = 0;
  SetImageMaskColor(255, 0, 255);

  const PictureEntry& font = PictureOf(&Media::FontImage);
  Gfx.FontImage = LoadImageStrip(PictureUrl(font, 1), font.cellW, font.cellH, 0, font.frames, 9);
  MeasureFontWidths();

  Shell.MusicCacheList.clear();
  SetMouseVisible(false);

  LoadPictureInto(&Media::FlagsImage);
  ReadCountry();
  if (Shell.Language == LangNone) ChooseLanguage();
  WriteCountry();
  Cls();
  ShowFrame();
  Cls();
  ReadLanguageFile();

  ReadPrefs();

  if (Shell.VideoMode == 0) {
    OpenScreenOrEnd(32, 85);
    Shell.FullScreen = 1;
  } else {
    OpenScreenOrEnd(0, 60);
    Shell.FullScreen = 0;
  }
  // The tracks decode behind the measurement, the splash and the loading bar.
  StartMusicDecode();

  MeasureRefreshRate();

  for (int32_t i = 1; i <= kTutorialCount; ++i) Shell.TutorialTitles[i] = Line(LineTutorialTitles + i - 1);
  World.GameDir = GetCurrentDir();
  World.PlayerLevelsDir =
      (World.SaveDirSlash.empty() ? FolderWithSlash(World.GameDir) : World.SaveDirSlash) + "PlayerLevels/";
  MakeDirectory(World.PlayerLevelsDir, 0);
  // A kill between a write and its rename leaves the temporary file behind.
  RemoveLeftoverTempFiles(".", {"prefs.ini", "Country.ini", "Played.Bin"});
  if (!World.SaveDirSlash.empty()) RemoveLeftoverTempFiles(World.SaveDirSlash, {"prefs.ini", "Country.ini", "Played.Bin"});
  RemoveLeftoverTempFiles(World.PlayerLevelsDir);

  LoadPictureInto(&Media::BackImage);
  LoadPictureInto(&Media::BigFontImage);
  LoadPictureInto(&Media::BigFont2Image);
  LoadPictureInto(&Media::ItemsImage);
  Cls();
  ShowFrame();

  ShowSplash();

  ReadPlayedLevels();

  FillConstantTables();
  for (int32_t i = 1; i <= 30; ++i) Shell.EditorTips[i] = Line(LineEditorTips + i - 1);

  RunLoadingBar();

  PrecacheMusic(0);
  ShowFrame();

  if (Gfx.PlayerImage) SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  SetColor(0, 0, 255);
  World.GameDirSlash = FolderWithSlash(GetCurrentDir());
  PlayMusicHook = RenewLevelMusic;
  LevelCompletedHook = [] { ClearKeys(1); };   // no key pressed for the level reaches the next screen
  World.Game->State = StateTitle;
}

void RunGame() {
  StartUp();
  RunStateLoop();
}
