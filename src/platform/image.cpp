// Pictures: PNG decoding, frame cutting, opaque masks and the pixel-exact overlap test.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

uint32_t gMaskColor = 0xFF00FF;   // 0x00RRGGBB of the colour made transparent

bool Opaque(uint32_t argb) { return (argb >> 31) != 0; }   // alpha >= 128

// The largest pictures of the game are the 6240-pixel character strip and the 800 x 600
// screens: a picture wider or taller than 8192 pixels, or of more than 8 million pixels, is
// no picture of the game. Nor is one whose pixels its compressed bytes cannot hold: deflate
// expands a byte at most 1032 times, and a pixel takes at least one bit of the data.
constexpr uint32_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 23;
constexpr uint64_t kMaxPixelsPerByte = 1032 * 8;

// Decodes PNG bytes into 0xAARRGGBB pixels. The mask colour is made transparent when the
// picture itself has no alpha channel.
bool DecodePng(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& w,
               int32_t& h) {
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  const uint64_t count = static_cast<uint64_t>(png.width) * png.height;
  if (png.width > kMaxPictureSide || png.height > kMaxPictureSide || count > kMaxPicturePixels ||
      count > static_cast<uint64_t>(size) * kMaxPixelsPerByte) {
    png_image_free(&png);
    return false;
  }
  const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_BGRA;   // bytes B, G, R, A: 0xAARRGGBB on a little-endian word
  pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  w = static_cast<int32_t>(png.width);
  h = static_cast<int32_t>(png.height);
  if (!hasAlpha) {
    for (uint32_t& p : pixels) {
      if ((p & 0xFFFFFF) == gMaskColor) p = 0;
    }
  }
  return true;
}

// Cuts frames of cellW x cellH from a picture, left to right, top to bottom. A cell size of
// 0 takes the whole picture; a count of 0 or less takes every whole cell from `first` on.
// Frames past the end of the picture stay transparent.
Image* CutFrames(const std::vector<uint32_t>& pixels, int32_t w, int32_t h, int32_t cellW,
                 int32_t cellH, int32_t first, int32_t count) {
  if (cellW <= 0 || cellH <= 0) {
    cellW = w;
    cellH = h;
  }
  const int32_t across = w / cellW;
  const int32_t down = h / cellH;
  if (first < 0) first = 0;
  if (count <= 0) count = std::max(1, across * down - first);
  auto* image = new Image;
  image->width = w;
  image->height = h;
  image->frameWidth = cellW;
  image->frameHeight = cellH;
  image->frameCount = count;
  image->frames.assign(count, std::vector<uint32_t>(static_cast<size_t>(cellW) * cellH, 0));
  for (int32_t f = 0; f < count; ++f) {
    const int32_t cell = first + f;
    if (across > 0 && cell < across * down) {
      const int32_t cx = (cell % across) * cellW;
      const int32_t cy = (cell / across) * cellH;
      for (int32_t y = 0; y < cellH; ++y) {
        std::memcpy(&image->frames[f][static_cast<size_t>(y) * cellW],
                    &pixels[static_cast<size_t>(cy + y) * w + cx], sizeof(uint32_t) * cellW);
      }
    }
    image->RebuildMask(f);
  }
  return image;
}

Image* LoadStripFromBytes(const uint8_t* data, size_t size, int32_t cellW, int32_t cellH,
                          int32_t first, int32_t count) {
  std::vector<uint32_t> pixels;
  int32_t w = 0, h = 0;
  if (!DecodePng(data, size, pixels, w, h)) return nullptr;
  return CutFrames(pixels, w, h, cellW, cellH, first, count);
}

bool ValidFrame(const Image* image, int32_t frame) {
  return image && frame >= 0 && frame < image->frameCount &&
         static_cast<size_t>(frame) < image->frames.size();
}

// 64 mask bits of one row starting at bit `start` (may be negative); bits outside the row
// are 0.
inline uint64_t MaskBits(const uint64_t* row, int32_t words, int32_t start) {
  if (start <= -64) return 0;
  if (start < 0) return row[0] << (-start);
  const int32_t word = start >> 6;
  const int32_t shift = start & 63;
  if (word >= words) return 0;
  uint64_t bits = row[word] >> shift;
  if (shift != 0 && word + 1 < words) bits |= row[word + 1] << (64 - shift);
  return bits;
}

// Rows are classed four pixels at a time (the blit's blending width), so mixed runs are
// whole groups of four. Opaque and clear stretches shorter than kShortestRun between other
// pixels are folded into the mixed runs around them: blending gives the same pixels, and a
// row never breaks into more runs than it is worth.
constexpr int32_t kGroup = 4;
constexpr int32_t kShortestRun = 8;

enum PixelClass : uint8_t { kClear, kSolid, kMixed };

PixelClass ClassOfGroup(const uint32_t* px, int32_t n) {
  bool allClear = true, allSolid = true;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t a = px[i] >> 24;
    allClear = allClear && a == 0;
    allSolid = allSolid && a == 255;
  }
  return allClear ? kClear : allSolid ? kSolid : kMixed;
}

void BuildRowRuns(const uint32_t* px, int32_t w, int32_t h, Image::FrameRuns& out) {
  out.rowStart.clear();
  out.runs.clear();
  if (w <= 0 || w > 65535) return;
  out.rowStart.reserve(static_cast<size_t>(h) + 1);
  for (int32_t y = 0; y < h; ++y, px += w) {
    out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    int32_t x = 0;
    PixelClass next = ClassOfGroup(px, std::min(kGroup, w));
    while (x < w) {
      const PixelClass c = next;
      int32_t end = std::min(x + kGroup, w);
      while (end < w && (next = ClassOfGroup(px + end, std::min(kGroup, w - end))) == c) {
        end = std::min(end + kGroup, w);
      }
      PixelClass kind = c;
      // A short stretch between two others joins the mixed run; at the row's ends clear
      // pixels are simply left out.
      if (end - x < kShortestRun && x > 0 && end < w) kind = kMixed;
      if (kind != kClear) {
        const uint8_t alpha = kind == kSolid ? 255 : 0;
        const size_t first = out.rowStart.back();
        if (alpha == 0 && out.runs.size() > first && out.runs.back().alpha == 0 &&
            out.runs.back().x1 == x) {
          out.runs.back().x1 = static_cast<uint16_t>(end);
        } else {
          out.runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), alpha, 0});
        }
      }
      x = end;
    }
    // Mixed runs of one alpha throughout (a see-through layer) are blended at one weight;
    // runs of only clear and opaque pixels (a cut-out) need no blending at all.
    for (size_t i = out.rowStart.back(); i < out.runs.size(); ++i) {
      Image::Run& run = out.runs[i];
      if (run.alpha != 0) continue;
      const uint32_t a = px[run.x0] >> 24;
      bool same = a != 0, hard = true;
      for (int32_t k = run.x0; k < run.x1; ++k) {
        const uint32_t ak = px[k] >> 24;
        same = same && ak == a;
        hard = hard && (ak == 0 || ak == 255);
      }
      if (same) run.alpha = static_cast<uint8_t>(a);
      run.hard = hard && !same;
    }
  }
  out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
  out.runs.shrink_to_fit();
}

}  // namespace

void Image::RebuildMask(int32_t frame) {
  if (frame < 0 || frame >= frameCount) return;
  maskWordsPerRow = (frameWidth + 63) / 64;
  if (masks.size() != frames.size()) masks.resize(frames.size());
  if (opaqueBoxes.size() != frames.size()) opaqueBoxes.resize(frames.size(), Box{0, 0, 0, 0});
  std::vector<uint64_t>& mask = masks[frame];
  mask.assign(static_cast<size_t>(maskWordsPerRow) * frameHeight, 0);
  Box box{frameWidth, frameHeight, 0, 0};
  const uint32_t* px = frames[frame].data();
  for (int32_t y = 0; y < frameHeight; ++y) {
    uint64_t* row = &mask[static_cast<size_t>(y) * maskWordsPerRow];
    for (int32_t x = 0; x < frameWidth; ++x) {
      if (Opaque(px[static_cast<size_t>(y) * frameWidth + x])) {
        row[x >> 6] |= uint64_t{1} << (x & 63);
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1);
        box.y1 = std::max(box.y1, y + 1);
      }
    }
  }
  if (box.x0 >= box.x1) box = Box{0, 0, 0, 0};
  opaqueBoxes[frame] = box;
  if (rowRuns.size() != frames.size()) rowRuns.resize(frames.size());
  BuildRowRuns(px, frameWidth, frameHeight, rowRuns[frame]);
}

void SetImageMaskColor(int r, int g, int b) {
  gMaskColor = (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
               static_cast<uint32_t>(b & 255);
}

Image* LoadImageFile(const std::string& url, int32_t flags) {
  return LoadImageStrip(url, 0, 0, 0, 1, flags);
}

Image* LoadImageStrip(const std::string& url, int32_t cellW, int32_t cellH, int32_t first,
                      int32_t count, int32_t) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(url, bytes, why)) return nullptr;
  return LoadStripFromBytes(bytes.data(), bytes.size(), cellW, cellH, first, count);
}

Image* LoadImageFromMemory(const uint8_t* data, size_t size, int32_t cellW, int32_t cellH,
                           int32_t count) {
  if (!data) return nullptr;
  return LoadStripFromBytes(data, size, cellW, cellH, 0, count);
}

Image* CreateBlankImage(int32_t width, int32_t height, int32_t frames, int32_t) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  frames = std::max(frames, 1);
  auto* image = new Image;
  image->width = width;
  image->height = height;
  image->frameWidth = width;
  image->frameHeight = height;
  image->frameCount = frames;
  image->frames.assign(frames, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0));
  for (int32_t f = 0; f < frames; ++f) image->RebuildMask(f);
  return image;
}

void SetImageHandlePoint(Image* image, int32_t x, int32_t y) {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

int32_t GetImageWidth(const Image* image) { return image ? image->frameWidth : 0; }
int32_t GetImageHeight(const Image* image) { return image ? image->frameHeight : 0; }

void GrabScreenToImage(Image* image, int32_t x, int32_t y, int32_t frame) {
  if (!ValidFrame(image, frame)) return;
  const uint32_t* screen = ScreenPixels();
  uint32_t* dst = image->Frame(frame);
  for (int32_t row = 0; row < image->frameHeight; ++row) {
    const int32_t sy = y + row;
    for (int32_t col = 0; col < image->frameWidth; ++col) {
      const int32_t sx = x + col;
      uint32_t p = 0;
      if (sx >= 0 && sy >= 0 && sx < kScreenWidth && sy < kScreenHeight) {
        p = screen[static_cast<size_t>(sy) * kScreenWidth + sx];
      }
      dst[static_cast<size_t>(row) * image->frameWidth + col] = 0xFF000000u | (p & 0xFFFFFF);
    }
  }
  image->RebuildMask(frame);
}

PixelLock Lock(Image* image, int32_t frame, int, int) {
  PixelLock lock;
  if (ValidFrame(image, frame)) {
    lock.image = image;
    lock.frame = frame;
  }
  return lock;
}

uint32_t ReadPixel(const PixelLock& pixels, int32_t x, int32_t y) {
  const Image* image = pixels.image;
  if (!ValidFrame(image, pixels.frame) || x < 0 || y < 0 || x >= image->frameWidth ||
      y >= image->frameHeight) {
    return 0;
  }
  return image->Frame(pixels.frame)[static_cast<size_t>(y) * image->frameWidth + x];
}

void WritePixel(const PixelLock& pixels, int32_t x, int32_t y, uint32_t argb) {
  Image* image = pixels.image;
  if (!ValidFrame(image, pixels.frame) || x < 0 || y < 0 || x >= image->frameWidth ||
      y >= image->frameHeight) {
    return;
  }
  image->Frame(pixels.frame)[static_cast<size_t>(y) * image->frameWidth + x] = argb;
}

void UnlockImageFrame(Image* image, int32_t frame) {
  if (ValidFrame(image, frame)) image->RebuildMask(frame);
}

int ImagesOverlap(const Image* image1, float x1, float y1, int32_t frame1, const Image* image2,
                  float x2, float y2, int32_t frame2) {
  if (!ValidFrame(image1, frame1) || !ValidFrame(image2, frame2)) return 0;
  // A frame whose mask was never built has no opaque pixels to test.
  if (static_cast<size_t>(frame1) >= image1->opaqueBoxes.size() ||
      static_cast<size_t>(frame2) >= image2->opaqueBoxes.size()) {
    return 0;
  }
  // Top-left corners, placed exactly as DrawImageFrame places them.
  using platform_internal::FloorToInt;
  const int32_t ax = FloorToInt(x1) - image1->handleX;
  const int32_t ay = FloorToInt(y1) - image1->handleY;
  const int32_t bx = FloorToInt(x2) - image2->handleX;
  const int32_t by = FloorToInt(y2) - image2->handleY;
  const Image::Box& ba = image1->opaqueBoxes[frame1];
  const Image::Box& bb = image2->opaqueBoxes[frame2];
  const int32_t left = std::max(ax + ba.x0, bx + bb.x0);
  const int32_t right = std::min(ax + ba.x1, bx + bb.x1);
  if (left >= right) return 0;
  const int32_t top = std::max(ay + ba.y0, by + bb.y0);
  const int32_t bottom = std::min(ay + ba.y1, by + bb.y1);
  if (top >= bottom) return 0;

  const int32_t wa = image1->maskWordsPerRow;
  const int32_t wb = image2->maskWordsPerRow;
  const uint64_t* ma = image1->masks[frame1].data();
  const uint64_t* mb = image2->masks[frame2].data();
  for (int32_t y = top; y < bottom; ++y) {
    const uint64_t* rowA = ma + static_cast<size_t>(y - ay) * wa;
    const uint64_t* rowB = mb + static_cast<size_t>(y - by) * wb;
    for (int32_t x = left; x < right; x += 64) {
      uint64_t bits = MaskBits(rowA, wa, x - ax) & MaskBits(rowB, wb, x - bx);
      const int32_t span = right - x;
      if (span < 64) bits &= (uint64_t{1} << span) - 1;
      if (bits) return 1;
    }
  }
  return 0;
}
