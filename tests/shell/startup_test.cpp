// Start-up's arithmetic: the frame delay from the measured refresh rate, the start
// folder with its separator, and the pictures behind the loading bar.
#include "platform/embedded_assets.h"
#include "shell_fixture.h"

namespace {

TEST(StartUp, DelayForRefreshRate) {
  struct Case { int fps, delay; };
  const Case cases[] = {{1, 0},  {25, 0},  {60, 0},  {61, 0},   {62, 0},  {63, 1},
                        {75, 3}, {85, 5},  {100, 6}, {120, 8},  {144, 10}, {240, 12}};
  for (const Case& c : cases) EXPECT_EQ(DelayForRefreshRate(c.fps), c.delay) << c.fps << " Hz";
}

TEST(StartUp, FolderWithSlash) {
  EXPECT_EQ(FolderWithSlash("/home/me/sunkeep"), "/home/me/sunkeep/");
  EXPECT_EQ(FolderWithSlash("/"), "/");
  EXPECT_EQ(FolderWithSlash("C:\\"), "C:\\");
  EXPECT_EQ(FolderWithSlash("/games/"), "/games/");
}

TEST_F(ShellTest, LoadingBarLoadsEveryPictureAndEffectOfTheChosenLanguage) {
  RegisterAllEmbeddedFiles();
  Shell.Language = LangGerman;
  RunLoadingBar();
  for (const PictureEntry& entry : kPictures) {
    // Font, flags, wallpaper, fonts, items and the logo come before the bar.
    static const std::string before[] = {"Font.png", "Flags.png", "Back.png", "optAlpha.png",
                                         "optAlpha2.png", "Items.png", "BigLogo.png"};
    bool early = std::find(std::begin(before), std::end(before), entry.file) != std::end(before);
    EXPECT_EQ(Gfx.*entry.slot != nullptr, !early) << entry.file;
  }
  for (const EffectEntry& entry : kEffects) {
    EXPECT_EQ(Gfx.*entry.slot != nullptr, std::string(entry.file) != "Gold.ogg") << entry.file;
  }
  // The German copy of the editor help is 200 x 250, the English one 300 x 300.
  ASSERT_NE(Gfx.EditorHelpImage, nullptr);
  EXPECT_EQ(GetImageWidth(Gfx.EditorHelpImage), 200);
  // The bar: 42 segments 4 pixels apart from x 298, in the colour the splash left.
  EXPECT_NE(GetPixel(298 + 4 * 41 + 9, 441), 0u);
  EXPECT_EQ(GetPixel(298 + 4 * 41 + 10, 441), 0u);
}

}  // namespace
