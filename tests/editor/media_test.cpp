// The editor with the game's own pictures: the panels where the layout puts them, and
// the pointer picture deleting what it touches.
#include "editor_fixture.h"
#include "platform/embedded_assets.h"

namespace {

class MediaTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (Image* image : {Gfx.ItemsImage, Gfx.EnemiesImage, Gfx.StatusImage}) delete image;
    static const Media media = [] {
      RegisterAllEmbeddedFiles();
      Gfx = Media{};
      LoadAllMedia(1, false);
      return Gfx;
    }();
    Gfx = media;
    ASSERT_NE(Gfx.ItemsImage, nullptr);
    ASSERT_NE(Gfx.EditorImage, nullptr);
  }
  void TearDown() override {
    Gfx = Media{};   // shared by every test here
    EditorTest::TearDown();
  }
};

TEST_F(MediaTest, ThePanelsLieOverTheRoomAtTheirPlaces) {
  Editor.EditorPanelsShown = 1;
  Editor.EditorStatsShown = 1;
  InjectMouseMove(100, 100);
  Frame();
  // Points of the pictures that nothing else of the frame draws over.
  const Image* right = Gfx.EditorImage;
  const Image* bottom = Gfx.Editor2Image;
  for (auto [x, y] : {std::pair{30, 300}, {150, 20}, {120, 590}}) {
    EXPECT_EQ(GetPixel(641 + x, y), right->Frame(0)[y * right->frameWidth + x] & 0xFFFFFFu) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{10, 20}, {300, 100}}) {
    EXPECT_EQ(GetPixel(x, 490 + y), bottom->Frame(0)[y * bottom->frameWidth + x] & 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(MediaTest, ThePointerDeletesWhatItTouches) {
  // Clicked at the object's middle: one cell in for the 48-pixel pictures, two for the
  // 96-pixel decorations.
  struct Case {
    int tool, in;
  };
  const Case cases[] = {{ToolKnife, 1},  {ToolGold, 1},        {ToolWalker, 1}, {ToolJumper, 1},
                        {ToolScoop, 1}, {ToolDecoration1, 2}, {ToolDecoration2, 2}};
  const int c = 9, r = 7;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tool);
    EnterEditor();
    ChooseTool(k.tool);
    ClickCell(c, r);
    auto objects = [] { return World.ItemCount + World.EnemyCount + World.StatusCount; };
    ASSERT_EQ(objects(), 1);
    ClickCell(c + 5, r + 5, 2);   // well away
    EXPECT_EQ(objects(), 1);
    ClickCell(c + k.in, r + k.in, 2);
    EXPECT_EQ(objects(), 0);
  }
}

}  // namespace
