// The title screen: the hub of the game, with its six-entry menu, the animated arrow,
// the scrolling credits line and the title music.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

const char kCreditsLine[] =
    "Sunkeep 1.0  -  a puzzle of gold, ladders and deep rooms  -  design, code, pictures "
    "and sounds by the Sunkeep team  -  levels built with the Sunkeep editor  -  thanks to "
    "everyone who tested the rooms, dug the bricks and outran the rollers  -  press F1 in "
    "play for help, F2 to pause, Esc to quit  -  good luck, keeper of the sunlit hall";
static_assert(sizeof(kCreditsLine) - 1 == 335, "the credits line restarts after 335 characters");

// Undoes what a tutorial leaves behind: its flags and the muted volumes. The saved volumes
// overwrite the live ones on each entry, so a volume change lasts only if it reaches the saved
// fields too.
void EnterTitleScreen() {
  World.TutorialMode = 0;
  World.SfxVolume = World.SavedSfxVolume;
  World.MusicVolume = World.SavedMusicVolume;
  ChangeCurrentDir(World.GameDir);
  World.PlayerLevelMode = 0;
  Shell.IntroAbort = 0;
  World.SolutionPlaying = 0;
  // Play never reads the mouse: a click made there must not choose an entry here.
  ClearKeys(1);
  ClearMouse();
  // Stopped before the handle is replaced below, since afterwards nothing here could reach the old
  // track.
  if (World.SfxChannel) Stop(World.SfxChannel);
  if (World.MusicChannel) Stop(World.MusicChannel);
  World.MusicChannel = PlayMusic("Music/Title.ogg");
  SetViewport(0, 0, 800, 600);
  SetDrawOrigin(0, 0);
  // This point lies in the first entry's band, (355 - 327) / 44 = 0, so the mouse test starts on
  // entry 0.
  MoveMouse(405, 355);
  Shell.MiniMapShown = World.GameMode == 1 ? 1 : 0;
  Shell.ArrowTick = 0;
  Shell.ArrowFrame = 0;
  Shell.WallpaperX = 0;
  Shell.WallpaperY = 0;
}

namespace {

void StartRun() {
  SetUpNewGamePlayer();
  World.Game->Stage = 0;
  World.Game->State = StateLevelStart;
  SetColor(0, 0, 0);
  DrawFilledRect(0, 0, 800, 600);
  SetColor(255, 255, 255);
  SetPlayView();
  if (World.MusicChannel) Stop(World.MusicChannel);
  World.AllGoldJingle = 0;
  EndMainFrame();
}

}  // namespace

// True means the title screen is over and EndMainFrame has already run for this frame; false keeps
// the page up, and RunTitleFrame ends the frame itself.
bool CarryOutMenuEntry(int32_t entry) {
  World.Player->Frame = 6;
  switch (entry) {
    case MenuStartGame:
      StartRun();
      return true;
    case MenuTutorial:
      // The tutorial runs as a replay in player level mode, so CompleteLevel neither saves a
      // solution nor marks a level as played.
      World.TutorialMode = 1;
      World.TutorialNumber = 0;
      World.SolutionPlaying = 1;
      World.PlayerLevelMode = 1;
      // Save first, then mute: the other order would save zero, and EnterTitleScreen would bring
      // back silence.
      World.SavedMusicVolume = World.MusicVolume;
      World.MusicVolume = 0;
      World.SavedSfxVolume = World.SfxVolume;
      World.SfxVolume = 0;
      StartRun();
      return true;
    case MenuLevelEditor:
      if (!Shell.RunEditor) return false;   // the editor is not part of this build
      World.Game->State = StateEditor;
      EndMainFrame();
      return true;
    case MenuInstructions:
      ShowHelpPages();
      return false;
    case MenuOptions:
      RunOptionsPage();
      return false;
    case MenuExit:
      ConfirmQuit();
      return false;
    default:
      return false;
  }
}

bool RunTitleFrame(TitlePage& page) {
  // The pointer's y serves the frame; a key that moves the pointer moves it here too, or
  // the mouse test below would give the highlight straight back to the old entry.
  int32_t my = GetMouseY();
  DrawUntinted(Gfx.TitleImage, 0, 0);

  if (KeyPressCount(vk::Up)) {
    // entry and entryY must change together, keeping entryY = 327 + 44 * entry: entry 0 is at 327
    // and entry 5 at 547, where the wrap happens.
    page.entry = page.entry == 0 ? 5 : page.entry - 1;
    page.entryY = page.entryY == 327 ? 547 : page.entryY - 44;
    StartEffect(Gfx.OptionsSound);
    MoveMouse(405, my = page.entryY + 20);
  }
  if (KeyPressCount(vk::Down)) {
    page.entry = page.entry == 5 ? 0 : page.entry + 1;
    page.entryY = page.entryY == 547 ? 327 : page.entryY + 44;
    StartEffect(Gfx.OptionsSound);
    MoveMouse(405, my = page.entryY + 20);
  }
  int32_t mx = GetMouseX();
  // The lower bound of 589 keeps the index in range: (589 - 327) / 44 = 5, while 591 would already
  // give 6.
  if (mx > 260 && mx <= 534 && my >= 328 && my <= 589) {
    int32_t under = (my - 327) / 44;
    // The sound plays only on a change, not in each frame the pointer rests on an entry.
    if (under != page.entry) {
      page.entry = under;
      page.entryY = 327 + 44 * page.entry;
      StartEffect(Gfx.OptionsSound);
    }
  }

  DrawUntinted(Gfx.Options1Image, 258, 327);
  DrawUntinted(Gfx.Options2Image, 258, static_cast<float>(page.entryY), page.entry);

  SetBlend(kBlendAlpha);
  SetAlpha(0.5f);
  SetColor(0, 0, 255);
  DrawFilledRect(0, 584, 800, 20);
  // Back to opaque before the text, or the credits would be as translucent as their bar.
  SetAlpha(1.0f);
  SetColor(255, 255, 255);
  DrawProportionalText(kCreditsLine, page.creditsX, 585);
  page.creditsX -= 2;
  // Once the whole line has passed the left edge it starts again just beyond the right edge of the
  // 800-pixel screen.
  if (page.creditsX < -FontTextWidth(kCreditsLine)) page.creditsX = 801;

  // The arrow changes picture every 6 frames, so its 10 pictures take 60 frames.
  Shell.ArrowTick = (Shell.ArrowTick + 1) % 6;
  if (Shell.ArrowTick == 0) Shell.ArrowFrame = (Shell.ArrowFrame + 1) % 10;
  DrawUntinted(Gfx.ArrowImage, 235, static_cast<float>(page.entryY + 5), Shell.ArrowFrame);

  // Start-up hides the system pointer, so one is drawn here, after the rest of the page so that it
  // lies on top.
  DrawUntinted(Gfx.ItemsImage, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 62);

  if (KeyPressCount(vk::Escape)) ConfirmQuit();

  // All three counts are read before the test, because || would skip the later calls once one was
  // nonzero.
  int space = KeyPressCount(vk::Space);
  int enter = KeyPressCount(vk::Enter);
  int click = MousePressCount(1);
  if ((space || enter || click) && CarryOutMenuEntry(page.entry)) return true;

  EndMainFrame();
  return false;
}

// The page is new on each visit, so highlight and credits start afresh. The loop needs no body:
// each call draws and ends its own frame, and it stops once an entry has set the next state.
void RunTitleScreen() {
  EnterTitleScreen();
  TitlePage page;
  while (!RunTitleFrame(page)) {
  }
}
