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

// Blocks of 8 x 8 pixels written since the last ClearScreenDamage (1), all at the start.
constexpr int32_t kDamageShift = 3;
constexpr int32_t kDamageColumns = (kScreenWidth + 7) >> kDamageShift;
constexpr int32_t kDamageRows = (kScreenHeight + 7) >> kDamageShift;
uint8_t gDamage[kDamageRows][kDamageColumns];
const bool gDamageStart = [] {
  std::memset(gDamage, 1, sizeof gDamage);
  return true;
}();

// Whether any block of columns c0..c1 and rows r0..r1 (inclusive) is marked.
inline bool BlocksMarked(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  for (int32_t r = r0; r <= r1; ++r) {
    for (int32_t c = c0; c <= c1; ++c) {
      if (gDamage[r][c]) return true;
    }
  }
  return false;
}

// Marks the screen rectangle [x0, x1) x [y0, y1), already clipped to the screen.
inline void MarkDamage(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 >= x1 || y0 >= y1) return;
  const int32_t c0 = x0 >> kDamageShift, c1 = (x1 - 1) >> kDamageShift;
  for (int32_t r = y0 >> kDamageShift; r <= (y1 - 1) >> kDamageShift; ++r) {
    std::memset(&gDamage[r][c0], 1, static_cast<size_t>(c1 - c0 + 1));
  }
}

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
    int32_t x = x0;
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    for (; x + 8 <= x1; x += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), c);
    }
#endif
    for (; x < x1; ++x) row[x] = color;
  } else if (a256 > 0) {
    int32_t x = x0;
#if defined(__SSE2__)
    // Per channel: (colour * a + screen * (256 - a) + 128) >> 8, as Blend does it.
    const __m128i zero = _mm_setzero_si128();
    const __m128i ca = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero),
                        _mm_set1_epi16(static_cast<int16_t>(a256))),
        _mm_set1_epi16(128));
    const __m128i inv = _mm_set1_epi16(static_cast<int16_t>(256 - a256));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= x1; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = _mm_srli_epi16(
          _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)), 8);
      const __m128i hi = _mm_srli_epi16(
          _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                       _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
    }
#endif
    for (; x < x1; ++x) row[x] = Blend(color, row[x], a256);
  }
}

uint32_t DrawColor() { return (gState.r << 16) | (gState.g << 8) | gState.b; }

void PlotPixel(int32_t x, int32_t y, const Clip& c, uint32_t color, uint32_t a256) {
  if (x < c.x0 || y < c.y0 || x >= c.x1 || y >= c.y1) return;
  gDamage[y >> kDamageShift][x >> kDamageShift] = 1;
  FillSpan(y, x, x + 1, color, a256);
}

// How the rows of one drawing are painted, fixed before the first row.
struct Paint {
  bool mask;          // mask blend: alpha >= 128 replaces, the rest is skipped
  bool white;         // untinted
  uint32_t global;    // alpha blend: global alpha, 0..256
  uint32_t r, g, b;   // tint
};

// Copies n pixels over the screen with their alpha byte cleared.
inline void CopyRow(const uint32_t* s, uint32_t* d, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 8 <= n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(a, rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_and_si128(b, rgb));
  }
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(a, rgb));
  }
#endif
  for (; i < n; ++i) d[i] = s[i] & 0xFFFFFFu;
}

// Untinted masking: pixels with alpha >= 128 replace the screen pixel, the rest are
// skipped. Also exact for blending pixels that are only clear or opaque.
inline void MaskRow(const uint32_t* s, uint32_t* d, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i solid = _mm_srai_epi32(src, 31);   // all ones where alpha >= 128
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_and_si128(solid, _mm_and_si128(src, rgb)),
                                  _mm_andnot_si128(solid, dst)));
  }
#endif
  for (; i < n; ++i) {
    if (s[i] & 0x80000000u) d[i] = s[i] & 0xFFFFFFu;
  }
}

// Per pixel: `a` where its alpha is 128 or more, else `b`; alpha bytes cleared.
inline void SelectRow(const uint32_t* a, const uint32_t* b, uint32_t* d, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  auto pick = [&](int32_t at) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    const __m128i take = _mm_srai_epi32(pa, 31);
    return _mm_and_si128(_mm_or_si128(_mm_and_si128(take, pa), _mm_andnot_si128(take, pb)), rgb);
  };
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), pick(i));
#endif
  for (; i < n; ++i) d[i] = ((a[i] & 0x80000000u) ? a[i] : b[i]) & 0xFFFFFFu;
}

inline uint32_t TintWith(uint32_t p, const Paint& paint) {
  return (Mul255((p >> 16) & 255, paint.r) << 16) | (Mul255((p >> 8) & 255, paint.g) << 8) |
         Mul255(p & 255, paint.b);
}

// One pixel of the blended paths, the reference for the four-pixel versions below.
inline void PaintPixel(uint32_t p, uint32_t& d, const Paint& paint) {
  const uint32_t pa = p >> 24;
  if (paint.mask) {
    if (pa & 0x80) d = paint.white ? (p & 0xFFFFFFu) : TintWith(p, paint);
    return;
  }
  if (pa == 0) return;
  const uint32_t color = paint.white ? (p & 0xFFFFFFu) : TintWith(p, paint);
  // Weight 0..256: the pixel's own alpha times the global alpha.
  const uint32_t a = (pa + (pa >> 7)) * paint.global >> 8;
  d = a >= 256 ? color : Blend(color, d, a);
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit channels, tinted: (c * t + 128 + ((c * t + 128) >> 8)) >> 8.
// The tint's alpha lane is 0, which leaves the alpha channel 0.
inline __m128i Tint16(__m128i c, __m128i tint) {
  const __m128i v = _mm_add_epi16(_mm_mullo_epi16(c, tint), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Per channel (c * a + d * (256 - a) + 128) >> 8; every sum stays below 65536.
inline __m128i Blend16(__m128i c, __m128i d, __m128i a) {
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), a);
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, inv)),
                    _mm_set1_epi16(128)),
      8);
}

// Weights in the low 16 bits of 32-bit lanes, spread over the four channels of each pixel.
inline __m128i SpreadLo(__m128i a) {
  const __m128i t = _mm_unpacklo_epi32(a, a);
  return _mm_or_si128(t, _mm_slli_epi32(t, 16));
}
inline __m128i SpreadHi(__m128i a) {
  const __m128i t = _mm_unpackhi_epi32(a, a);
  return _mm_or_si128(t, _mm_slli_epi32(t, 16));
}
#endif

// A row of mixed pixels (or any pixels when tinted or see-through) in the paint's mode.
inline void PaintRow(const uint32_t* s, uint32_t* d, int32_t n, const Paint& paint) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i tint = _mm_set_epi16(0, static_cast<int16_t>(paint.r), static_cast<int16_t>(paint.g),
                                     static_cast<int16_t>(paint.b), 0,
                                     static_cast<int16_t>(paint.r), static_cast<int16_t>(paint.g),
                                     static_cast<int16_t>(paint.b));
  if (paint.mask) {
    for (; i + 4 <= n; i += 4) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i solid = _mm_srai_epi32(src, 31);   // all ones where alpha >= 128
      __m128i color;
      if (paint.white) {
        color = _mm_and_si128(src, rgb);
      } else {
        color = _mm_packus_epi16(Tint16(_mm_unpacklo_epi8(src, zero), tint),
                                 Tint16(_mm_unpackhi_epi8(src, zero), tint));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                       _mm_or_si128(_mm_and_si128(solid, color), _mm_andnot_si128(solid, dst)));
    }
  } else {
    const __m128i global = _mm_set1_epi32(static_cast<int>(paint.global));
    const bool full = paint.global >= 256;
    for (; i + 4 <= n; i += 4) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i pa = _mm_srli_epi32(src, 24);
      __m128i a = _mm_add_epi32(pa, _mm_srli_epi32(pa, 7));
      // a and the global alpha are at most 256: the 16-bit multiply-add holds the product.
      if (!full) a = _mm_srli_epi32(_mm_madd_epi16(a, global), 8);
      __m128i cLo = _mm_unpacklo_epi8(src, zero), cHi = _mm_unpackhi_epi8(src, zero);
      if (!paint.white) {
        cLo = Tint16(cLo, tint);
        cHi = Tint16(cHi, tint);
      }
      const __m128i lo = Blend16(cLo, _mm_unpacklo_epi8(dst, zero), SpreadLo(a));
      const __m128i hi = Blend16(cHi, _mm_unpackhi_epi8(dst, zero), SpreadHi(a));
      const __m128i out = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
      // Clear pixels leave the screen exactly as it was.
      const __m128i clear = _mm_cmpeq_epi32(pa, zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                       _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out)));
    }
  }
#endif
  for (; i < n; ++i) PaintPixel(s[i], d[i], paint);
}

// A row of pixels that all have alpha pa (1..254): one weight for the whole row.
inline void PaintUniformRow(const uint32_t* s, uint32_t* d, int32_t n, uint32_t pa,
                            const Paint& paint) {
  if (paint.mask) {
    if (!(pa & 0x80)) return;
    if (paint.white) {
      CopyRow(s, d, n);
    } else {
      PaintRow(s, d, n, paint);
    }
    return;
  }
  const uint32_t a = (pa + (pa >> 7)) * paint.global >> 8;
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i tint = _mm_set_epi16(0, static_cast<int16_t>(paint.r), static_cast<int16_t>(paint.g),
                                     static_cast<int16_t>(paint.b), 0,
                                     static_cast<int16_t>(paint.r), static_cast<int16_t>(paint.g),
                                     static_cast<int16_t>(paint.b));
  const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(a));
  const __m128i inv = _mm_set1_epi16(static_cast<int16_t>(256 - a));
  const __m128i half = _mm_set1_epi16(128);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i cLo = _mm_unpacklo_epi8(src, zero), cHi = _mm_unpackhi_epi8(src, zero);
    if (!paint.white) {
      cLo = Tint16(cLo, tint);
      cHi = Tint16(cHi, tint);
    }
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(cLo, wa), half),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(cHi, wa), half),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv)),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t color = paint.white ? (s[i] & 0xFFFFFFu) : TintWith(s[i], paint);
    d[i] = Blend(color, d[i], a);
  }
}

// Draws a frame with its top-left corner at screen pixel (left, top), clipped to c.
void BlitFrame(const Image* image, int32_t frame, int32_t left, int32_t top, const Clip& c) {
  const int32_t fw = image->frameWidth;
  const int32_t fh = image->frameHeight;
  const int32_t x0 = std::max(left, c.x0), x1 = std::min(left + fw, c.x1);
  const int32_t y0 = std::max(top, c.y0), y1 = std::min(top + fh, c.y1);
  if (x0 >= x1 || y0 >= y1) return;
  MarkDamage(x0, y0, x1, y1);

  Paint paint{gState.blend != kBlendAlpha, WhiteTint(), 256, gState.r, gState.g, gState.b};
  if (!paint.mask) {
    paint.global = GlobalAlpha256();
    if (paint.global == 0) return;
  }
  // Opaque runs are a plain copy unless a tint or a global alpha changes them.
  const bool copyOpaque = paint.white && (paint.mask || paint.global >= 256);
  const bool maskCopy = paint.white && paint.mask;

  const uint32_t* pixels = image->Frame(frame);
  const Image::FrameRuns* runs = nullptr;
  if (static_cast<size_t>(frame) < image->rowRuns.size()) {
    const Image::FrameRuns& r = image->rowRuns[frame];
    if (r.rowStart.size() == static_cast<size_t>(fh) + 1) runs = &r;
  }
  // Frame columns that land inside the clip.
  const int32_t cx0 = x0 - left, cx1 = x1 - left;
  for (int32_t y = y0; y < y1; ++y) {
    const int32_t fy = y - top;
    const uint32_t* src = pixels + static_cast<size_t>(fy) * fw;
    // The screen pixel under frame column cx0.
    uint32_t* dst = gScreen + static_cast<size_t>(y) * kScreenWidth + x0;
    if (!runs) {
      PaintRow(src + cx0, dst, cx1 - cx0, paint);
      continue;
    }
    const Image::Run* run = runs->runs.data() + runs->rowStart[fy];
    const Image::Run* end = runs->runs.data() + runs->rowStart[fy + 1];
    if (maskCopy && end - run > 1) {
      // Masking needs no arithmetic: one branch-free pass from the first run to the last
      // costs less than stopping at every run.
      const int32_t a = std::max<int32_t>(run->x0, cx0);
      const int32_t b = std::min<int32_t>((end - 1)->x1, cx1);
      if (a < b) MaskRow(src + a, dst + (a - cx0), b - a);
      continue;
    }
    for (; run != end; ++run) {
      const int32_t a = std::max<int32_t>(run->x0, cx0);
      const int32_t b = std::min<int32_t>(run->x1, cx1);
      if (a >= b) continue;
      if (run->alpha == 255 && copyOpaque) {
        CopyRow(src + a, dst + (a - cx0), b - a);
      } else if (run->alpha != 0 && run->alpha != 255) {
        PaintUniformRow(src + a, dst + (a - cx0), b - a, run->alpha, paint);
      } else if (run->hard && copyOpaque) {
        // Clear or opaque pixels only: blending them is the same as masking them.
        MaskRow(src + a, dst + (a - cx0), b - a);
      } else {
        PaintRow(src + a, dst + (a - cx0), b - a, paint);
      }
    }
  }
}

}  // namespace

uint32_t* BackBuffer() {
  std::memset(gDamage, 1, sizeof gDamage);
  return gScreen;
}

const uint32_t* ScreenPixels() { return gScreen; }

void ClearScreenDamage() { std::memset(gDamage, 0, sizeof gDamage); }

bool ScreenDamaged(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kScreenWidth);
  y1 = std::min(y1, kScreenHeight);
  if (x0 >= x1 || y0 >= y1) return false;
  return BlocksMarked(x0 >> kDamageShift, y0 >> kDamageShift, (x1 - 1) >> kDamageShift, (y1 - 1) >> kDamageShift);
}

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
  MarkDamage(c.x0, c.y0, c.x1, c.y1);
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
  MarkDamage(x0, y0, x1, y1);
  for (int32_t row = y0; row < y1; ++row) FillSpan(row, x0, x1, color, a);
}

void ComposeOverPattern(const uint32_t* layer, int32_t x, int32_t y, int32_t w, int32_t h,
                        const Image* pattern, int32_t frame, int32_t px, int32_t py,
                        const uint8_t* squares, int32_t size) {
  if (!layer || !pattern || frame < 0 || frame >= pattern->frameCount) return;
  const int32_t fw = pattern->frameWidth, fh = pattern->frameHeight;
  if (fw <= 0 || fh <= 0) return;
  const uint32_t* tile = pattern->Frame(frame);
  auto wrap = [](int32_t v, int32_t m) { return (v % m + m) % m; };
  // Row `row` of [left, right), whose pattern row is v: one stretch per copy crossed.
  auto composeRow = [&](int32_t row, int32_t v, int32_t left, int32_t right, bool patternOnly) {
    const uint32_t* from = layer + static_cast<size_t>(row - y) * w + (left - x);
    const uint32_t* under = tile + static_cast<size_t>(v) * fw;
    uint32_t* to = gScreen + static_cast<size_t>(row) * kScreenWidth + left;
    for (int32_t col = left, u = wrap(left - px, fw); col < right; u = 0) {
      const int32_t n = std::min(fw - u, right - col);
      if (patternOnly) {
        CopyRow(under + u, to, n);
      } else {
        SelectRow(from, under + u, to, n);
      }
      from += n;
      to += n;
      col += n;
    }
  };
  const int32_t x0 = std::max(x, 0), x1 = std::min(x + w, kScreenWidth);
  const int32_t y0 = std::max(y, 0), y1 = std::min(y + h, kScreenHeight);
  if (x0 >= x1 || y0 >= y1) return;
  if (!squares || size <= 0) {
    MarkDamage(x0, y0, x1, y1);
    for (int32_t row = y0, v = wrap(y0 - py, fh); row < y1; ++row, v = v + 1 == fh ? 0 : v + 1) {
      composeRow(row, v, x0, x1, false);
    }
    return;
  }
  // A row of squares at a time, row by row of pixels, so that the screen is walked in
  // order; neighbouring squares that need the same work make one stretch.
  const int32_t across = (w + size - 1) / size;
  enum : uint8_t { Keep, Pattern, Select };
  std::vector<uint8_t> work(static_cast<size_t>(across));
  for (int32_t sy = 0; sy < h; sy += size) {
    const int32_t top = std::max(y + sy, y0), bottom = std::min(y + sy + size, y1);
    if (top >= bottom) continue;
    const int32_t r0 = top >> kDamageShift, r1 = (bottom - 1) >> kDamageShift;
    int32_t written0 = x1, written1 = x0;
    for (int32_t i = 0; i < across; ++i) {
      const int32_t left = std::max(x + i * size, x0), right = std::min(x + (i + 1) * size, x1);
      const uint8_t kind = squares[(sy / size) * across + i];
      if (left >= right ||
          (kind == SquareLayer && !BlocksMarked(left >> kDamageShift, r0, (right - 1) >> kDamageShift, r1))) {
        work[i] = Keep;
        continue;
      }
      work[i] = kind == SquarePattern ? Pattern : Select;
      written0 = std::min(written0, left);
      written1 = std::max(written1, right);
    }
    // Marked from the first square written to the last: more than written, never less.
    MarkDamage(written0, top, written1, bottom);
    for (int32_t row = top, v = wrap(top - py, fh); row < bottom; ++row, v = v + 1 == fh ? 0 : v + 1) {
      for (int32_t i = 0; i < across;) {
        int32_t j = i + 1;
        while (j < across && work[j] == work[i]) ++j;
        if (work[i] != Keep) {
          composeRow(row, v, std::max(x + i * size, x0), std::min(x + j * size, x1), work[i] == Pattern);
        }
        i = j;
      }
    }
  }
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
  if (py == ey && px != ex) {
    // A row: its pixels in one stretch, the same the steps below would plot one by one.
    int32_t from = std::min(px, ex), to = std::max(px, ex) + 1;   // to exclusive
    if (!lastPixel) {
      if (ex > px) {
        --to;
      } else {
        ++from;
      }
    }
    from = std::max(from, c.x0);
    to = std::min(to, c.x1);
    if (py >= c.y0 && py < c.y1 && from < to) {
      MarkDamage(from, py, to, py + 1);
      FillSpan(py, from, to, color, a);
    }
    return;
  }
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
    if (x0 < x1) {
      MarkDamage(x0, row, x1, row + 1);
      FillSpan(row, x0, x1, color, a);
    }
  }
}
