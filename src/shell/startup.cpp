// Start-up: the embedded files, the records, settings and language, the screen mode,
// the refresh measurement, the splash and the loading bar; then the main state loop.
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

const PictureEntry* FindPicture(const char* file) {
  for (const PictureEntry& entry : kPictures) {
    if (std::strcmp(entry.file, file) == 0) return &entry;
  }
  return nullptr;
}

void LoadPictureNamed(const char* file) {
  if (const PictureEntry* entry = FindPicture(file)) Gfx.*entry->slot = LoadPicture(*entry, Shell.Language);
}

void LoadEffectNamed(const char* file) {
  for (const EffectEntry& entry : kEffects) {
    if (std::strcmp(entry.file, file) == 0) Gfx.*entry.slot = LoadEffect(entry);
  }
}

// What each of the loading bar's 42 steps loads, in order.
struct LoadStep {
  const char* pictures[1];
  const char* effects[2];
};
constexpr LoadStep kLoadSteps[42] = {
    {{"Options1.png"}, {}}, {{"Options2.png"}, {}}, {{"ScoreBar.png"}, {}}, {{"F1.png"}, {}},
    {{"F1-Edit.png"}, {}}, {{"Editor.png"}, {}}, {{"Editor2.png"}, {}}, {{"quit.png"}, {}},
    {{"buttons.png"}, {}}, {{"map.png"}, {}}, {{"map2.png"}, {}}, {{"Player.png"}, {}},
    {{"Bricks.png"}, {}}, {{"Enemies.png"}, {}}, {{"HDigBlock.png"}, {}},
    {{"VDigBlock.png"}, {}}, {{"XDoor.png"}, {}}, {{"Doors.png"}, {}}, {{"Status.png"}, {}},
    {{"Arrow.png"}, {}}, {{"Title.png"}, {}},
    {{}, {"Options.ogg", "Jump.ogg"}}, {{}, {"HitFloor.ogg"}}, {{}, {"Drill.ogg", "Pick.ogg"}},
    {{}, {"Fall.ogg"}}, {{}, {"Item.ogg"}}, {{}, {"Knife.ogg"}}, {{}, {"Boome.ogg"}},
    {{}, {"Scoop.ogg"}}, {{}, {"Hammer.ogg"}}, {{}, {"Ladder.ogg"}}, {{}, {"Floor.ogg"}},
    {{}, {"CrtWall.ogg"}}, {{}, {"CloseCof.ogg"}}, {{}, {"Killed.ogg"}}, {{}, {"KillEnmy.ogg"}},
    {{}, {"Pony.ogg"}}, {{}, {"CrtPony.ogg"}}, {{}, {"RLDoor.ogg"}},
    {{}, {"PushSton.ogg", "RollStop.ogg"}}, {{}, {"AllGold.ogg"}}, {{}, {"Exiting.ogg"}},
};

}  // namespace

void ShowSplash() {
  Gfx.LogoImage = LoadImageFile("incbin::Images/BigLogo.png", kImageFlagsDefault);
  Gfx.GoldSound = LoadSound("incbin::Sfx/Gold.ogg", 0);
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

void RunLoadingBar() {
  for (int32_t k = 0; k < 42; ++k) {
    const LoadStep& step = kLoadSteps[k];
    if (step.pictures[0]) LoadPictureNamed(step.pictures[0]);
    for (const char* effect : step.effects) {
      if (effect) LoadEffectNamed(effect);
    }
    DrawFilledRect(static_cast<float>(298 + 4 * k), 430, 10, 12);
    ShowFrame();
  }
}

void FillConstantTables() {
  static constexpr int32_t kJumpDX[18] = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  static constexpr int32_t kJumpDY[18] = {0, 0, 0, -12, -12, -6, -6, -6, -3, 0, 0, 0, 3, 6, 6, 6, 12, 12};
  static constexpr int32_t kHopDY[18] = {-12, -6, -3, -3, 0, 0, 3, 3, 6, 12, -12, -3, 0, 3, 12, -6, 0, 6};
  static constexpr int32_t kWidth[26] = {24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 96, 48,
                                         48, 24, 24, 24, 24, 48, 48, 48, 48, 48, 96, 96, 96};
  static constexpr int32_t kHeight[26] = {24, 24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 48,
                                          48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 96, 96, 96};
  for (int32_t i = 0; i < 18; ++i) {
    World.JumpDX[i] = kJumpDX[i];
    World.JumpDY[i] = kJumpDY[i];
    World.HopDY[i] = kHopDY[i];
  }
  World.JumpDX[18] = World.JumpDY[18] = World.HopDY[18] = 0;
  for (int32_t i = 0; i < 26; ++i) {
    Shell.EditObjWidth[i] = kWidth[i];
    Shell.EditObjHeight[i] = kHeight[i];
  }
}

void StartUp() {
  RegisterAllEmbeddedFiles();

  ResetWorld();
  SetWindowTitle("Sunkeep");
  World.GameMode = 1;

  CreateMissingPrefs();

  OpenGraphicsMode(800, 600, 0, 60, 0);
  Shell.FullScreen = 0;
  SetImageMaskColor(255, 0, 255);

  Gfx.FontImage = LoadImageStrip("incbin::Images/Font.png", 16, 16, 0, 95, 9);
  MeasureFontWidths();

  Shell.MusicCacheList.clear();
  SetMouseVisible(false);

  Gfx.FlagsImage = LoadImageFile("Incbin::Images/Flags.png", kImageFlagsDefault);
  ReadCountry();
  if (Shell.Language == LangNone) ChooseLanguage();
  WriteCountry();
  Cls();
  ShowFrame();
  Cls();
  ReadLanguageFile();

  ReadPrefs();

  if (Shell.VideoMode == 0) {
    OpenGraphicsMode(800, 600, 32, 85, 0);
    Shell.FullScreen = 1;
  } else {
    OpenGraphicsMode(800, 600, 0, 60, 0);
    Shell.FullScreen = 0;
  }
  // The tracks decode behind the measurement, the splash and the loading bar.
  StartMusicDecode();

  MeasureRefreshRate();

  for (int32_t i = 1; i <= kTutorialCount; ++i) Shell.TutorialTitles[i] = Shell.LangText[i - 1];
  World.GameDir = GetCurrentDir();
  World.PlayerLevelsDir = FolderWithSlash(World.GameDir) + "PlayerLevels/";
  MakeDirectory(World.PlayerLevelsDir, 0);

  LoadPictureNamed("Back.png");
  LoadPictureNamed("optAlpha.png");
  LoadPictureNamed("optAlpha2.png");
  LoadPictureNamed("Items.png");
  Cls();
  ShowFrame();

  ShowSplash();

  ReadPlayedLevels();

  FillConstantTables();
  for (int32_t i = 1; i <= 30; ++i) Shell.EditorTips[i] = Shell.LangText[146 + i];

  RunLoadingBar();

  PrecacheMusic(0);
  ShowFrame();

  if (Gfx.PlayerImage) SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  SetColor(0, 0, 255);
  World.GameDirSlash = FolderWithSlash(GetCurrentDir());
  PlayMusicHook = RenewLevelMusic;
  World.Game->State = StateTitle;
}

void RunGame() {
  StartUp();
  RunStateLoop();
}
