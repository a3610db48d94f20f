// The 800 x 600 back buffer and everything that draws into it. Positions are real numbers;
// a position lands on the pixel floor(position + origin), the same rule ImagesOverlap uses.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

struct DrawState {
  uint32_t r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  int blend = kBlendMask;
  int32_t vx = 0, vy = 0, vw = kScreenWidth, vh = kScreenHeight;   // as set
  float ox = 0.0f, oy = 0.0f;
};

struct Clip {
  int32_t x0, y0, x1, y1;   // x1, y1 exclusive
};

alignas(64) uint32_t gScreen[kScreenWidth * kScreenHeight];
DrawState gState;

Clip ViewClip() {
  Clip c{gState.vx, gState.vy, gState.vx + gState.vw, gState.vy + gState.vh};
  c.x0 = std::max(c.x0, 0);
  c.y0 = std::max(c.y0, 0);
  c.x1 = std::min(c.x1, kScreenWidth);
  c.y1 = std::min(c.y1, kScreenHeight);
  return c;
}

inline int32_t PixelX(float x) { return platform_internal::FloorToInt(x + gState.ox); }
inline int32_t PixelY(float y) { return platform_internal::FloorToInt(y + gState.oy); }

// c * t / 255, rounded.
inline uint32_t Mul255(uint32_t c, uint32_t t) {
  const uint32_t v = c * t + 128;
  return (v + (v >> 8)) >> 8;
}

inline bool WhiteTint() { return gState.r == 255 && gState.g == 255 && gState.b == 255; }

inline uint32_t Tint(uint32_t p) {
  return (Mul255((p >> 16) & 255, gState.r) << 16) | (Mul255((p >> 8) & 255, gState.g) << 8) |
         Mul255(p & 255, gState.b);
}

// Blends colour `src` (0x00RRGGBB) over `dst` with weight a (0..256), rounded.
inline uint32_t Blend(uint32_t src, uint32_t dst, uint32_t a) {
  const uint32_t inv = 256 - a;
  const uint32_t rb = (((src & 0xFF00FF) * a + (dst & 0xFF00FF) * inv + 0x800080) >> 8) & 0xFF00FF;
  const uint32_t g = (((src & 0x00FF00) * a + (dst & 0x00FF00) * inv + 0x008000) >> 8) & 0x00FF00;
  return rb | g;
}

inline uint32_t GlobalAlpha256() {
  const float a = std::clamp(gState.alpha, 0.0f, 1.0f);
  return static_cast<uint32_t>(std::lround(a * 256.0f));
}

// Fills [x0, x1) of one row with the drawing colour in the current blend mode.
void FillSpan(int32_t y, int32_t x0, int32_t x1, uint32_t color, uint32_t a256) {
  uint32_t* row = gScreen + static_cast<size_t>(y) * kScreenWidth;
  if (gState.blend != kBlendAlpha || a256 >= 256) {
    std::fill(row + x0, row + x1, color);
  } else if (a256 > 0) {
    for (int32_t x = x0; x < x1; ++x) row[x] = Blend(color, row[x], a256);
  }
}

uint32_t DrawColor() { return (gState.r << 16) | (gState.g << 8) | gState.b; }

void PlotPixel(int32_t x, int32_t y, const Clip& c, uint32_t color, uint32_t a256) {
  if (x < c.x0 || y < c.y0 || x >= c.x1 || y >= c.y1) return;
  FillSpan(y, x, x + 1, color, a256);
}

// One row of a picture over the screen, mask blend, untinted: pixels with alpha >= 128
// replace the screen pixel, the others are skipped.
inline void MaskRow(const uint32_t* s, uint32_t* d, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i opaque = _mm_srai_epi32(src, 31);   // all ones where alpha >= 128
    const __m128i out = _mm_or_si128(_mm_and_si128(opaque, _mm_and_si128(src, rgb)),
                                     _mm_andnot_si128(opaque, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p = s[i];
    if (p & 0x80000000u) d[i] = p & 0xFFFFFFu;
  }
}

inline void AlphaPixel(uint32_t p, uint32_t& d, bool white, uint32_t global) {
  const uint32_t pa = p >> 24;
  if (pa == 0) return;
  const uint32_t color = white ? (p & 0xFFFFFFu) : Tint(p);
  // Weight 0..256: the pixel's own alpha times the global alpha.
  const uint32_t a = (pa + (pa >> 7)) * global >> 8;
  d = a >= 256 ? color : Blend(color, d, a);
}

// One row, alpha blend, untinted, at full global alpha: runs of opaque pixels are copied and
// runs of clear pixels skipped four at a time; only edges are blended one by one.
inline void AlphaRowOpaque(const uint32_t* s, uint32_t* d, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_and_si128(src, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(src, rgb));
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) != 0xFFFF) {
      for (int32_t k = i; k < i + 4; ++k) AlphaPixel(s[k], d[k], true, 256);
    }
  }
#endif
  for (; i < n; ++i) AlphaPixel(s[i], d[i], true, 256);
}

// Draws a frame with its top-left corner at screen pixel (left, top), clipped to c.
void BlitFrame(const Image* image, int32_t frame, int32_t left, int32_t top, const Clip& c) {
  const int32_t fw = image->frameWidth;
  const int32_t fh = image->frameHeight;
  const int32_t x0 = std::max(left, c.x0), x1 = std::min(left + fw, c.x1);
  const int32_t y0 = std::max(top, c.y0), y1 = std::min(top + fh, c.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t* src = image->Frame(frame) + static_cast<size_t>(y0 - top) * fw + (x0 - left);
  uint32_t* dst = gScreen + static_cast<size_t>(y0) * kScreenWidth + x0;
  const int32_t n = x1 - x0;
  const bool white = WhiteTint();

  if (gState.blend != kBlendAlpha) {
    for (int32_t y = y0; y < y1; ++y, src += fw, dst += kScreenWidth) {
      if (white) {
        MaskRow(src, dst, n);
      } else {
        for (int32_t i = 0; i < n; ++i) {
          if (src[i] & 0x80000000u) dst[i] = Tint(src[i]);
        }
      }
    }
    return;
  }

  const uint32_t global = GlobalAlpha256();
  if (global == 0) return;
  for (int32_t y = y0; y < y1; ++y, src += fw, dst += kScreenWidth) {
    if (white && global >= 256) {
      AlphaRowOpaque(src, dst, n);
    } else {
      for (int32_t i = 0; i < n; ++i) AlphaPixel(src[i], dst[i], white, global);
    }
  }
}

}  // namespace

uint32_t* BackBuffer() { return gScreen; }

uint32_t GetPixel(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return gScreen[static_cast<size_t>(y) * kScreenWidth + x];
}

void ResetDrawState() { gState = DrawState{}; }

int32_t GetScreenWidth() { return kScreenWidth; }
int32_t GetScreenHeight() { return kScreenHeight; }

void SetColor(int r, int g, int b) {
  gState.r = static_cast<uint32_t>(std::clamp(r, 0, 255));
  gState.g = static_cast<uint32_t>(std::clamp(g, 0, 255));
  gState.b = static_cast<uint32_t>(std::clamp(b, 0, 255));
}

void GetDrawColor(int& r, int& g, int& b) {
  r = static_cast<int>(gState.r);
  g = static_cast<int>(gState.g);
  b = static_cast<int>(gState.b);
}

void SetAlpha(float alpha) { gState.alpha = alpha; }
float GetAlpha() { return gState.alpha; }
void SetBlend(int mode) { gState.blend = mode; }
int GetBlend() { return gState.blend; }

void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  gState.vx = x;
  gState.vy = y;
  gState.vw = std::max(w, 0);
  gState.vh = std::max(h, 0);
}

void GetDrawViewport(int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  x = gState.vx;
  y = gState.vy;
  w = gState.vw;
  h = gState.vh;
}

void SetDrawOrigin(float x, float y) {
  gState.ox = x;
  gState.oy = y;
}

void GetDrawOrigin(float& x, float& y) {
  x = gState.ox;
  y = gState.oy;
}

void Cls() {
  const Clip c = ViewClip();
  if (c.x0 >= c.x1) return;
  for (int32_t y = c.y0; y < c.y1; ++y) {
    std::fill(gScreen + static_cast<size_t>(y) * kScreenWidth + c.x0,
              gScreen + static_cast<size_t>(y) * kScreenWidth + c.x1, 0u);
  }
}

void DrawImageFrame(const Image* image, float x, float y, int32_t frame) {
  if (!image || frame < 0 || frame >= image->frameCount) return;
  BlitFrame(image, frame, PixelX(x) - image->handleX, PixelY(y) - image->handleY, ViewClip());
}

void TileImageFrame(const Image* image, float x, float y, int32_t frame) {
  if (!image || frame < 0 || frame >= image->frameCount) return;
  const int32_t fw = image->frameWidth, fh = image->frameHeight;
  if (fw <= 0 || fh <= 0) return;
  const Clip c = ViewClip();
  if (c.x0 >= c.x1 || c.y0 >= c.y1) return;
  // The copy whose corner is at (x, y) fixes the grid; start at the first column and row of
  // that grid that reaches into the viewport.
  const int32_t cx = PixelX(x) - image->handleX;
  const int32_t cy = PixelY(y) - image->handleY;
  const int32_t offX = ((cx - c.x0) % fw + fw) % fw;
  const int32_t offY = ((cy - c.y0) % fh + fh) % fh;
  const int32_t startX = offX ? c.x0 + offX - fw : c.x0;
  const int32_t startY = offY ? c.y0 + offY - fh : c.y0;
  for (int32_t ty = startY; ty < c.y1; ty += fh) {
    for (int32_t tx = startX; tx < c.x1; tx += fw) BlitFrame(image, frame, tx, ty, c);
  }
}

void DrawFilledRect(float x, float y, float w, float h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  const Clip c = ViewClip();
  const int32_t x0 = std::max(PixelX(x), c.x0), x1 = std::min(PixelX(x + w), c.x1);
  const int32_t y0 = std::max(PixelY(y), c.y0), y1 = std::min(PixelY(y + h), c.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t color = DrawColor();
  const uint32_t a = GlobalAlpha256();
  for (int32_t row = y0; row < y1; ++row) FillSpan(row, x0, x1, color, a);
}

void DrawLineSegment(float x1, float y1, float x2, float y2, int lastPixel) {
  const Clip c = ViewClip();
  const uint32_t color = DrawColor();
  const uint32_t a = GlobalAlpha256();
  int32_t px = PixelX(x1), py = PixelY(y1);
  const int32_t ex = PixelX(x2), ey = PixelY(y2);
  const int32_t dx = std::abs(ex - px), dy = -std::abs(ey - py);
  const int32_t sx = px < ex ? 1 : -1, sy = py < ey ? 1 : -1;
  int32_t err = dx + dy;
  // Bresenham, each pixel once; the end point only when asked for.
  for (;;) {
    const bool atEnd = px == ex && py == ey;
    if (atEnd) {
      if (lastPixel) PlotPixel(px, py, c, color, a);
      break;
    }
    PlotPixel(px, py, c, color, a);
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      px += sx;
    }
    if (e2 <= dx) {
      err += dx;
      py += sy;
    }
  }
}

void DrawFilledOval(float x, float y, float w, float h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  if (w <= 0 || h <= 0) return;
  const Clip c = ViewClip();
  const uint32_t color = DrawColor();
  const uint32_t a = GlobalAlpha256();
  // Screen-space ellipse; a pixel is inside when its centre is.
  const double cx = x + gState.ox + w / 2.0, cy = y + gState.oy + h / 2.0;
  const double rx = w / 2.0, ry = h / 2.0;
  const int32_t top = std::max(static_cast<int32_t>(std::floor(cy - ry)), c.y0);
  const int32_t bottom = std::min(static_cast<int32_t>(std::ceil(cy + ry)), c.y1);
  for (int32_t row = top; row < bottom; ++row) {
    const double dy = (row + 0.5 - cy) / ry;
    if (dy * dy >= 1.0) continue;
    const double half = rx * std::sqrt(1.0 - dy * dy);
    // Pixel centres px + 0.5 within [cx - half, cx + half].
    const int32_t x0 = std::max(static_cast<int32_t>(std::ceil(cx - half - 0.5)), c.x0);
    const int32_t x1 = std::min(static_cast<int32_t>(std::floor(cx + half - 0.5)) + 1, c.x1);
    if (x0 < x1) FillSpan(row, x0, x1, color, a);
  }
}
