// The embedded pictures, decoded through the platform as the game loads them: every name,
// size, cell and frame count; the alpha rules; and the pixels the collision rules rely on,
// tested by placing frames the way the rules place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/embedded_assets.h"
#include "platform/platform.h"

namespace {

struct Entry {
  const char* file;
  int w, h, cellW, cellH, frames;   // cell 0: one frame of the whole picture
  bool byLanguage;
};

const Entry kRegistry[] = {
    {"Font.png", 256, 96, 16, 16, 95, false},     {"Flags.png", 192, 48, 0, 0, 1, false},
    {"Back.png", 1152, 192, 192, 96, 12, false},  {"optAlpha.png", 944, 16, 16, 16, 59, false},
    {"optAlpha2.png", 944, 16, 16, 16, 59, false}, {"Items.png", 384, 384, 48, 48, 64, false},
    {"BigLogo.png", 300, 300, 0, 0, 1, false},    {"Options1.png", 295, 265, 0, 0, 1, true},
    {"Options2.png", 295, 265, 295, 44, 6, true}, {"ScoreBar.png", 768, 24, 0, 0, 1, true},
    {"F1.png", 300, 300, 0, 0, 1, true},          {"F1-Edit.png", 300, 300, 0, 0, 1, true},
    {"Editor.png", 159, 600, 0, 0, 1, false},     {"Editor2.png", 641, 110, 0, 0, 1, false},
    {"quit.png", 155, 139, 0, 0, 1, false},       {"buttons.png", 225, 75, 75, 75, 3, false},
    {"map.png", 96, 384, 32, 32, 36, false},      {"map2.png", 128, 64, 64, 64, 2, false},
    {"Player.png", 6240, 72, 48, 72, 130, false}, {"Bricks.png", 144, 168, 48, 24, 21, false},
    {"Enemies.png", 480, 144, 48, 48, 30, false}, {"HDigBlock.png", 288, 144, 24, 48, 36, false},
    {"VDigBlock.png", 288, 72, 48, 24, 18, false}, {"XDoor.png", 1536, 192, 96, 96, 32, false},
    {"Doors.png", 720, 192, 48, 96, 30, false},   {"Status.png", 1152, 192, 96, 96, 24, false},
    {"Arrow.png", 320, 32, 32, 32, 10, false},    {"Title.png", 800, 600, 0, 0, 1, false},
};
const char* const kFolders[] = {"Images/", "Images/fr/", "Images/gr/", "Images/it/"};
const char* const kEffects[] = {"Gold", "Options", "Jump", "HitFloor", "Drill", "Pick", "Scoop",
                                "Hammer", "Fall", "Item", "Knife", "Boome", "Ladder", "Floor",
                                "CrtWall", "CloseCof", "Killed", "KillEnmy", "Pony", "CrtPony",
                                "RLDoor", "PushSton", "RollStop", "AllGold", "Exiting"};

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAllEmbeddedFiles();
    SetImageMaskColor(255, 0, 255);
  }
  // Loads a picture cut as the game cuts it; kept for the whole suite.
  static const Image* Load(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    std::string file = name.substr(name.rfind('/') + 1);
    const Entry* entry = nullptr;
    for (const Entry& s : kRegistry)
      if (file == s.file) entry = &s;
    Image* image = nullptr;
    if (entry && entry->cellW) {
      image = LoadImageStrip("incbin::" + name, entry->cellW, entry->cellH, 0, entry->frames);
    } else {
      image = LoadImageFile("incbin::" + name);
    }
    if (image && file == "Player.png") SetImageHandlePoint(image, 0, 24);
    cache[name].reset(image);
    return image;
  }
  static const Image* Player() { return Load("Images/Player.png"); }
  static const Image* Items() { return Load("Images/Items.png"); }
  static const Image* Enemies() { return Load("Images/Enemies.png"); }
  static const Image* Doors() { return Load("Images/Doors.png"); }
  static uint32_t Pixel(const Image* image, int frame, int x, int y) {
    return image->frames[frame][size_t(y) * image->frameWidth + x];
  }
  static bool Opaque(const Image* image, int frame, int x, int y) {
    return (Pixel(image, frame, x, y) >> 24) >= 128;
  }
  // The PNG's colour type from its header: 2 is RGB (no alpha), 6 RGBA.
  static int ColourType(const std::string& name, bool* hasTransparencyChunk) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!FindEmbeddedFile("incbin::" + name, data, size) || size < 33) return -1;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    *hasTransparencyChunk = bytes.find("tRNS") != std::string::npos;
    return data[25];
  }
};

// The walking and standing base frames: (State x 3 + facing) x 4 for the seven held items.
std::vector<int> BaseFrames(int facing) {
  std::vector<int> frames;
  for (int state = 0; state < 7; ++state) frames.push_back((state * 3 + facing) * 4);
  return frames;
}

TEST_F(Pictures, EveryRegisteredFileExistsAndNothingElse) {
  std::set<std::string> expected;
  for (const Entry& s : kRegistry) {
    if (!s.byLanguage) {
      expected.insert(std::string("Images/") + s.file);
      continue;
    }
    for (const char* folder : kFolders) expected.insert(std::string(folder) + s.file);
  }
  EXPECT_EQ(expected.size(), 43u);
  for (const char* e : kEffects) expected.insert(std::string("Sfx/") + e + ".ogg");
  std::vector<std::string> names = EmbeddedFileNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
}

TEST_F(Pictures, SizesCellsAndFramesMatchTheRegistry) {
  for (const Entry& s : kRegistry) {
    for (const char* folder : kFolders) {
      if (!s.byLanguage && std::string(folder) != "Images/") continue;
      std::string name = std::string(folder) + s.file;
      SCOPED_TRACE(name);
      const Image* image = Load(name);
      ASSERT_NE(image, nullptr);
      int w = s.w, h = s.h;
      bool smallEditorHelp = std::string(s.file) == "F1-Edit.png" &&
                             (std::string(folder) == "Images/fr/" || std::string(folder) == "Images/gr/");
      if (smallEditorHelp) {
        w = 200;
        h = 250;
      }
      EXPECT_EQ(image->width, w);
      EXPECT_EQ(image->height, h);
      EXPECT_EQ(image->frameWidth, s.cellW ? s.cellW : w);
      EXPECT_EQ(image->frameHeight, s.cellH ? s.cellH : h);
      EXPECT_EQ(image->frameCount, s.frames);
      if (s.cellW) {
        EXPECT_GE((w / s.cellW) * (h / s.cellH), s.frames) << "frames past the picture";
      }
    }
  }
}

TEST_F(Pictures, AlphaChannelRules) {
  // The proportional font and the quit box have no alpha channel at all: the mask colour
  // alone marks their transparent pixels.
  for (const char* name : {"Images/Font.png", "Images/quit.png"}) {
    SCOPED_TRACE(name);
    bool trns = true;
    EXPECT_EQ(ColourType(name, &trns), 2);
    EXPECT_FALSE(trns);
  }
  // The title is redrawn without clearing: every pixel opaque.
  const Image* title = Load("Images/Title.png");
  ASSERT_NE(title, nullptr);
  for (uint32_t p : title->frames[0]) ASSERT_EQ(p >> 24, 255u);
  // Pictures drawn in mask mode before blending is on have hard edges.
  for (const char* name : {"Images/Flags.png", "Images/BigLogo.png"}) {
    const Image* image = Load(name);
    ASSERT_NE(image, nullptr);
    for (uint32_t p : image->frames[0]) ASSERT_TRUE((p >> 24) == 0 || (p >> 24) == 255) << name;
  }
}

TEST_F(Pictures, BackdropWallsAreOpaqueAndOnlyTheirOpeningsSeeThrough) {
  // The play screen fills the room with a cycling colour and tiles the backdrop over it:
  // a wall pixel that lets any of it through would swing in colour with the cycle.
  const Image* back = Load("Images/Back.png");
  ASSERT_NE(back, nullptr);
  for (int f = 0; f < back->frameCount; ++f) {
    int open = 0, partial = 0;
    for (uint32_t p : back->frames[f]) {
      uint32_t a = p >> 24;
      open += a == 0;
      partial += a != 0 && a != 255;
    }
    size_t area = back->frames[f].size();
    EXPECT_EQ(partial, 0) << "backdrop " << f << ": part-transparent wall";
    EXPECT_GT(open, 0) << "backdrop " << f << ": no window onto the colour behind";
    EXPECT_LE(size_t(open) * 4, area) << "backdrop " << f << ": more than a quarter see-through";
  }
}

TEST_F(Pictures, ProportionalFontWidthsComeFromThePixels) {
  // The game measures each glyph's advance as its rightmost opaque column + 1: every glyph
  // needs ink, a blank first column for spacing, and the digits one common width.
  const Image* font = Load("Images/Font.png");
  ASSERT_NE(font, nullptr);
  auto advance = [&](int frame) {
    int right = -1;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (Opaque(font, frame, x, y)) right = std::max(right, x);
    return right + 1;
  };
  for (int code = 33; code <= 126; ++code) {
    int f = code - 32;
    SCOPED_TRACE(code);
    EXPECT_GE(advance(f), 2);
    EXPECT_LE(advance(f), 13);
    for (int y = 0; y < 16; ++y) EXPECT_FALSE(Opaque(font, f, 0, y));
  }
  for (int d = '1'; d <= '9'; ++d) EXPECT_EQ(advance(d - 32), advance('0' - 32));
}

TEST_F(Pictures, PushingABlockOrDoorTouchesIt) {
  // A character walking into a block stops with its box edge at the block's side; the
  // push test shifts it 12 px toward the block. Stone block: Items frame 63 (48 x 48).
  // Left-facing frames push a block on their left; right-facing frames one on their right.
  const Image* player = Player();
  const Image* items = Items();
  ASSERT_TRUE(player && items);
  std::vector<int> left = BaseFrames(0), right = BaseFrames(1);
  right.push_back(6);   // the base frame after a level load
  for (int f : left)
    EXPECT_EQ(ImagesOverlap(player, 48 - 12, 100, f, items, 0, 100, 63), 1) << "frame " << f;
  for (int f : right)
    EXPECT_EQ(ImagesOverlap(player, 0 + 12, 100, f, items, 48, 100, 63), 1) << "frame " << f;
  // Doors at rest: frames b have the panel in the right column (pushed from the right),
  // b + 3 in the left column (pushed from the left). The character's box is level with
  // the panel's lowest two cells.
  const Image* doors = Doors();
  ASSERT_NE(doors, nullptr);
  for (int b = 0; b < 24; b += 4) {
    int panel = 48 + 24 * ((b / 4) % 3), boxY = 200 + panel - 48;
    for (int f : left)
      EXPECT_EQ(ImagesOverlap(player, 48 - 12, boxY, f, doors, 0, 200, b), 1) << b << "/" << f;
    for (int f : right)
      EXPECT_EQ(ImagesOverlap(player, 12, boxY, f, doors, 48, 200, b + 3), 1) << b + 3 << "/" << f;
  }
}

TEST_F(Pictures, StoneBlockIsSolidAndTilesLeaveTheirRightCellClear) {
  const Image* items = Items();
  ASSERT_NE(items, nullptr);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_TRUE(Opaque(items, 63, x, y));
  const Image* bricks = Load("Images/Bricks.png");
  ASSERT_NE(bricks, nullptr);
  for (int set = 0; set < 6; ++set)
    for (int f : {3 * set, 3 * set + 1})
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(Opaque(bricks, f, x, y), x < 24) << f;
  for (uint32_t p : bricks->frames[19]) ASSERT_EQ(p >> 24, 0u);
}

TEST_F(Pictures, ItemsArePickedUpWhenTheBodyPassesOverThem) {
  // Every item is tested with frame 0 at its cell; the character's base frame (walking,
  // standing, climbing, jumping) must touch it when the body box is over the item, a few
  // pixels either way, on the item's own floor.
  const Image* player = Player();
  const Image* items = Items();
  ASSERT_TRUE(player && items);
  std::vector<int> frames;
  for (int facing = 0; facing < 3; ++facing)
    for (int f : BaseFrames(facing)) frames.push_back(f);
  for (int f : {84, 88, 92, 96, 100, 104, 108, 112, 124, 125}) frames.push_back(f);
  for (int f : frames)
    for (int dx : {-9, 0, 9}) {
      EXPECT_EQ(ImagesOverlap(player, 240 + dx, 96, f, items, 240, 96, 0), 1)
          << "frame " << f << " offset " << dx;
    }
}

TEST_F(Pictures, OpenExitDoorCanBeEntered) {
  // Door open = XDoor frame 0 at the door cell; the character stands on the floor under
  // the door (Y = door y + 48) with X within door x + 22..26.
  const Image* player = Player();
  const Image* door = Load("Images/XDoor.png");
  ASSERT_TRUE(player && door);
  for (int facing = 0; facing < 2; ++facing)
    for (int f : BaseFrames(facing))
      for (int x = 22; x <= 26; ++x)
        EXPECT_EQ(ImagesOverlap(player, 240 + x, 120 + 48, f, door, 240, 120, 0), 1) << f;
  // The crumbling floor (frame 31) is only the strip in rows 24..47.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) ASSERT_EQ(Opaque(door, 31, x, y), y >= 24 && y < 48);
}

TEST_F(Pictures, ThrownWeaponsCannotSlipPastEnemiesOrTheCatcher) {
  // A weapon moves 9 px a frame: at every phase of that step some position along a
  // flight through the enemy's row must touch the enemy's base frame.
  const Image* items = Items();
  const Image* enemies = Enemies();
  const Image* player = Player();
  ASSERT_TRUE(items && enemies && player);
  const int bases[] = {0, 2, 4, 6, 8, 10, 12, 14, 15, 16, 17, 18, 22, 24, 26};
  for (int weapon : {56, 59})
    for (int e : bases)
      for (int dy : {-10, 0, 10})
        for (int phase = 0; phase < 9; ++phase) {
          bool hit = false;
          for (int x = -90 + phase; x <= 90 && !hit; x += 9)
            hit = ImagesOverlap(items, 300 + x, 200 + dy, weapon, enemies, 300, 200, e) == 1;
          EXPECT_TRUE(hit) << "weapon " << weapon << " enemy " << e << " dy " << dy << " phase " << phase;
        }
  // The weapon starts over the thrower's body box; a catch needs the two to touch there.
  for (int weapon : {56, 59})
    for (int facing = 0; facing < 2; ++facing)
      for (int f : BaseFrames(facing))
        EXPECT_EQ(ImagesOverlap(items, 100, 100, weapon, player, 100, 100, f), 1) << weapon << "/" << f;
}

TEST_F(Pictures, EditorPointerDeletesWhatIsClickedInTheMiddle) {
  // The pointer (Items 62) is placed at the top-left of the clicked cell; clicking the
  // middle of an object puts it on the object's inner cell corner.
  const Image* items = Items();
  const Image* enemies = Enemies();
  const Image* status = Load("Images/Status.png");
  ASSERT_TRUE(items && enemies && status);
  EXPECT_TRUE(Opaque(items, 62, 0, 0)) << "the pointer's tip is its top-left pixel";
  for (int f : {0, 8, 16, 24, 32, 40, 48})
    EXPECT_EQ(ImagesOverlap(items, 124, 124, 62, items, 100, 100, f), 1) << "item " << f;
  for (int f : {22, 24, 26, 14})
    EXPECT_EQ(ImagesOverlap(items, 124, 124, 62, enemies, 100, 100, f), 1) << "enemy " << f;
  for (int f : {0, 1})
    EXPECT_EQ(ImagesOverlap(items, 148, 148, 62, status, 100, 100, f), 1) << "decoration " << f;
}

TEST_F(Pictures, HighlightedMenuLabelsCoverThePlainOnes) {
  for (const char* folder : kFolders) {
    const Image* plain = Load(std::string(folder) + "Options1.png");
    const Image* lit = Load(std::string(folder) + "Options2.png");
    ASSERT_TRUE(plain && lit) << folder;
    for (int k = 0; k < 6; ++k)
      for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 295; ++x)
          if (Opaque(plain, 0, x, 44 * k + y)) {
            ASSERT_TRUE(Opaque(lit, k, x, y)) << folder << k;
          }
  }
}

TEST_F(Pictures, FieldsTheGameWritesIntoArePlain) {
  // The score is drawn from x 385 on: the label must end before it, the field stay plain.
  for (const char* folder : kFolders) {
    const Image* bar = Load(std::string(folder) + "ScoreBar.png");
    ASSERT_NE(bar, nullptr);
    uint32_t field = Pixel(bar, 0, 385, 7);
    for (int y = 7; y <= 20; ++y)
      for (int x = 385; x < 500; ++x) ASSERT_EQ(Pixel(bar, 0, x, y), field) << folder;
    bool label = false;
    for (int y = 0; y < 24; ++y)
      for (int x = 300; x < 385; ++x) label = label || Pixel(bar, 0, x, y) != Pixel(bar, 0, 300, 12);
    EXPECT_TRUE(label) << folder << ": no label left of the field";
  }
  // The loading bar runs over the logo at x 48..221, y 280..291: that band is one colour.
  const Image* logo = Load("Images/BigLogo.png");
  ASSERT_NE(logo, nullptr);
  for (int y = 280; y <= 291; ++y)
    for (int x = 48; x <= 221; ++x) ASSERT_EQ(Pixel(logo, 0, x, y), Pixel(logo, 0, 48, 280));
  // The help legend stacks the two-cell door frames 0 and 12: their lower halves are clear.
  const Image* doors = Doors();
  for (int f : {0, 12})
    for (int y = 48; y < 96; ++y)
      for (int x = 0; x < 48; ++x) ASSERT_FALSE(Opaque(doors, f, x, y));
}

}  // namespace
