// The help pages: which page each press shows, how they end, and what each page draws.
#include <vector>

#include "shell_fixture.h"

namespace {

constexpr int kItems = 50, kFont = 51, kCaps = 52, kCaps2 = 53, kBricks = 54, kEnemies = 55,
              kDoors = 56, kXDoor = 57;

class HelpPagesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.ItemsImage = SolidImage(kItems, 40, 40, 64);
    Gfx.FontImage = SolidImage(kFont, 8, 16, kFontGlyphs);
    Gfx.BigFontImage = SolidImage(kCaps, 16, 16, kCapsGlyphs);
    Gfx.BigFont2Image = SolidImage(kCaps2, 16, 16, kCapsGlyphs);
    Gfx.BricksImage = SolidImage(kBricks, 30, 20, 21);
    Gfx.EnemiesImage = SolidImage(kEnemies, 30, 30, 30);
    Gfx.DoorsImage = SolidImage(kDoors, 40, 40, 30);
    Gfx.XDoorImage = SolidImage(kXDoor, 96, 20, 32);
    for (int& w : Shell.FontWidths) w = 8;
    Shell.LangText[88] = "a";     // first running line of page 1
    Shell.LangText[107] = "b";    // first running line of page 2
    Shell.LangText[62] = "keys";
  }

  // The page on screen, told by what lies at the first running line and the first item.
  static int PageShown() {
    if (GetPixel(10, 80) == FrameColour(kItems, 1)) return 0;
    if (GetPixel(8, 125) == FrameColour(kFont, 'a' - 32)) return 1;
    if (GetPixel(8, 125) == FrameColour(kFont, 'b' - 32)) return 2;
    return -1;
  }
};

TEST_F(HelpPagesTest, SpaceAndClicksCycleThePagesEscapeLeaves) {
  std::vector<int> seen;
  auto look = [&seen] { seen.push_back(PageShown()); };
  RunScript({[&] { look(); Tap(vk::Space); },
             [&] { look(); Click(700, 20); },
             [&] { look(); Tap(vk::Space); },
             [&] { look(); Tap(vk::Space); InjectMouseButton(1, true); InjectMouseButton(1, false); },
             [&] { look(); Tap(vk::Escape); }},
            0);
  ShowHelpPages();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));   // Space and a click together turn once

  // A second opening starts at the legend again.
  seen.clear();
  RunScript({[&] { look(); Tap(vk::Escape); }}, 0);
  ShowHelpPages();
  EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(HelpPagesTest, EscapeBeforeTheFirstFrameDrawsNothing) {
  Tap(vk::Escape);
  int64_t before = Shell.FramesShown;
  ShowHelpPages();
  EXPECT_EQ(Shell.FramesShown, before);
  EXPECT_EQ(GetPixel(10, 80), 0u);
}

TEST_F(HelpPagesTest, HeaderOnEveryPageAndTheViewLeftAsItWas) {
  Shell.LangText[63].clear();   // an empty line leaves its place blank
  std::vector<uint32_t> header, blank;
  RunScript({[&] { header.push_back(GetPixel(22, 12)); blank.push_back(GetPixel(22, 32)); Tap(vk::Space); },
             [&] { header.push_back(GetPixel(22, 12)); blank.push_back(GetPixel(22, 32)); Tap(vk::Space); },
             [&] { header.push_back(GetPixel(22, 12)); blank.push_back(GetPixel(22, 32)); Tap(vk::Escape); }},
            0);
  ShowHelpPages();
  // "KEYS" in style 1 at (5, 10): the first glyph at x 21.
  EXPECT_EQ(header, std::vector<uint32_t>(3, FrameColour(kCaps2, 'K' - 32)));
  EXPECT_EQ(blank, std::vector<uint32_t>(3, 0u));
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  EXPECT_EQ(vw, 800);
}

TEST_F(HelpPagesTest, LegendPicturesAndLines) {
  for (int n = 68; n <= 86; ++n) Shell.LangText[n] = "x";
  Cls();
  DrawHelpPage(0);
  struct Mark {
    int x, y;
    uint32_t colour;
  };
  const Mark marks[] = {
      {6, 71, FrameColour(kItems, 1)},       {6, 71 + 48 * 6, FrameColour(kItems, 49)},
      {67, 91, FrameColour(kCaps2, 'X' - 32)}, {67, 375, FrameColour(kCaps2, 'X' - 32)},
      {1, 401, FrameColour(kXDoor, 31)},      {1, 469, FrameColour(kDoors, 0)},
      {1, 521, FrameColour(kDoors, 12)},      {451, 71, FrameColour(kEnemies, 22)},
      {451, 216, FrameColour(kEnemies, 17)},  {451, 266, FrameColour(kItems, 63)},
      {451, 326, FrameColour(kBricks, 18)},   {451, 474, FrameColour(kBricks, 2)},
      {507, 476, FrameColour(kCaps2, 'X' - 32)},
  };
  for (const Mark& m : marks) {
    EXPECT_EQ(GetPixel(m.x, m.y), m.colour) << m.x << "," << m.y;
  }
}

TEST_F(HelpPagesTest, RunningTextPagesPlaceTheirLines) {
  struct Case {
    int page, heading, first, count;
  };
  for (const Case& c : {Case{1, 87, 88, 18}, Case{2, 106, 107, 13}}) {
    SCOPED_TRACE(c.page);
    for (int n = 62; n <= 120; ++n) Shell.LangText[n].clear();
    Shell.LangText[c.heading] = "H";
    Shell.LangText[c.first + c.count - 1] = "z";
    Shell.LangText[c.first + c.count] = "q";   // the next line is not part of the page
    Cls();
    DrawHelpPage(c.page);
    int lastY = 121 + 25 * (c.count - 1);
    EXPECT_EQ(GetPixel(7, lastY + 1), FrameColour(kFont, 'z' - 32));
    EXPECT_EQ(GetPixel(7, lastY + 26), 0u);
    // One capital centred on the 800-pixel screen's play-view centre line (x 384 .. 399).
    EXPECT_EQ(GetPixel(385, 91), FrameColour(kCaps2, 'H' - 32));
  }
}

}  // namespace
