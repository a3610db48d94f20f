// The level compiler: sources become the bytes the game's own writer produces for the same
// level placed in the editor, and sources the editor could not make are refused with the
// line at fault.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/test_kit.h"
#include "level_source.h"
#include "world/state.h"
#include "world/world.h"

namespace {

// A one-room level: a walled room with a floor at row 22, a brick patch, a ladder, a
// crumbling floor, a stone block, a vanishing ladder and a door; then `extra` lines.
// Line numbers: 1 tileset, 2 backdrop, 3 start, 4 exit, 5 room, 6..29 its rows, 30.. extra.
std::string Source(const std::vector<std::string>& extra, int tileset = 2, int doorCells = 2) {
  std::vector<std::string> rows(24, "#..............................#");
  rows[0] = rows[23] = rows[22] = std::string(32, '#');
  rows[21] = "#.....==.......................#";
  // Ladder in columns 3-4 from row 14 to 21; vanishing ladder in columns 9-10.
  for (int r = 14; r <= 21; ++r) {
    rows[r][3] = 'H';
    rows[r][4] = '|';
  }
  for (int r = 16; r <= 21; ++r) {
    rows[r][9] = 'V';
    rows[r][10] = '|';
  }
  rows[15].replace(12, 4, "~~~~");   // crumbling floor
  rows[20].replace(18, 2, "##");     // stone block
  rows[21].replace(18, 2, "##");
  for (int r = 22 - doorCells; r <= 21; ++r) rows[r][24] = '#';   // door column
  std::string s = "tileset " + std::to_string(tileset) + "\nbackdrop 7\nstart 0 0 2 20\nexit 0 0 26 18\nroom 0 0\n";
  for (const std::string& r : rows) s += r + "\n";
  for (const std::string& e : extra) s += e + "\n";
  return s;
}

const std::vector<std::string> kObjects = {
    "gold 0 0 7 20",          "drill 0 0 14 20",  "gold 0 0 20 10",
    "walker 0 0 21 20",       "floor 0 0 12 15",  "block 0 0 18 20",
    "vladder 0 0 9 16",       "door-left 0 0 24 20 2", "wall 0 0 28 10",
    "deco2 0 0 5 3",
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelSource, CompilesToTheBytesTheEditorWouldSave) {
  LevelSource src;
  SourceError err;
  ASSERT_TRUE(ParseLevelSource("t.lvl", Source(kObjects), src, err)) << err.Text();
  test_kit::TempDir dir;
  const std::string path = dir / "level";
  std::string message;
  ASSERT_TRUE(CompileLevel(src, path, message)) << message;
  const std::vector<uint8_t> compiled = ReadFile(path);

  // The same level placed by hand as the editor's tools place it, saved by the game.
  ResetWorld();
  World.InEditor = 1;
  World.RoomExists[0][0] = 1;
  World.RoomCount = 1;
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 32; ++c) World.WorldMap[c][r] = src.rooms[0].cells[r][c];
  auto item = [](int x, int y, int kind) {
    Ref<bbItems> i = New<bbItems>();
    i->X = x, i->Y = y, i->kind = kind, i->frame = kind * 8;
    ++World.ItemCount;
  };
  item(7, 20, 6);
  item(14, 20, 2);
  item(20, 10, 6);
  World.GoldCount = 2;
  Ref<bbEnemies> e = New<bbEnemies>();
  e->x = 21, e->y = 20, e->Kind = 0, e->frame = 22;
  World.EnemyCount = 1;
  // (X, Y, Kind, Frame, Height): the floor's record sits a row above its cells; the
  // vanishing ladder is six cells long; a two-cell sliding door pushed left first sits a
  // column left of its cells with Height 3 and frame 0; the growing wall's height counts
  // the empty cells below its first two, down to the floor at row 22.
  const int traps[5][5] = {{12, 14, 1, 24, 0}, {18, 20, 2, 25, 0}, {9, 16, 3, 26, 6},
                           {23, 20, 4, 0, 3},  {28, 10, 0, 23, 10}};
  for (int k = 0; k < 5; ++k) {
    Ref<bbTraps> t = New<bbTraps>();
    t->X = traps[k][0], t->Y = traps[k][1], t->Kind = traps[k][2], t->Frame = traps[k][3];
    t->Height = traps[k][4];
    ++World.TrapCount;
  }
  Ref<bbstatuses> d = New<bbstatuses>();
  d->x = 5, d->y = 3, d->frame = 1;
  World.StatusCount = 1;
  World.Player->X = 2, World.Player->Y = 20, World.Player->Exist = 1;
  World.ExitDoor->x = 26, World.ExitDoor->y = 18, World.ExitDoor->Frame = 2;
  World.TileSet = 2;
  World.BackdropFrame = 7;
  const std::vector<uint8_t> reference = EncodeLevel();

  EXPECT_EQ(compiled.size(), 20u + 770 + 6 * 1 + 7 * 5 + 6 * 3 + 5 * 1);
  EXPECT_EQ(compiled, reference);
  std::filesystem::remove(path);
}

TEST(LevelSource, DoorFramesFollowTheirKindAndHeight) {
  // Two solid cells give Height 3, four give Height 5; frames by kind 4..7.
  const struct { const char* kind; int cells; int x; int frame; } cases[] = {
      {"door-left", 2, 23, 0},   {"door-right", 2, 24, 3},  {"swing-left", 2, 23, 12},
      {"swing-right", 2, 24, 15}, {"door-left", 4, 23, 8},  {"swing-right", 4, 24, 23},
  };
  for (const auto& c : cases) {
    // The other traps of the base room, then the door under test.
    const std::string s = Source({"gold 0 0 7 20", "floor 0 0 12 15", "vladder 0 0 9 16",
                                  std::string(c.kind) + " 0 0 24 " +
                                      std::to_string(22 - c.cells) + " " + std::to_string(c.cells)},
                                 2, c.cells);
    LevelSource src;
    SourceError err;
    ASSERT_TRUE(ParseLevelSource("t.lvl", s, src, err)) << c.kind << ": " << err.Text();
    BuildLevel(src);
    Ref<bbTraps> t = World.TrapsList.Last();
    EXPECT_EQ(t->X, c.x) << c.kind << " " << c.cells;
    EXPECT_EQ(t->Height, c.cells + 1) << c.kind;
    EXPECT_EQ(t->Frame, c.frame) << c.kind << " " << c.cells;
  }
}

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "\n" : "") + line;
  return s;
}

TEST(LevelSource, RefusesWhatTheEditorCannotMakeWithTheLineAtFault) {
  auto withRow = [&](int row, const std::string& text) {
    std::string s = Source({"gold 0 0 7 20"});
    size_t at = 0;
    for (int line = 1; line < 6 + row; ++line) at = s.find('\n', at) + 1;
    s.replace(at, s.find('\n', at) - at, text);
    return s;
  };
  const struct { std::string name, text; int line; std::string words; } cases[] = {
      {"17th gold piece", Source({Repeat("gold 0 0 7 20", 17)}), 46, "16 gold"},
      {"37th enemy", Source({"gold 0 0 7 20", Repeat("walker 0 0 21 20", 37)}), 67, "36 enemies"},
      {"73rd trap", Source({"gold 0 0 7 20", Repeat("wall 0 0 28 10", 73)}), 103, "72 traps"},
      {"enemy above row 2", Source({"gold 0 0 7 20", "chaser 0 0 20 1"}), 31, "bounds"},
      {"trap in column 0", Source({"gold 0 0 7 20", "wall 0 0 0 5"}), 31, "bounds"},
      {"item in a missing room", Source({"gold 0 0 7 20", "pick 1 0 7 20"}), 31, "does not have"},
      // Rooms outside 0..5 are no rooms, whatever room of the level their numbers recall.
      {"item in room -1 8", Source({"gold 0 0 7 20", "pick -1 8 7 20"}), 31, "does not have"},
      {"start in room -1 8", Source({"gold 0 0 7 20"}).replace(
           Source({}).find("start 0 0 2 20"), 14, "start -1 8 2 20"), 3, "does not have"},
      {"exit door over a wall", Source({"gold 0 0 7 20"}).replace(
           Source({}).find("exit 0 0 26 18"), 14, "exit 0 0 26 19"), 4, "empty"},
      {"no gold", Source({}), 4, "no gold"},
      {"ladder without its right cell", withRow(5, "#..H...........................#"), 11, "'|'"},
      {"right cell without a ladder", withRow(5, "#..|...........................#"), 11, "'|'"},
      {"blocker without a floor", withRow(5, "#....~~........................#"), 11, "crumbling"},
      {"'V' without a vanishing ladder", withRow(5, "#..V|..........................#"), 11, "vanishing"},
      {"short room line", withRow(7, "#.......#"), 13, "32 cells"},
      {"unknown cell", withRow(8, "#......x.......................#"), 14, "unknown cell"},
      {"stone block over empty cells", Source({"gold 0 0 7 20", "block 0 0 6 10"}), 31, "stone block"},
      {"door of five cells", Source({"gold 0 0 7 20", "door-left 0 0 24 20 5"}), 31, "2 to 4"},
      {"door over empty cells", Source({"gold 0 0 7 20", "swing-right 0 0 25 18 2"}), 31, "solid"},
      {"growing wall on a wall", Source({"gold 0 0 7 20", "wall 0 0 24 19"}), 31, "empty"},
      {"tile set 6", Source({"gold 0 0 7 20"}, 6), 1, "0 to 5"},
      {"room given twice", Source({"gold 0 0 7 20"}) + "room 0 0\n" + Repeat(std::string(32, '#'), 24),
       31, "twice"},
      {"unknown line", Source({"gold 0 0 7 20", "ghost 0 0 4 4"}), 31, "unknown line"},
  };
  for (const auto& c : cases) {
    LevelSource src;
    SourceError err;
    EXPECT_FALSE(ParseLevelSource("bad.lvl", c.text, src, err)) << c.name;
    EXPECT_EQ(err.line, c.line) << c.name << ": " << err.Text();
    EXPECT_NE(err.message.find(c.words), std::string::npos) << c.name << ": " << err.Text();
    EXPECT_EQ(err.Text().rfind("bad.lvl:" + std::to_string(c.line) + ": ", 0), 0u) << c.name;
  }
}

}  // namespace
