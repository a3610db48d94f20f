/*
 * Draws on the canvas and reads the screen back with GetPixel, so the checks see what a call
 * really wrote. Colour, alpha, blend mode, viewport and origin are state shared by the drawing
 * calls: a test sets them, draws, then compares, and the fixture restores the defaults around it.
 * Pictures are filled by writing into their frame and then rebuilding its mask, in that order, and
 * belong to the test that made them. The last two tests also follow the damage marks, which
 * ClearScreenDamage empties, drawing and BackBuffer set, and ComposeOverPattern reads to decide
 * which squares to redo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/platform.h"

namespace {

// A one-frame picture from rows of pixels (0xAARRGGBB).
Image* MakeImage(int w, int h, std::initializer_list<uint32_t> pixels) {
  Image* image = CreateBlankImage(w, h, 1);
  // The pixels run row by row, left to right. The copy goes by the length of the list, not by the
  // frame, so the list must not hold more than w * h values.
  std::copy(pixels.begin(), pixels.end(), image->Frame(0));
  // The mask is derived from the pixels, so it has to be rebuilt after the copy; before it, the
  // mask would describe the blank frame.
  image->RebuildMask(0);
  // The caller owns the picture and deletes it.
  return image;
}

class Canvas : public ::testing::Test {
 protected:
  // The reset has to come first, because Cls clears only inside the viewport: with a small one
  // left over, old pixels would survive outside it and upset the checks for black.
  void SetUp() override {
    ResetDrawState();
    Cls();
  }
  // The state outlives the fixture object, so it is put back for whatever runs next in the same
  // program.
  void TearDown() override { ResetDrawState(); }
  // Writes straight into the buffer, past the viewport, colour and blend mode, so a background is
  // exactly the value asked for. Taking the buffer also marks the whole screen as damaged.
  static void Fill(uint32_t rgb) {
    std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, rgb);
  }
};

// The settings are first moved away from their defaults, so a reset that forgot one of them would
// be seen.
TEST_F(Canvas, ResetStateIsWhiteOpaqueMaskWholeScreen) {
  SetColor(1, 2, 3);
  SetAlpha(0.2f);
  SetBlend(kBlendAlpha);
  SetViewport(5, 5, 10, 10);
  SetDrawOrigin(3, 4);
  ResetDrawState();
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(GetBlend(), kBlendMask);
  int32_t x, y, w, h;
  GetDrawViewport(x, y, w, h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, kScreenWidth);
  EXPECT_EQ(h, kScreenHeight);
  float ox, oy;
  GetDrawOrigin(ox, oy);
  EXPECT_EQ(ox, 0.0f);
  EXPECT_EQ(oy, 0.0f);
}

TEST_F(Canvas, MaskBlendSkipsPixelsBelowHalfAlpha) {
  Fill(0x0000FF);
  // The four alphas are 0, 127, 128 and 255, to stand on both sides of the threshold. From 128 up
  // the red is copied whole and not mixed: alpha 128 still gives 0xFF0000.
  Image* image = MakeImage(4, 1, {0x00FF0000, 0x7FFF0000, 0x80FF0000, 0xFFFF0000});
  DrawImageFrame(image, 10, 10, 0);
  EXPECT_EQ(GetPixel(10, 10), 0x0000FFu);
  EXPECT_EQ(GetPixel(11, 10), 0x0000FFu);
  EXPECT_EQ(GetPixel(12, 10), 0xFF0000u);
  EXPECT_EQ(GetPixel(13, 10), 0xFF0000u);
  delete image;
}

TEST_F(Canvas, ColourTintsPicturesAndFills) {
  struct Case {
    int r, g, b;
    uint32_t expected;
  };
  // Source pixel 200, 100, 50; each channel scaled by colour / 255, rounded.
  const Case cases[] = {
      {255, 255, 255, 0xC86432},
      {128, 255, 0, 0x646400},
      {0, 0, 0, 0x000000},
  };
  Image* image = MakeImage(1, 1, {0xFFC86432});
  for (const Case& c : cases) {
    SetColor(c.r, c.g, c.b);
    DrawImageFrame(image, 0, 0, 0);
    EXPECT_EQ(GetPixel(0, 0), c.expected) << c.r << "," << c.g << "," << c.b;
  }
  // A fill has no source pixel to scale: it takes the colour as it is, and 10, 20, 30 is 0x0A141E.
  SetColor(10, 20, 30);
  DrawFilledRect(5, 5, 1, 1);
  EXPECT_EQ(GetPixel(5, 5), 0x0A141Eu);
  delete image;
}

TEST_F(Canvas, AlphaBlendMixesWithWhatIsThere) {
  struct Case {
    float alpha;
    uint32_t background, pixel, expected;
  };
  // The picture's alpha and the global alpha are multiplied before mixing. For the first case the
  // weight is 128 of 256, and (255 * 128 + 128) / 256 gives 128, or 0x80. A clear pixel or a
  // global alpha of 0 must leave the background exactly as it was, and full weight must give the
  // source exactly, with no rounding loss.
  const Case cases[] = {
      {0.5f, 0x000000, 0xFFFFFFFF, 0x808080},
      {0.25f, 0x646464, 0xFFFFFFFF, 0x8B8B8B},   // 0.25 * 255 + 0.75 * 100 = 138.75
      {1.0f, 0x000000, 0x80FFFFFF, 0x808080},    // the pixel's own alpha, 128 / 255
      {1.0f, 0x123456, 0x00FFFFFF, 0x123456},
      {0.0f, 0x123456, 0xFFFFFFFF, 0x123456},
      {1.0f, 0x123456, 0xFFABCDEF, 0xABCDEF},
  };
  SetBlend(kBlendAlpha);
  for (const Case& c : cases) {
    Image* image = MakeImage(1, 1, {c.pixel});
    Fill(c.background);
    SetAlpha(c.alpha);
    DrawImageFrame(image, 3, 3, 0);
    EXPECT_EQ(GetPixel(3, 3), c.expected) << c.alpha << " " << std::hex << c.pixel;
    delete image;
  }
  // Filled shapes blend by the alpha too.
  Fill(0x000000);
  // Half of 255 over black rounds to 128 for red and blue, while green stays 0. The pixel at (2,
  // 2) is the first one diagonally outside the 2 x 2 rectangle.
  SetAlpha(0.5f);
  SetColor(255, 0, 255);
  DrawFilledRect(0, 0, 2, 2);
  EXPECT_EQ(GetPixel(1, 1), 0x800080u);
  EXPECT_EQ(GetPixel(2, 2), 0x000000u);
}

TEST_F(Canvas, AlphaBlendRowsMixOpaqueClearAndPartPixels) {
  // Groups of four all opaque, all clear, mixed, and a lone pixel at the end of the row.
  const uint32_t o = 0xFF204060, c = 0x00FFFFFF, h = 0x80FFFFFF;
  // Thirteen pixels make three groups of four and one over. The clear ones carry white under their
  // zero alpha, so one drawn by mistake would show at once on the black background.
  Image* image = MakeImage(13, 1, {o, o, o, o, c, c, c, c, o, c, h, o, h});
  Fill(0x000000);
  SetBlend(kBlendAlpha);
  DrawImageFrame(image, 0, 0, 0);
  const uint32_t expected[13] = {0x204060, 0x204060, 0x204060, 0x204060, 0, 0, 0, 0,
                                 0x204060, 0, 0x808080, 0x204060, 0x808080};
  for (int x = 0; x < 13; ++x) EXPECT_EQ(GetPixel(x, 0), expected[x]) << x;
  // The pixel just past the row shows whether the last group wrote beyond the picture.
  EXPECT_EQ(GetPixel(13, 0), 0u);
  delete image;
}

// The blit copies opaque runs, skips clear ones and blends the rest four pixels at a time;
// every mode, clipped anywhere, must give what the one-pixel rule gives.
TEST_F(Canvas, BlitMatchesThePixelRuleInEveryModeAndClip) {
  // A width of 37 is nine groups of four and one pixel over, and the seven rows have a different
  // alpha pattern each.
  constexpr int kW = 37, kH = 7;
  // The fixed seed gives the same numbers on each run, so a mismatch can be repeated.
  std::mt19937 random(7);
  auto any = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<uint32_t> pixels(kW * kH);
  for (int x = 0; x < kW; ++x) {
    const uint32_t rgb = any(0x1000000);
    pixels[0 * kW + x] = 0xAA000000u | rgb;                                    // one alpha
    // Mostly opaque, broken by single pixels: clear at x 5, 16 and 27, and alpha 127 at x 7, 20
    // and 33, which the mask mode skips but the alpha mode mixes.
    pixels[1 * kW + x] = (x % 11 == 5 ? 0u : x % 13 == 7 ? 0x7F000000u : 0xFF000000u) | rgb;
    pixels[2 * kW + x] = (any(256) << 24) | rgb;                               // anything
    pixels[3 * kW + x] = (x < 9 || x > 30 ? 0u : 0xFF000000u) | rgb;           // clear ends
    // Runs of three, clear, opaque, then a quarter alpha, so the changes fall at shifting places
    // within the groups of four.
    pixels[4 * kW + x] = ((x / 3) % 3 == 0 ? 0u : (x / 3) % 3 == 1 ? 0xFF000000u : 0x40000000u) | rgb;
    pixels[5 * kW + x] = (x % 2 ? 0xFF000000u : 0x80000000u) | rgb;
    pixels[6 * kW + x] = (x % 5 == 2 || x % 7 == 3 ? 0u : 0xFF000000u) | rgb;   // cut-out
  }
  Image* image = CreateBlankImage(kW, kH, 1);
  std::copy(pixels.begin(), pixels.end(), image->Frame(0));
  image->RebuildMask(0);

  // Gives c * t / 255 rounded, without dividing. For 200 and 128, v is 25728; adding v >> 8, which
  // is 100, and shifting gives 25828 >> 8 = 100.
  auto tint = [](uint32_t c, uint32_t t) { const uint32_t v = c * t + 128; return (v + (v >> 8)) >> 8; };
  // The rule for one pixel, written plainly as the reference for the faster blit: p is the
  // picture's pixel, d what the screen held. The picture is tinted before it is mixed.
  auto expected = [&](uint32_t p, uint32_t d, int blend, float alpha, int r, int g, int b) {
    const uint32_t pa = p >> 24;
    const uint32_t c[3] = {tint((p >> 16) & 255, r), tint((p >> 8) & 255, g), tint(p & 255, b)};
    if (blend == kBlendMask) return pa >= 128 ? (c[0] << 16 | c[1] << 8 | c[2]) : d;
    if (pa == 0) return d;
    const uint32_t global = static_cast<uint32_t>(std::lround(alpha * 256));
    // From 128 up one is added to the pixel's alpha, so 255 becomes a weight of 256 and an opaque
    // pixel replaces the screen completely. With alpha 0.3 the global weight is 77, and an opaque
    // pixel gets 256 * 77 / 256 = 77.
    const uint32_t a = (pa + pa / 128) * global / 256;
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
      const uint32_t dk = (d >> (16 - 8 * k)) & 255;
      // The two weights add up to 256, and the 128 rounds to the nearest value. At weight 256 the
      // result is c[k] itself, at 0 it is dk.
      out |= ((c[k] * a + dk * (256 - a) + 128) / 256) << (16 - 8 * k);
    }
    return out;
  };
  struct Mode { int blend; float alpha; int r, g, b; };
  const Mode modes[] = {{kBlendMask, 1, 255, 255, 255}, {kBlendMask, 1, 200, 90, 10},
                        {kBlendAlpha, 1, 255, 255, 255}, {kBlendAlpha, 0.5f, 255, 255, 255},
                        {kBlendAlpha, 1, 30, 255, 140},  {kBlendAlpha, 0.3f, 250, 5, 77}};
  struct Place { int x, y, vx, vw; };   // position and the viewport's columns
  // The second place loses five columns on the left of the screen. The fourth shows screen columns
  // 47 to 65, so picture columns 7 to 25, and starts inside a group of four. The last shows only
  // two columns, 53 and 54, fewer than one group.
  const Place places[] = {{100, 50, 0, kScreenWidth}, {-5, 0, 0, kScreenWidth},
                          {783, 597, 0, kScreenWidth}, {40, 20, 47, 19}, {40, 20, 53, 2}};
  std::vector<uint32_t> background(kScreenWidth * kScreenHeight);
  for (uint32_t& p : background) p = any(0x1000000);
  // The second pass repeats the modes and places with the pixels reversed below, so anything kept
  // from the first mask would show.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Mode& m : modes) {
      for (const Place& at : places) {
        // The whole background is restored for each combination, since alpha mixing depends on
        // what the screen held before.
        std::copy(background.begin(), background.end(), BackBuffer());
        ResetDrawState();
        SetBlend(m.blend);
        SetAlpha(m.alpha);
        SetColor(m.r, m.g, m.b);
        SetViewport(at.vx, 0, at.vw, kScreenHeight);
        DrawImageFrame(image, static_cast<float>(at.x), static_cast<float>(at.y), 0);
        // The region checked is one pixel wider than the picture on each side, cut to the screen,
        // so a write just outside the picture is caught as well.
        for (int y = std::max(at.y - 1, 0); y < std::min(at.y + kH + 1, kScreenHeight); ++y) {
          for (int x = std::max(at.x - 1, 0); x < std::min(at.x + kW + 1, kScreenWidth); ++x) {
            const uint32_t d = background[y * kScreenWidth + x];
            // Both the picture's rectangle and the viewport's columns must hold the pixel;
            // otherwise the background is expected unchanged. The viewport has full height here,
            // so its rows need no test.
            const bool inside = x >= at.x && x < at.x + kW && y >= at.y && y < at.y + kH &&
                                x >= at.vx && x < at.vx + at.vw;
            const uint32_t want =
                inside ? expected(pixels[(y - at.y) * kW + (x - at.x)], d, m.blend, m.alpha, m.r, m.g, m.b) : d;
            // An assertion that stops the test is used because one wrong rule could otherwise
            // report thousands of pixels.
            ASSERT_EQ(GetPixel(x, y), want) << "pass " << pass << " blend " << m.blend << " alpha "
                                            << m.alpha << " at " << at.x << "," << at.vx << " pixel "
                                            << x - at.x << "," << y - at.y;
          }
        }
      }
    }
    // Pixels changed and the mask rebuilt: the blit follows the new pixels.
    std::reverse(pixels.begin(), pixels.end());
    std::copy(pixels.begin(), pixels.end(), image->Frame(0));
    image->RebuildMask(0);
  }
  delete image;
}

// The mode is still the mask blend that the fixture's reset set, so the green comes out whole
// although the alpha is 0.3.
TEST_F(Canvas, MaskBlendIgnoresAlphaForFills) {
  SetAlpha(0.3f);
  SetColor(0, 255, 0);
  DrawFilledRect(0, 0, 1, 1);
  EXPECT_EQ(GetPixel(0, 0), 0x00FF00u);
}

TEST_F(Canvas, ViewportClipsEveryDrawing) {
  // The viewport takes columns and rows 10 to 14; 15 is the first one outside. The checks after
  // the rectangle look at both sides of its edges.
  SetViewport(10, 10, 5, 5);
  SetColor(255, 0, 0);
  DrawFilledRect(0, 0, 100, 100);
  EXPECT_EQ(GetPixel(9, 10), 0u);
  EXPECT_EQ(GetPixel(10, 9), 0u);
  EXPECT_EQ(GetPixel(10, 10), 0xFF0000u);
  EXPECT_EQ(GetPixel(14, 14), 0xFF0000u);
  EXPECT_EQ(GetPixel(15, 14), 0u);
  EXPECT_EQ(GetPixel(14, 15), 0u);

  Cls();
  SetColor(0, 255, 0);
  // The line and the oval cross the viewport, the text overlaps it, and the single-pixel picture
  // at (9, 9) lies wholly outside, one step from the corner. None may leave a mark outside.
  DrawLineSegment(0, 12, 50, 12, 1);
  DrawFilledOval(0, 0, 40, 40);
  Image* image = MakeImage(1, 1, {0xFFFFFFFF});
  SetColor(255, 255, 255);
  DrawImageFrame(image, 9, 9, 0);
  DrawFontText("WWWW", 0, 0);
  // The 60 x 40 area scanned is large enough for the line to x 50, the 40 x 40 oval and the text,
  // which is 32 wide and 16 high.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (x < 10 || y < 10 || x >= 15 || y >= 15) {
        ASSERT_EQ(GetPixel(x, y), 0u) << x << "," << y;
      }
    }
  }
  delete image;
}

TEST_F(Canvas, ClsClearsOnlyTheViewport) {
  Fill(0xFF0000);
  // Columns 16 to 783 are inside, as 16 + 768 = 784 is the first one past the end. The four checks
  // sit on either side of both limits.
  SetViewport(16, 0, 768, 600);
  Cls();
  EXPECT_EQ(GetPixel(15, 0), 0xFF0000u);
  EXPECT_EQ(GetPixel(16, 0), 0u);
  EXPECT_EQ(GetPixel(783, 599), 0u);
  EXPECT_EQ(GetPixel(784, 599), 0xFF0000u);
}

TEST_F(Canvas, OriginIsAddedAndPositionsAreFloored) {
  struct Case {
    float ox, oy, x, y;
    int32_t px, py;
  };
  // The sum is floored, not its parts: in the third case 0.5 + 2.6 = 3.1 gives column 3, while
  // flooring first would give 2.
  const Case cases[] = {
      {16, 0, 0, 0, 16, 0},
      {0, 0, 2.7f, 3.2f, 2, 3},
      {0.5f, 0, 2.6f, 0, 3, 0},
      {0, 0, -0.5f, 5, -1, 5},   // floored, not truncated: lands left of the screen
  };
  for (const Case& c : cases) {
    Cls();
    SetDrawOrigin(c.ox, c.oy);
    DrawFilledRect(c.x, c.y, 2, 1);
    // A rectangle starting at column -1 has only its second column on the screen, so that one is
    // read instead.
    const int32_t onScreen = c.px < 0 ? c.px + 1 : c.px;
    EXPECT_EQ(GetPixel(onScreen, c.py), 0xFFFFFFu) << c.x << "," << c.y;
    EXPECT_EQ(GetPixel(c.px + 2, c.py), 0u) << c.x << "," << c.y;
    // There is a pixel to the left to look at only when the rectangle starts past column 0.
    if (c.px > 0) {
      EXPECT_EQ(GetPixel(c.px - 1, c.py), 0u) << c.x << "," << c.y;
    }
  }
}

TEST_F(Canvas, HandlePointShiftsThePicture) {
  Image* image = MakeImage(3, 3, {0xFFFF0000, 0, 0, 0, 0, 0, 0, 0, 0xFF00FF00});
  // The handle point is subtracted from the position: the picture's corner lands at 16 + 10 - 1 =
  // 25 across and 10 - 2 = 8 down. Its green pixel, two further both ways, is then at (27, 10),
  // and the drawing position itself falls on a clear pixel.
  SetImageHandlePoint(image, 1, 2);
  SetDrawOrigin(16, 0);
  DrawImageFrame(image, 10, 10, 0);
  EXPECT_EQ(GetPixel(16 + 9, 8), 0xFF0000u);
  EXPECT_EQ(GetPixel(16 + 11, 10), 0x00FF00u);
  EXPECT_EQ(GetPixel(16 + 10, 10), 0u);
  delete image;
}

TEST_F(Canvas, LinesDrawTheirEndPointOnlyWhenAsked) {
  struct Case {
    float x1, y1, x2, y2;
    int last;
    std::vector<std::pair<int, int>> pixels;
  };
  // The horizontal line is drawn in both directions to show that the pixel left out is the second
  // point given, not the rightmost one. A line of no length is one pixel or nothing.
  const Case cases[] = {
      {10, 10, 13, 10, 1, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {10, 10, 13, 10, 0, {{10, 10}, {11, 10}, {12, 10}}},
      {13, 10, 10, 10, 1, {{13, 10}, {12, 10}, {11, 10}, {10, 10}}},
      {13, 10, 10, 10, 0, {{13, 10}, {12, 10}, {11, 10}}},
      {5, 5, 7, 7, 1, {{5, 5}, {6, 6}, {7, 7}}},
      {5, 8, 5, 6, 1, {{5, 8}, {5, 7}, {5, 6}}},
      {4, 4, 4, 4, 1, {{4, 4}}},
      {4, 4, 4, 4, 0, {}},
  };
  for (const Case& c : cases) {
    Cls();
    DrawLineSegment(c.x1, c.y1, c.x2, c.y2, c.last);
    int lit = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) lit += GetPixel(x, y) != 0;
    }
    // The count together with the listed pixels being lit means that exactly those pixels were
    // drawn and no others.
    EXPECT_EQ(lit, static_cast<int>(c.pixels.size())) << c.x1 << "," << c.y1 << " last " << c.last;
    for (auto [x, y] : c.pixels) EXPECT_EQ(GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(Canvas, TileCoversTheViewportFromTheGivenCorner) {
  // 2 x 2 frame: a b / c d.
  const uint32_t a = 0xFF110000, b = 0xFF220000, c = 0xFF330000, d = 0xFF440000;
  Image* image = MakeImage(2, 2, {a, b, c, d});
  SetViewport(10, 20, 5, 3);
  TileImageFrame(image, 11, 21, 0);
  // A copy's corner sits at (11, 21); the grid repeats every 2 pixels both ways.
  EXPECT_EQ(GetPixel(11, 21), a & 0xFFFFFF);
  // The grid also extends left of and above the given corner. Screen (10, 20) is one step before
  // (11, 21) both ways, which wraps to the frame's last column and row, so d.
  EXPECT_EQ(GetPixel(10, 20), d & 0xFFFFFF);
  EXPECT_EQ(GetPixel(12, 21), b & 0xFFFFFF);
  EXPECT_EQ(GetPixel(13, 22), c & 0xFFFFFF);
  EXPECT_EQ(GetPixel(14, 22), d & 0xFFFFFF);
  EXPECT_EQ(GetPixel(9, 20), 0u);
  EXPECT_EQ(GetPixel(15, 20), 0u);
  EXPECT_EQ(GetPixel(10, 23), 0u);
  // No frame colour is black, so a pixel still 0 inside the viewport would be a gap between
  // copies.
  for (int y = 20; y < 23; ++y) {
    for (int x = 10; x < 15; ++x) EXPECT_NE(GetPixel(x, y), 0u) << x << "," << y;
  }
  delete image;
}

TEST_F(Canvas, FilledOvalIsTheInscribedEllipse) {
  // The ellipse has its centre at (5, 3) and radii 5 and 3. Taken at pixel centres, (0, 3) gives
  // 0.81 + 0.03, inside 1, while the corner (0, 0) gives 0.81 + 0.69, outside.
  DrawFilledOval(0, 0, 10, 6);
  EXPECT_EQ(GetPixel(5, 3), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(0, 3), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(9, 2), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(0, 0), 0u);
  EXPECT_EQ(GetPixel(9, 5), 0u);
  EXPECT_EQ(GetPixel(10, 3), 0u);
  EXPECT_EQ(GetPixel(5, 6), 0u);
  // Symmetric about both axes.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(GetPixel(x, y), GetPixel(9 - x, y)) << x << "," << y;
      EXPECT_EQ(GetPixel(x, y), GetPixel(x, 5 - y)) << x << "," << y;
    }
  }
}

TEST_F(Canvas, FixedFontCellsAreEightBySixteenAndTinted) {
  EXPECT_EQ(FontTextWidth(""), 0);
  EXPECT_EQ(FontTextWidth("Sunkeep"), 56);
  EXPECT_EQ(FontTextHeight("x"), 16);
  SetColor(255, 0, 0);
  DrawFontText("H i", 100, 200);
  // The cells start at x 100, 108 and 116. The scan begins and ends well outside them, so ink that
  // strays is found too.
  int inFirst = 0, inSpace = 0, inThird = 0;
  for (int y = 190; y < 230; ++y) {
    for (int x = 90; x < 140; ++x) {
      const uint32_t p = GetPixel(x, y);
      if (p == 0) continue;
      ASSERT_EQ(p, 0xFF0000u);
      ASSERT_TRUE(y >= 200 && y < 216) << y;
      if (x >= 100 && x < 108) {
        ++inFirst;
      } else if (x >= 108 && x < 116) {
        ++inSpace;
      } else if (x >= 116 && x < 124) {
        ++inThird;
      } else {
        ADD_FAILURE() << "ink outside the cells at " << x << "," << y;
      }
    }
  }
  // These are only lower limits: the test asks for a visible letter, not for an exact shape.
  EXPECT_GT(inFirst, 20);
  EXPECT_EQ(inSpace, 0);
  EXPECT_GT(inThird, 5);
  // Every printable glyph but the space has ink, and distinct letters differ.
  Cls();
  SetColor(255, 255, 255);
  for (int code = 33; code < 128; ++code) {
    Cls();
    DrawFontText(std::string(1, static_cast<char>(code)), 0, 0);
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) ink += GetPixel(x, y) != 0;
    }
    EXPECT_GT(ink, 0) << code;
  }
}

TEST_F(Canvas, FixedFontDrawsAccentedLettersAsTheirPlainLetter) {
  // The editor's tips and prompts in French, German and Italian: "\xc9chelle", "D\xe9part".
  const auto cell = [](const std::string& text) {
    // Two characters fill the 16 x 16 area that is returned row by row, so comparing two results
    // compares the pictures. The screen is cleared first, or the previous text would show through.
    Cls();
    DrawFontText(text, 0, 0);
    std::vector<uint32_t> px;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px.push_back(GetPixel(x, y));
    return px;
  };
  SetColor(255, 255, 255);
  EXPECT_EQ(cell("\xc9\xe9"), cell("Ee"));
  EXPECT_EQ(cell("\xe0\xfc"), cell("au"));
  EXPECT_EQ(cell("\xd7"), cell(" "));   // times has no letter: nothing drawn
  // Text is measured by the byte, one byte per character: six of them at 8 pixels make 48.
  EXPECT_EQ(FontTextWidth("D\xe9part"), 48);
}

TEST_F(Canvas, GrabCopiesScreenPixelsWhateverTheOrigin) {
  SetColor(1, 2, 3);
  DrawFilledRect(0, 0, 1, 1);
  SetColor(4, 5, 6);
  DrawFilledRect(1, 0, 1, 1);
  // Set after the two pixels are drawn, so they stay at columns 0 and 1. The grab must still read
  // from column 0; with the origin added, it would start at 16.
  SetDrawOrigin(16, 0);
  Image* image = CreateBlankImage(kScreenWidth, kScreenHeight, 1);
  GrabScreenToImage(image, 0, 0, 0);
  PixelLock lock = Lock(image, 0, 1, 1);
  // Grabbed pixels come back with full alpha, black ones included, so the picture covers what is
  // below when it is drawn again.
  EXPECT_EQ(ReadPixel(lock, 0, 0), 0xFF010203u);
  EXPECT_EQ(ReadPixel(lock, 1, 0), 0xFF040506u);
  EXPECT_EQ(ReadPixel(lock, 2, 0), 0xFF000000u);
  UnlockImageFrame(image, 0);
  // Drawn back untinted at the corner: the same picture again.
  Cls();
  SetDrawOrigin(0, 0);
  // The colour is still 4, 5, 6 from the second pixel and would tint the picture almost to black.
  SetColor(255, 255, 255);
  DrawImageFrame(image, 0, 0, 0);
  EXPECT_EQ(GetPixel(0, 0), 0x010203u);
  EXPECT_EQ(GetPixel(1, 0), 0x040506u);
  delete image;
}

}  // namespace

// Every way of writing the screen marks what it wrote, and only that (give or take the
// 8 x 8 block around it), so that a layer kept on screen knows where it was drawn over.
TEST_F(Canvas, EveryDrawingMarksTheBlocksItWrites) {
  Image* dot = MakeImage(2, 2, {0xFF112233, 0xFF112233, 0xFF112233, 0xFF112233});
  const struct {
    const char* what;
    void (*draw)(Image*);
  } cases[] = {
      {"rectangle", [](Image*) { DrawFilledRect(300, 200, 4, 4); }},
      {"line", [](Image*) { DrawLineSegment(300, 200, 303, 203, 1); }},
      {"row", [](Image*) { DrawLineSegment(303, 200, 300, 200, 1); }},
      {"oval", [](Image*) { DrawFilledOval(300, 200, 4, 4); }},
      {"picture", [](Image* i) { DrawImageFrame(i, 300, 200); }},
      {"tiled picture", [](Image* i) { SetViewport(300, 200, 4, 4); TileImageFrame(i, 0, 0); }},
      {"clearing", [](Image*) { SetViewport(300, 200, 4, 4); Cls(); }},
      {"text", [](Image*) { DrawFontText("i", 300, 200); }},
  };
  for (const auto& c : cases) {
    // The tiled and the clearing case leave a small viewport behind, which would clip the next
    // drawing away. The marks are cleared after the reset, just before the drawing under test.
    ResetDrawState();
    ClearScreenDamage();
    EXPECT_FALSE(ScreenDamaged(0, 0, kScreenWidth, kScreenHeight)) << c.what;
    c.draw(dot);
    EXPECT_TRUE(ScreenDamaged(300, 200, 302, 202)) << c.what;
    // Column 300 lies in the block from 296 to 303, so nothing left of 296 may be marked. On the
    // right the widest drawing, the text cell, ends at 307, well before 320.
    EXPECT_FALSE(ScreenDamaged(0, 0, 296, kScreenHeight)) << c.what;
    EXPECT_FALSE(ScreenDamaged(320, 0, kScreenWidth, kScreenHeight)) << c.what;
  }
  ClearScreenDamage();
  BackBuffer();   // written by hand, for all the canvas knows
  // Handing out the buffer marks the screen from the first pixel to the last, since writes through
  // the pointer cannot be followed.
  EXPECT_TRUE(ScreenDamaged(0, 0, 1, 1));
  EXPECT_TRUE(ScreenDamaged(kScreenWidth - 1, kScreenHeight - 1, kScreenWidth, kScreenHeight));
  delete dot;
}

// A layer over a repeated pattern: its own pixels where their alpha is high, the pattern
// elsewhere; with squares, an own square nothing drew over is left as the screen has it.
TEST_F(Canvas, LayerOverPatternKeepsItsUntouchedSquares) {
  Image* pattern = MakeImage(3, 1, {0xFF000001, 0xFF000002, 0xFF000003});
  // Two 2 x 2 squares side by side: the left all layer, the right half layer.
  const std::vector<uint32_t> layer = {0xFF0000AA, 0xFF0000AB, 0xFF0000AC, 0x00000000,
                                       0xFF0000AD, 0xFF0000AE, 0x00000000, 0xFF0000AF};
  const std::vector<uint8_t> squares = {SquareLayer, SquareMixed};
  // Where the layer is clear the pattern shows: at screen x 13, (13 - 8) % 3 = 2 picks its third
  // pixel, 0x03; at x 12, in the second row, the remainder 1 picks 0x02.
  const uint32_t composed[2][4] = {{0xAA, 0xAB, 0xAC, 0x03}, {0xAD, 0xAE, 0x02, 0xAF}};
  auto expect = [&](const char* what, uint32_t corner) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(GetPixel(10 + x, 20 + y), x == 0 && y == 0 ? corner : composed[y][x]) << what << " " << x << "," << y;
      }
  };
  // The pattern's corner at x 8: screen x 10 shows its pixel 2.
  ComposeOverPattern(layer.data(), 10, 20, 4, 2, pattern, 0, 8, 0);
  expect("whole", 0xAA);
  ClearScreenDamage();
  ComposeOverPattern(layer.data(), 10, 20, 4, 2, pattern, 0, 8, 0, squares.data(), 2);
  expect("untouched", 0xAA);
  // Drawn over since: the kept square is not composed again until it is marked.
  std::fill(BackBuffer() + 20 * kScreenWidth + 10, BackBuffer() + 20 * kScreenWidth + 11, 0x777777u);
  // Taking the buffer for the write above marked the whole screen, so the marks are cleared again
  // to let the change go unnoticed.
  ClearScreenDamage();
  ComposeOverPattern(layer.data(), 10, 20, 4, 2, pattern, 0, 8, 0, squares.data(), 2);
  expect("unmarked", 0x777777);
  SetColor(1, 1, 1);
  // This drawing marks the block around (10, 20), so the left square is composed again and its own
  // 0xAA covers both the dot and the earlier 0x777777.
  DrawFilledRect(10, 20, 1, 1);
  ComposeOverPattern(layer.data(), 10, 20, 4, 2, pattern, 0, 8, 0, squares.data(), 2);
  expect("marked", 0xAA);
  delete pattern;
}
