#include <gtest/gtest.h>

#include <memory>

#include "fixtures.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kMagenta = 0xFFFF00FF;

// Loads a picture made in the test through the embedded-file registry, as the game does.
std::unique_ptr<Image> LoadVia(const std::string& name, const std::vector<uint8_t>& png,
                               int cellW, int cellH, int count) {
  static std::vector<std::vector<uint8_t>> keep;   // registered bytes must outlive the test
  keep.push_back(png);
  RegisterEmbeddedFile(name, keep.back().data(), keep.back().size());
  return std::unique_ptr<Image>(
      LoadImageStrip("incbin::" + name, cellW, cellH, 0, count, kImageFlagsDefault));
}

// A one-frame picture from a text grid: '#' opaque (alpha 255), '+' alpha 128, '-' alpha
// 127, anything else transparent.
std::unique_ptr<Image> Shape(const std::vector<std::string>& rows) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  std::unique_ptr<Image> image(CreateBlankImage(w, h, 1));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][x];
      image->Frame(0)[y * w + x] = c == '#' ? 0xFFFFFFFF : c == '+' ? 0x80FFFFFF
                                                         : c == '-' ? 0x7FFFFFFF : 0;
    }
  }
  image->RebuildMask(0);
  return image;
}

TEST(Images, MaskColourIsTransparentOnlyWithoutAlphaChannel) {
  SetImageMaskColor(255, 0, 255);
  const std::vector<uint32_t> pixels = {kMagenta, 0xFF102030};
  auto rgb = LoadVia("Images/test-rgb.png", MakePng(2, 1, pixels, false), 0, 0, 1);
  auto rgba = LoadVia("Images/test-rgba.png", MakePng(2, 1, pixels, true), 0, 0, 1);
  ASSERT_TRUE(rgb && rgba);
  PixelLock a = Lock(rgb.get(), 0, 1, 1);
  EXPECT_EQ(ReadPixel(a, 0, 0) >> 24, 0u);
  EXPECT_EQ(ReadPixel(a, 1, 0), 0xFF102030u);
  UnlockImageFrame(rgb.get(), 0);
  PixelLock b = Lock(rgba.get(), 0, 1, 1);
  EXPECT_EQ(ReadPixel(b, 0, 0), kMagenta);
  UnlockImageFrame(rgba.get(), 0);
}

TEST(Images, StripIsCutLeftToRightThenTopToBottom) {
  // A 3 x 2 grid of 2 x 1 cells; each cell's colour is its number.
  std::vector<uint32_t> pixels(6 * 2);
  for (int cell = 0; cell < 6; ++cell) {
    const int cx = (cell % 3) * 2, cy = cell / 3;
    pixels[cy * 6 + cx] = pixels[cy * 6 + cx + 1] = 0xFF000000u | static_cast<uint32_t>(cell + 1);
  }
  auto image = LoadVia("Images/test-strip.png", MakePng(6, 2, pixels, true), 2, 1, 6);
  ASSERT_TRUE(image);
  EXPECT_EQ(GetImageWidth(image.get()), 2);
  EXPECT_EQ(GetImageHeight(image.get()), 1);
  ASSERT_EQ(image->frameCount, 6);
  for (int f = 0; f < 6; ++f) {
    PixelLock lock = Lock(image.get(), f, 1, 0);
    EXPECT_EQ(ReadPixel(lock, 0, 0) & 0xFF, static_cast<uint32_t>(f + 1)) << f;
    EXPECT_EQ(ReadPixel(lock, 1, 0) & 0xFF, static_cast<uint32_t>(f + 1)) << f;
  }
  // Starting later in the strip.
  std::unique_ptr<Image> tail(
      LoadImageStrip("incbin::Images/test-strip.png", 2, 1, 4, 2, kImageFlagsDefault));
  ASSERT_TRUE(tail);
  EXPECT_EQ(ReadPixel(Lock(tail.get(), 0, 1, 0), 0, 0) & 0xFF, 5u);
}

TEST(Images, MissingOrDamagedPicturesGiveNull) {
  EXPECT_EQ(LoadImageFile("incbin::Images/none.png"), nullptr);
  EXPECT_EQ(LoadImageFile("/nonexistent/picture.png"), nullptr);
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(LoadImageFromMemory(junk, sizeof(junk), 0, 0, 1), nullptr);
  std::vector<uint8_t> cut = MakePng(4, 4, std::vector<uint32_t>(16, 0xFF00FF00), true);
  cut.resize(cut.size() / 2);
  EXPECT_EQ(LoadImageFromMemory(cut.data(), cut.size(), 0, 0, 1), nullptr);
}

// A header may declare any size; what no picture of the game can be is refused before
// its pixels are allocated, and the largest pictures of the game still load.
TEST(Images, DeclaredSizesNoPictureCanHaveAreRefused) {
  const std::vector<uint8_t> small = MakePng(4, 4, std::vector<uint32_t>(16, 0xFF00FF00), true);
  struct Case {
    uint32_t w, h;
  };
  for (const Case c : {Case{65472, 131104}, Case{8193, 1}, Case{1, 8193}, Case{4096, 4096},
                       Case{2048, 2048}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const std::vector<uint8_t> png = WithDeclaredSize(small, c.w, c.h);
    EXPECT_EQ(LoadImageFromMemory(png.data(), png.size(), 0, 0, 1), nullptr);
  }
  for (const Case c : {Case{6240, 72}, Case{800, 600}}) {
    const std::vector<uint8_t> png =
        MakePng(static_cast<int>(c.w), static_cast<int>(c.h),
                std::vector<uint32_t>(static_cast<size_t>(c.w) * c.h, 0xFF102030), true);
    std::unique_ptr<Image> image(LoadImageFromMemory(png.data(), png.size(), 0, 0, 1));
    ASSERT_NE(image, nullptr) << c.w << " x " << c.h;
    EXPECT_EQ(image->width, static_cast<int32_t>(c.w));
  }
}

TEST(Images, OverlapNeedsAlphaOfAtLeastHalfInBoth) {
  struct Case {
    std::vector<std::string> a, b;
    float bx, by;
    int expected;
  };
  const Case cases[] = {
      {{"#"}, {"#"}, 0, 0, 1},
      {{"+"}, {"+"}, 0, 0, 1},    // alpha 128 counts
      {{"-"}, {"#"}, 0, 0, 0},    // alpha 127 does not
      {{"#."}, {"#"}, 1, 0, 0},   // the boxes touch, the opaque pixels do not
      {{".#"}, {"#"}, 1, 0, 1},
      {{"#.", ".#"}, {".#", "#."}, 0, 0, 0},
      {{"##", "##"}, {"#"}, 1.9f, 1.9f, 1},   // positions floored like drawing
      {{"##", "##"}, {"#"}, 2.0f, 1.0f, 0},
      {{"##", "##"}, {"#"}, -0.1f, 0, 0},     // floor(-0.1) is -1
  };
  for (const Case& c : cases) {
    auto a = Shape(c.a), b = Shape(c.b);
    EXPECT_EQ(ImagesOverlap(a.get(), 0, 0, 0, b.get(), c.bx, c.by, 0), c.expected)
        << c.a[0] << " vs " << c.b[0] << " at " << c.bx << "," << c.by;
    EXPECT_EQ(ImagesOverlap(b.get(), c.bx, c.by, 0, a.get(), 0, 0, 0), c.expected);
  }
}

TEST(Images, OverlapAppliesHandlePointsAndSpansWords) {
  // 100 pixels wide (two mask words a row), opaque only at column 70.
  std::vector<std::string> rows(3, std::string(100, '.'));
  rows[1][70] = '#';
  auto wide = Shape(rows);
  auto dot = Shape({"#"});
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, dot.get(), 70, 1, 0), 1);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, dot.get(), 69, 1, 0), 0);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, dot.get(), 71, 1, 0), 0);
  EXPECT_EQ(ImagesOverlap(wide.get(), -3, 0, 0, dot.get(), 67, 1, 0), 1);
  // A handle point of (0, 24) places the picture 24 pixels higher, as drawing does.
  SetImageHandlePoint(wide.get(), 0, 24);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 24, 0, dot.get(), 70, 1, 0), 1);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, dot.get(), 70, 1, 0), 0);
  SetImageHandlePoint(dot.get(), 5, 0);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 24, 0, dot.get(), 75, 1, 0), 1);

  // Both pictures spanning words, shifted by an odd amount.
  std::vector<std::string> other(3, std::string(90, '.'));
  other[1][3] = '#';
  auto second = Shape(other);
  SetImageHandlePoint(wide.get(), 0, 0);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, second.get(), 67, 0, 0), 1);
  EXPECT_EQ(ImagesOverlap(wide.get(), 0, 0, 0, second.get(), 66, 0, 0), 0);
}

TEST(Images, OverlapAgreesWithDrawing) {
  // Wherever the overlap test says two frames touch, drawing both shows a shared pixel.
  auto a = Shape({".##.", "#..#", ".##."});
  auto b = Shape({"#.", ".#"});
  SetImageHandlePoint(b.get(), 1, 1);
  ResetDrawState();
  for (float y = -3; y <= 5; y += 0.5f) {
    for (float x = -3; x <= 6; x += 0.5f) {
      Cls();
      SetColor(255, 0, 0);
      DrawImageFrame(a.get(), 10, 10, 0);
      SetBlend(kBlendAlpha);
      SetAlpha(0.5f);
      SetColor(255, 255, 255);
      DrawImageFrame(b.get(), 10 + x, 10 + y, 0);
      ResetDrawState();
      bool shared = false;
      for (int py = 0; py < 30; ++py) {
        for (int px = 0; px < 30; ++px) {
          const uint32_t p = GetPixel(px, py);
          shared |= (p >> 16) == 0xFF && (p & 0xFFFF) != 0;   // red with white over it
        }
      }
      EXPECT_EQ(ImagesOverlap(a.get(), 10, 10, 0, b.get(), 10 + x, 10 + y, 0), shared ? 1 : 0)
          << x << "," << y;
    }
  }
}

TEST(Images, BlankImagesAndPixelLocks) {
  std::unique_ptr<Image> image(CreateBlankImage(3, 2, 2));
  EXPECT_EQ(GetImageWidth(image.get()), 3);
  EXPECT_EQ(GetImageHeight(image.get()), 2);
  EXPECT_EQ(image->frameCount, 2);
  auto dot = Shape({"#"});
  EXPECT_EQ(ImagesOverlap(image.get(), 0, 0, 1, dot.get(), 1, 1, 0), 0);
  PixelLock lock = Lock(image.get(), 1, 1, 1);
  EXPECT_EQ(ReadPixel(lock, 2, 1), 0u);
  WritePixel(lock, 2, 1, 0xFF123456);
  EXPECT_EQ(ReadPixel(lock, 2, 1), 0xFF123456u);
  EXPECT_EQ(ReadPixel(lock, 3, 1), 0u);   // outside reads 0
  UnlockImageFrame(image.get(), 1);
  EXPECT_EQ(ImagesOverlap(image.get(), 0, 0, 1, dot.get(), 2, 1, 0), 1);
  EXPECT_EQ(ImagesOverlap(image.get(), 0, 0, 0, dot.get(), 2, 1, 0), 0);
  EXPECT_EQ(ImagesOverlap(image.get(), 0, 0, 7, dot.get(), 2, 1, 0), 0);   // no such frame
}

}  // namespace
