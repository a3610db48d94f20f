// The main state loop, the play frame with its function keys (the level overview of F3
// is in overview.cpp), the pause and help overlay, the room mini-map, the game-over
// message and the black strips beside the play view.
#include "shell/play_input.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

// Runs the game as a state machine. RunStateLoop calls RunState without end, and RunState picks
// the screen from World.Game->State; a screen is left by writing another state there. In play,
// each frame reads the input, updates the world, draws the room and status bar, then polls the
// function keys and presents. Pause and help run as a nested loop inside that frame, so the state
// stays StatePlay meanwhile. Shell holds the overlay flags and blink counters that frame and loop
// share.
void SetPlayView() {
  SetViewport(16, 0, 768, 600);
  SetDrawOrigin(16, 0);
}

void MaskScreenBorders() {
  int r, g, b;
  GetDrawColor(r, g, b);
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  float ox, oy;
  GetDrawOrigin(ox, oy);
  int32_t sw = GetScreenWidth(), sh = GetScreenHeight();
  SetViewport(0, 0, sw, sh);
  SetColor(0, 0, 0);
  // The drawing origin still applies after the viewport is widened, so ox is taken off. With vx
  // and ox at 16 on an 800 wide screen, x -16 and 768 land on 0 and 784, each strip 16 wide. A
  // viewport starting at 0 gives strips of no width.
  DrawFilledRect(-ox, 0, static_cast<float>(vx), static_cast<float>(sh));
  DrawFilledRect(static_cast<float>(sw) - (static_cast<float>(vx) + ox), 0, static_cast<float>(vx),
                 static_cast<float>(sh));
  SetColor(r, g, b);
  SetViewport(vx, vy, vw, vh);
}

void ShowFrame() {
  PresentFrame(-1);
  Shell.FramesShown += 1;
  if (Shell.FrameHook) Shell.FrameHook();
}

void EndMainFrame() {
  ShowFrame();
  MaskScreenBorders();
  DelayMillis(Shell.DelayTime);
}

// Sits on the side away from the player: at X 383 it starts at 696, at 384 it starts at 25. Both
// callers set alpha blending first; the colour is left red.
void DrawMiniMap() {
  SetAlpha(0.5f);
  int32_t x0 = World.Player->X < 384 ? 696 : 25;
  for (int32_t ry = 0; ry < 6; ++ry) {
    for (int32_t rx = 0; rx < 6; ++rx) {
      float x = static_cast<float>(x0 + 8 * rx), y = static_cast<float>(25 + 8 * ry);
      if (World.RoomExists[rx][ry] == 1) {
        SetColor(0, 255, 0);
        DrawFilledRect(x, y, 7, 7);
      } else {
        SetColor(255, 255, 255);
        DrawRectOutline(x, y, x + 7, y + 7);
      }
    }
  }
  SetColor(255, 0, 0);
  DrawFilledRect(static_cast<float>(x0 + 8 * World.RoomX), static_cast<float>(25 + 8 * World.RoomY), 7, 7);
  SetAlpha(1.0f);
}

namespace {

// Unmuting brings back the saved level, not the one muted: 0.3 with 0.5 saved returns as 0.5, and
// with 0 saved as 0.8. The volume changes even without a channel.
void ToggleVolume(float& volume, float saved, Channel channel) {
  if (volume != 0.0f) {
    volume = 0.0f;
  } else {
    volume = saved > 0.0f ? saved : 0.8f;
  }
  if (channel) SetVolume(channel, volume);
}

void ResumeMusic() {
  if (World.MusicChannel) SetPaused(World.MusicChannel, 0);
}

}  // namespace

void RunPauseLoop() {
  ClearKeys(1);
  // Read once on entry: help leaves the music playing, a plain pause stops it.
  bool help = Shell.HelpShown != 0;
  if (!help && World.MusicChannel) SetPaused(World.MusicChannel, 1);
  SetBlend(kBlendAlpha);
  for (;;) {
    // All three counts are taken before the test; a short-circuited test would leave a second
    // key's press waiting for the play frame.
    int f2 = KeyPressCount(vk::F2);
    int f1 = KeyPressCount(vk::F1);
    int esc = KeyPressCount(vk::Escape);
    if (f2 || f1 || esc) break;
    // Presents what is already drawn: the play frame on the first pass, the previous pass after
    // that. UpdateWorld is not called in this loop.
    ShowFrame();
    MaskScreenBorders();
    DrawRoom();
    ReadHeldArrows(World.Input);
    UpdatePlayerAction();
    DrawStatusBar();
    if (Shell.MiniMapShown != 0) DrawMiniMap();
    if (!help) {
      Shell.BlinkCounter = (Shell.BlinkCounter + 1) % 100;
      // Shown for counts 0 to 74, so 75 frames of every 100.
      if (Shell.BlinkCounter <= 74) DrawCapsTextCentred(ToUpperCase(Line(LinePaused)), 290, 0);
    } else {
      RenewLevelMusic();
      SetAlpha(0.7f);
      DrawUntinted(Gfx.HelpImage, 250, 150);
      SetAlpha(1.0f);
    }
    DelayMillis(Shell.DelayTime);
  }
  // Must be cleared, or the next play frame would open the help again.
  Shell.HelpShown = 0;
  Shell.BlinkCounter = 0;
  ResumeMusic();
  bbPlayers& player = *World.Player;
  // Twelve frames per State, four per Direction, and the third of those four is taken: State 1,
  // Direction 2 gives 22.
  player.Frame = (player.State * 3 + player.Direction) * 4 + 2;
}

void RunPlayFrame() {
  World.Input = ReadPlayInput();
  UpdateWorld();
  MaskScreenBorders();
  DrawRoom();
  UpdatePlayerAction();
  DrawStatusBar();

  // After the last gold piece the status bar blinks, then the music comes back.
  if (World.AllGoldJingle != 0 && World.TutorialMode == 0) {
    Shell.AllGoldBlink += 1;
    if (Shell.AllGoldBlink % 2 == 0) DrawFilledRect(0, 576, 768, 600);
    // The 150th frame ends the blinking.
    if (Shell.AllGoldBlink > 149) {
      World.AllGoldJingle = 0;
      Shell.AllGoldBlink = 0;
      ResumeMusic();
    }
  }

  if (World.SolutionPlaying != 0) {
    Shell.BlinkCounter = (Shell.BlinkCounter + 1) % 80;
    if (Shell.BlinkCounter > 40 && World.TutorialMode == 0) {
      DrawCapsText(ToUpperCase(Line(LineReplaying)), 3, 3, 0);
    }
    AdvanceReplay();
  } else {
    if (KeyPressCount(vk::F1)) Shell.HelpShown = 1;
    if (KeyPressCount(vk::F2) || Shell.HelpShown == 1) RunPauseLoop();
    if (KeyPressCount(vk::F3)) RunLevelOverview();
    // The key is polled before the mode is tested, so a press in another mode is used up too.
    if (KeyPressCount(vk::F4) && World.GameMode == 1) Shell.MiniMapShown = 1 - Shell.MiniMapShown;
    if (KeyPressCount(vk::F5)) {
      World.Player->Lives -= 1;
      World.Player->Action = ActionDie;
    }
    if (KeyPressCount(vk::F6)) ToggleVolume(World.MusicVolume, World.SavedMusicVolume, World.MusicChannel);
    if (KeyPressCount(vk::F7)) ToggleVolume(World.SfxVolume, World.SavedSfxVolume, World.SfxChannel);
  }

  if (KeyPressCount(vk::F8) && World.TutorialMode == 0) {
    World.GameMode = 1;
    World.SolutionPlaying = 1 - World.SolutionPlaying;
    // StartLevel begins level Stage + 1, so going from 5 to 4 starts level 5 again.
    World.Game->Stage -= 1;
    World.Game->State = StateLevelStart;
  }

  if (Shell.MiniMapShown != 0) {
    SetBlend(kBlendAlpha);
    DrawMiniMap();
  }

  // Comes after the drawing because the quit box grabs the screen as its backdrop.
  if (KeyPressCount(vk::Escape)) ConfirmQuit();

  EndMainFrame();
}

void RunGameOver() {
  if (World.MusicChannel) Stop(World.MusicChannel);
  for (;;) {
    int esc = KeyPressCount(vk::Escape);
    int space = KeyPressCount(vk::Space);
    if (esc || space) break;
    Cls();
    DrawCapsTextCentred(ToUpperCase(Line(LineGameOver)), 300, 1);
    EndMainFrame();
  }
  ClearKeys(1);
  World.PlayerLevelMode = 0;
  World.Game->State = StateTitle;
  if (World.SfxChannel) Stop(World.SfxChannel);
}

void RunState() {
  switch (World.Game->State) {
    case StateTitle:
      RunTitleScreen();
      break;
    case StateLevelStart:
      World.InEditor = 0;
      StartLevel();
      break;
    case StatePlay:
      do {
        RunPlayFrame();
      } while (World.Game->State == StatePlay);
      break;
    case StateGameOver:
      RunGameOver();
      break;
    case StateEditor:
      World.InEditor = 1;
      if (Shell.RunEditor) {
        Shell.RunEditor();
      } else {
        // Without an editor the state must change here, or RunState would come back to this case
        // forever.
        World.Game->State = StateTitle;
      }
      break;
    default:
      World.Game->State = StateTitle;
      break;
  }
}

void RunStateLoop() {
  for (;;) RunState();
}
