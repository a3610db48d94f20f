// The two bitmap fonts: the monospaced capitals font (two colourings) and the
// proportional font whose advances are measured from its picture at start-up.
#include "shell/screens.h"
#include "world/media.h"

namespace {

// Frame 0 of a font picture is the space (code 32), so 'A' (65) is frame 33. Callers pass codes
// above 32.
void DrawGlyph(const Image* font, float x, float y, int32_t code) {
  DrawUntinted(font, x, y, code - 32);
}

}  // namespace

// Lower case is folded after the accents, so an accented small letter that gives 'a' (97) ends as
// 65. Codes outside 32 to 90 give -1.
int32_t CapsGlyphCode(unsigned char c) {
  c = Latin1BaseLetter(c);
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 32 && c <= 90) return c;
  return -1;
}

int32_t ProportionalGlyphCode(unsigned char c) {
  c = Latin1BaseLetter(c);
  if (c >= 32 && c <= 126) return c;
  return -1;
}

// Needs the font picture loaded. Each glyph is scanned from column 15 leftwards; the first column
// with ink sets the advance, so ink ending in column 7 gives 8. A blank glyph or a missing picture
// gives 0.
void MeasureFontWidths() {
  Image* font = Gfx.FontImage;
  for (int32_t g = 1; g < kFontGlyphs; ++g) {
    int32_t width = 0;
    if (font && g < font->frameCount && font->frameWidth >= 16 && font->frameHeight >= 16) {
      PixelLock pixels = Lock(font, g, 1, 1);
      for (int32_t x = 15; x >= 0 && width == 0; --x) {
        for (int32_t y = 0; y <= 15; ++y) {
          if ((ReadPixel(pixels, x, y) >> 24) != 0) {
            width = x + 1;
            break;
          }
        }
      }
      UnlockImageFrame(font, g);
    }
    Shell.FontWidths[g] = width;
  }
  // The space has no ink to measure, so its advance is fixed; characters without a glyph use it
  // too.
  Shell.FontWidths[0] = 5;
}

void DrawCapsTextEx(const std::string& text, int32_t x, int32_t y, int32_t centred,
                    int32_t style) {
  const Image* font = style == 0 ? Gfx.BigFontImage : Gfx.BigFont2Image;
  int32_t n = static_cast<int32_t>(text.size());
  // With the 16 added below, the text centres on x = 384 whatever its length: 10 characters run
  // from 304 to 464.
  int32_t x0 = centred != 0 ? (46 - n) * 8 : x;
  for (int32_t i = 0; i < n; ++i) {
    int32_t code = CapsGlyphCode(static_cast<unsigned char>(text[i]));
    // Spaces and characters without a glyph (-1) draw nothing but still take up a 16-pixel cell.
    if (code > 32) DrawGlyph(font, static_cast<float>(x0 + 16 + 16 * i), static_cast<float>(y), code);
  }
}

void DrawCapsText(const std::string& text, int32_t x, int32_t y, int32_t style) {
  DrawCapsTextEx(text, x, y, 0, style);
}

void DrawCapsTextCentred(const std::string& text, int32_t y, int32_t style) {
  DrawCapsTextEx(text, 0, y, 1, style);
}

void DrawProportionalText(const std::string& text, int32_t x, int32_t y) {
  int32_t pen = x;
  for (unsigned char c : text) {
    int32_t code = ProportionalGlyphCode(c);
    if (code < 0) code = 32;   // no glyph: a space's width
    if (code > 32) DrawGlyph(Gfx.FontImage, static_cast<float>(pen), static_cast<float>(y), code);
    pen += Shell.FontWidths[code - 32];
  }
}

void DrawProportionalTextAtX6(const std::string& text, int32_t y) {
  DrawProportionalText(text, 6, y);
}

// Uses the same fallback as the drawing, so the result equals the distance the pen travels.
int32_t ProportionalTextWidth(const std::string& text) {
  int32_t width = 0;
  for (unsigned char c : text) {
    int32_t code = ProportionalGlyphCode(c);
    width += Shell.FontWidths[(code < 0 ? 32 : code) - 32];
  }
  return width;
}

void DrawBlinkingCapsText(const std::string& text, int32_t period, int32_t x, int32_t y,
                          int32_t centred, int32_t style) {
  // A period of zero would divide by zero in the next line.
  if (period <= 0) return;
  Shell.BlinkCounter = (Shell.BlinkCounter + 1) % period;
  // Hidden for the last 25 calls of each period: a period of 60 shows 35 and hides 25, and one of
  // 25 or less never shows. The counter is shared, so two blinking texts in one frame both advance
  // it.
  if (Shell.BlinkCounter >= period - 25) return;
  DrawCapsTextEx(ToUpperCase(text), x, y, centred, style);
}
