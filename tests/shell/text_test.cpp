// The capitals and proportional fonts: glyph positions, measured advances, characters
// the fonts lack, and the blinking caption.
#include "shell_fixture.h"

namespace {

constexpr int kGold = 1, kBlue = 2;

class TextTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.BigFontImage = SolidImage(kGold, 16, 16, kCapsGlyphs);
    Gfx.BigFont2Image = SolidImage(kBlue, 16, 16, kCapsGlyphs);
  }
  // The glyph code drawn at a screen pixel, or -1 when nothing of that font is there.
  static int CapsCodeAt(int tag, int x, int y) {
    uint32_t p = GetPixel(x, y);
    if ((p >> 16) != static_cast<uint32_t>(tag) || (p & 0xFF) != 77) return -1;
    return static_cast<int>((p >> 8) & 0xFF) + 32;
  }
};

TEST_F(TextTest, CapsTextPositions) {
  struct Case {
    const char* text;
    int x, y, centred, style;
    float originX;
    int firstScreenX;   // where the first glyph's left column lands on screen
  };
  const Case cases[] = {
      {"A", 0, 0, 0, 0, 0, 16},     // 16 pixels right of x
      {"A", 100, 40, 0, 1, 0, 116},
      {"A", 0, 10, 1, 0, 16, 392},  // centred on 384 in the play view: screen 392..407
      {"AB", 0, 10, 1, 0, 0, 368},
      {"0123456789012345678901234567890123456789012345", 0, 20, 1, 0, 16, 32},   // 46 chars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetDrawState();
    Cls();
    SetDrawOrigin(c.originX, 0);
    DrawCapsTextEx(c.text, c.x, c.y, c.centred, c.style);
    int tag = c.style == 0 ? kGold : kBlue;
    EXPECT_EQ(CapsCodeAt(tag, c.firstScreenX, c.y), static_cast<unsigned char>(c.text[0]));
    EXPECT_EQ(CapsCodeAt(tag, c.firstScreenX - 1, c.y), -1);
    EXPECT_EQ(CapsCodeAt(tag, c.firstScreenX + 16, c.y + 15),
              c.text[1] ? static_cast<unsigned char>(c.text[1]) : -1);
  }
}

TEST_F(TextTest, AnyStyleButZeroIsTheSecondColouring) {
  DrawCapsText("Q", 0, 0, 2);
  EXPECT_EQ(CapsCodeAt(kBlue, 16, 0), 'Q');
}

TEST_F(TextTest, CapsFontSubstitutesMissingCharacters) {
  // a -> A, e acute -> E, sharp s -> S, '[' and a control code -> blank of 16 pixels.
  const std::string text = std::string("a") + '\xE9' + '\xDF' + "[" + '\x07' + "Z";
  DrawCapsText(text, 0, 0, 0);
  EXPECT_EQ(CapsCodeAt(kGold, 16, 0), 'A');
  EXPECT_EQ(CapsCodeAt(kGold, 32, 0), 'E');
  EXPECT_EQ(CapsCodeAt(kGold, 48, 0), 'S');
  EXPECT_EQ(CapsCodeAt(kGold, 64, 0), -1);
  EXPECT_EQ(CapsCodeAt(kGold, 80, 0), -1);
  EXPECT_EQ(CapsCodeAt(kGold, 96, 0), 'Z');
}

TEST_F(TextTest, DrawersKeepTheDrawingColour) {
  SetColor(12, 34, 56);
  DrawCapsText("HI", 0, 0, 0);
  DrawProportionalText("hi", 0, 40);
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(r, 12);
  EXPECT_EQ(g, 34);
  EXPECT_EQ(b, 56);
}

// A proportional font whose glyph g has its rightmost opaque column at (g mod 13), with
// one empty glyph ('!'), measured as the start-up does.
class ProportionalTest : public ShellTest {
 protected:
  static int Rightmost(int g) { return g % 13; }
  void SetUp() override {
    ShellTest::SetUp();
    Image* font = CreateBlankImage(16, 16, kFontGlyphs);
    for (int g = 1; g < kFontGlyphs; ++g) {
      if (g == '!' - 32) continue;
      uint32_t* px = font->Frame(g);
      px[7 * 16 + Rightmost(g)] = 0xFF000000u | FrameColour(3, g);   // one pixel, row 7
      px[0] = 0xFF000000u | FrameColour(3, g);                        // and the corner
      font->RebuildMask(g);
    }
    Gfx.FontImage = font;
    MeasureFontWidths();
  }
  static int Width(unsigned char c) { return Shell.FontWidths[c - 32]; }
};

TEST_F(ProportionalTest, WidthsAreMeasuredFromTheRightmostOpaqueColumn) {
  EXPECT_EQ(Width(' '), 5);
  EXPECT_EQ(Width('!'), 0);
  for (unsigned char c : std::string("AMz~0")) EXPECT_EQ(Width(c), Rightmost(c - 32) + 1) << c;
}

TEST_F(ProportionalTest, PenAdvancesByTheMeasuredWidths) {
  const std::string text = "Ab c!d";
  DrawProportionalText(text, 100, 50);
  int pen = 100;
  for (unsigned char c : text) {
    if (c != ' ' && c != '!') {
      EXPECT_EQ(GetPixel(pen, 50), FrameColour(3, c - 32)) << c;
    }
    pen += Width(c);
  }
  EXPECT_EQ(ProportionalTextWidth(text), pen - 100);
}

TEST_F(ProportionalTest, AccentsDrawAsTheirBaseLetterAndUnknownCodesAsSpaces) {
  // e grave, then the multiplication sign (no letter), then 'x'.
  const std::string text = std::string("\xE8") + '\xD7' + "x";
  DrawProportionalText(text, 0, 0);
  EXPECT_EQ(GetPixel(0, 0), FrameColour(3, 'e' - 32));
  int xAt = Width('e') + Width(' ');
  EXPECT_EQ(GetPixel(xAt, 0), FrameColour(3, 'x' - 32));
  EXPECT_EQ(ProportionalTextWidth(text), Width('e') + 5 + Width('x'));
}

TEST_F(TextTest, BlinkingCaptionShowsFor975OfEvery1000Calls) {
  auto drawnOnCall = [](int call) {
    Shell.BlinkCounter = call - 1;   // the counter this call finds
    ResetDrawState();
    Cls();
    DrawBlinkingCapsText("go", 1000, 0, 0, 0, 0);
    return GetPixel(16, 0) != 0;
  };
  EXPECT_TRUE(drawnOnCall(1));
  EXPECT_TRUE(drawnOnCall(974));
  EXPECT_FALSE(drawnOnCall(975));
  EXPECT_FALSE(drawnOnCall(999));
  EXPECT_TRUE(drawnOnCall(1000));
  EXPECT_EQ(Shell.BlinkCounter, 0);
  // Upper-cased before drawing.
  EXPECT_EQ(CapsCodeAt(kGold, 16, 0), 'G');
}

}  // namespace
