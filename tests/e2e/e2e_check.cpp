// Helper of the end-to-end test.
//
//   e2e_check level GAMEDIR            writes GAMEDIR/Levels/LEVEL 1 when it is missing
//   e2e_check screen NAME SHOT GAMEDIR exit 0 when the screenshot SHOT shows screen NAME
//
// A screen is recognised by what only it draws: the checker draws the same pictures and
// texts with the game's own drawers twice, over black and over white; every pixel that
// comes out the same both times is one the screen must show exactly so. The screenshot
// must agree with at least 90 % of those pixels.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

namespace {

std::vector<uint32_t> Render(uint32_t fill, const std::function<void()>& draw) {
  ResetDrawState();
  SetBlend(kBlendAlpha);
  SetColor((fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF);
  DrawFilledRect(0, 0, 800, 600);
  SetColor(255, 255, 255);
  draw();
  const uint32_t* px = BackBuffer();
  return std::vector<uint32_t>(px, px + kScreenWidth * kScreenHeight);
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 12 || d < -12) return false;
  }
  return true;
}

int Compare(const std::string& name, const std::string& shotPath, const std::function<void()>& draw,
            int y0 = 0, int y1 = 599) {
  Image* shot = LoadImageFile(shotPath, kImageFlagsDefault);
  if (!shot || shot->frameWidth < kScreenWidth || shot->frameHeight < kScreenHeight) {
    std::fprintf(stderr, "%s: cannot read an 800x600 screenshot %s\n", name.c_str(), shotPath.c_str());
    return 2;
  }
  std::vector<uint32_t> onBlack = Render(0x000000, draw);
  std::vector<uint32_t> onWhite = Render(0xFFFFFF, draw);
  long decided = 0, agreeing = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      if (onBlack[i] != onWhite[i]) continue;
      ++decided;
      uint32_t seen = shot->Frame(0)[static_cast<size_t>(y) * shot->frameWidth + x] & 0xFFFFFF;
      if (Near(seen, onBlack[i])) ++agreeing;
    }
  }
  double share = decided ? static_cast<double>(agreeing) / decided : 0.0;
  std::printf("%s: %ld of %ld pixels agree (%.1f %%)\n", name.c_str(), agreeing, decided, 100.0 * share);
  return decided > 200 && share >= 0.9 ? 0 : 1;
}

void PlayView() { SetPlayView(); }

int CheckScreen(const std::string& name, const std::string& shot) {
  if (name == "language") {
    return Compare(name, shot, [] {
      ResetDrawState();   // the language screen draws before the game turns blending on
      DrawLineSegment(0, 0, 799, 0, 1);
      DrawLineSegment(0, 0, 0, 599, 1);
      DrawLineSegment(799, 0, 799, 599, 1);
      DrawLineSegment(0, 599, 799, 599, 1);
      DrawUntinted(Gfx.FlagsImage, 300, 275);
    });
  }
  if (name == "title") {
    // Above the menu: the pointer, the menu and the credits lie lower down.
    return Compare(name, shot, [] { DrawUntinted(Gfx.TitleImage, 0, 0); }, 0, 300);
  }
  if (name == "select") {
    // The wallpaper above the buttons and the black strips beside the play view.
    return Compare(name, shot, [] {
      PlayView();
      Cls();
      TileImageFrame(Gfx.BackImage, 0, 0, 3);
      MaskScreenBorders();
    }, 0, 39);
  }
  if (name == "caption") {
    return Compare(name, shot, [] {
      PlayView();
      DrawCapsTextCentred(ToUpperCase(Shell.LangText[43]) + "1", 250, 1);
      DrawCapsTextCentred("&&&&&&&&&&", 270, 1);
    }, 100, 560);
  }
  if (name == "play") {
    return Compare(name, shot, [] {
      SetViewport(16, 0, 385, 600);   // the bar left of the score
      SetDrawOrigin(16, 0);
      DrawUntinted(Gfx.ScoreBarImage, 0, 576);
    });
  }
  if (name == "pause") {
    return Compare(name, shot, [] {
      PlayView();
      DrawCapsTextCentred(ToUpperCase(Shell.LangText[56]), 290, 0);
    }, 200, 575);
  }
  if (name == "help" || name == "help-text") {
    // The header of every page; the second page adds its heading.
    return Compare(name, shot, [&] {
      const std::string* t = Shell.LangText;
      DrawCapsText(ToUpperCase(t[62]), 5, 10, 1);
      DrawCapsText(ToUpperCase(t[63]), 5, 30, 0);
      DrawCapsText(ToUpperCase(t[64]), 5, 50, 0);
      DrawCapsText(ToUpperCase(t[65]), 360, 10, 1);
      DrawCapsText(ToUpperCase(t[66]), 360, 30, 0);
      DrawCapsText(ToUpperCase(t[67]), 360, 50, 0);
      if (name == "help-text") DrawCapsTextCentred(ToUpperCase(t[87]), 90, 1);
    }, 0, name == "help" ? 69 : 109);
  }
  if (name == "options") {
    // The flags and the row labels, the first row highlighted as the page opens.
    return Compare(name, shot, [] {
      DrawUntinted(Gfx.FlagsImage, 288, 48);
      const int labels[] = {17, 18, 20, 21, 22, 23};
      for (int row = 0; row < 6; ++row) {
        DrawCapsText(ToUpperCase(Shell.LangText[labels[row]]), 250, 220 + 40 * row, row == 0 ? 0 : 1);
      }
    }, 49, 440);
  }
  if (name == "overview") {
    // The black band with the title and the bar above the map of the room.
    return Compare(name, shot, [] {
      PlayView();
      SetColor(0, 0, 0);
      DrawFilledRect(0, 0, 800, 185);
      DrawCapsTextCentred(ToUpperCase(Shell.LangText[134]), 10, 0);
      DrawCapsTextCentred("&&&&&&&&&&&&&&&&&&&&", 30, 1);
      MaskScreenBorders();
    }, 0, 60);
  }
  if (name == "quit-play" || name == "quit-title") {
    return Compare(name, shot, [&] {
      if (name == "quit-play") PlayView();
      DrawUntinted(Gfx.QuitImage, 300, 280);
    });
  }
  std::fprintf(stderr, "unknown screen %s\n", name.c_str());
  return 2;
}

// A one-room level: a floor, the start on the left, one gold piece and the exit door.
int MakeLevel(const std::string& gameDir) {
  std::string path = gameDir + "/Levels/LEVEL 1";
  if (FileExists(path)) return 0;
  ResetWorld();
  World.RoomExists[0][0] = 1;
  World.RoomCount = 1;
  for (int c = 0; c < 32; ++c) {
    SetMap(c, 0, TileSolid);
    SetMap(c, 23, TileSolid);
  }
  for (int r = 0; r < 24; ++r) {
    SetMap(0, r, TileSolid);
    SetMap(31, r, TileSolid);
  }
  bbPlayers& p = *World.Player;
  p.Exist = 1;
  p.X = 3;
  p.Y = 21;
  auto gold = New<bbItems>();
  gold->X = 14;
  gold->Y = 21;
  gold->kind = ItemGold;
  gold->frame = ItemGold * 8;
  World.ItemCount = 1;
  bbExitDoors& door = *World.ExitDoor;
  door.x = 24;
  door.y = 19;
  door.Frame = 1;
  door.State = DoorClosed;
  World.GoldCount = 1;
  if (!SaveLevelTo(path)) return 1;
  std::printf("made %s\n", path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "level") return MakeLevel(argv[2]);
  if (argc != 5 || std::string(argv[1]) != "screen") {
    std::fprintf(stderr, "usage: e2e_check level GAMEDIR | screen NAME SHOT GAMEDIR\n");
    return 2;
  }
  std::string shot = argv[3];
  if (shot.empty() || shot[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) shot = std::string(cwd) + "/" + shot;
  }
  RegisterAllEmbeddedFiles();
  if (!LoadAllMedia(LangEnglish)) std::fprintf(stderr, "warning: some pictures are missing\n");
  if (chdir(argv[4]) != 0) return 2;
  Shell.Language = LangEnglish;
  ReadLanguageFile();
  MeasureFontWidths();
  return CheckScreen(argv[2], shot);
}
