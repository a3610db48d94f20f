// The level file: writing, reading back, play-mode conversions, refused files.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "fixture.h"

namespace {

using namespace wt;

// A two-room level as the editor holds it (positions in cells).
void BuildEditorLevel() {
  FreshWorld();
  World.InEditor = 1;
  FloorRoom(0, 0);
  FloorRoom(2, 1);
  World.WorldMap[2 * 32 + 5][24 + 7] = TileBrick;
  World.WorldMap[2 * 32 + 6][24 + 7] = TileLadderRight;
  World.WorldMap[9][10] = TileBlocker;
  Ref<bbEnemies> e = New<bbEnemies>();
  e->x = 3; e->y = 10; e->Kind = 1; e->frame = 6; e->OriginRoomX = 2; e->OriginRoomY = 1;
  Ref<bbEnemies> e2 = New<bbEnemies>();
  e2->x = 30; e2->y = 2; e2->Kind = 2; e2->frame = 12;
  World.EnemyCount = 2;
  Ref<bbTraps> t = New<bbTraps>();
  t->X = 4; t->Y = 5; t->Kind = 0; t->Frame = 0; t->Height = 4; t->Roomx = 0; t->Roomy = 0;
  Ref<bbTraps> t2 = New<bbTraps>();
  t2->X = 8; t2->Y = 3; t2->Kind = 4; t2->Frame = 9; t2->Height = 4; t2->Roomx = 2; t2->Roomy = 1;
  World.TrapCount = 2;
  AddItem(ItemGold, 5, 21);
  AddItem(ItemPick, 7, 21, 2, 1);
  AddItem(ItemGold, 9, 21, 2, 1);
  Ref<bbstatuses> s = New<bbstatuses>();
  s->x = 1; s->y = 2; s->frame = 1; s->roomx = 2; s->roomy = 1;
  World.StatusCount = 1;
  World.Player->X = 2; World.Player->Y = 21; World.Player->RoomX = 2; World.Player->RoomY = 1;
  World.ExitDoor->x = 20; World.ExitDoor->y = 19; World.ExitDoor->Frame = 2;
  World.ExitDoor->roomx = 0; World.ExitDoor->roomy = 0;
  World.TileSet = 3;
  World.BackdropFrame = 7;
}

struct Snapshot {
  std::vector<int32_t> grid;
  std::vector<int32_t> rooms;
  std::vector<std::vector<int32_t>> records;
  std::vector<int32_t> singles;
};

Snapshot Take() {
  Snapshot s;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) s.grid.push_back(World.WorldMap[c][r]);
  for (int rx = 0; rx < 7; ++rx)
    for (int ry = 0; ry < 7; ++ry) s.rooms.push_back(World.RoomExists[rx][ry]);
  for (auto e : World.EnemiesList.Items())
    s.records.push_back({e->x, e->y, e->Kind, e->frame, e->OriginRoomX, e->OriginRoomY});
  for (auto t : World.TrapsList.Items())
    s.records.push_back({t->X, t->Y, t->Kind, t->Frame, t->Height, t->Roomx, t->Roomy});
  for (auto i : World.ItemsList.Items())
    s.records.push_back({i->X, i->Y, i->kind, i->frame, i->RoomX, i->RoomY});
  for (auto d : World.StatusesList.Items()) s.records.push_back({d->x, d->y, d->frame, d->roomx, d->roomy});
  const bbPlayers& p = *World.Player;
  const bbExitDoors& d = *World.ExitDoor;
  s.singles = {p.X, p.Y, p.RoomX, p.RoomY, p.Exist, p.Frame, d.x, d.y, d.Frame, d.State, d.roomx,
               d.roomy, World.RoomCount, World.EnemyCount, World.TrapCount, World.ItemCount,
               World.GoldCount, World.StatusCount, World.TileSet, World.BackdropFrame,
               World.RoomX, World.RoomY};
  return s;
}

bool Same(const Snapshot& a, const Snapshot& b) {
  return a.grid == b.grid && a.rooms == b.rooms && a.records == b.records && a.singles == b.singles;
}

TEST(LevelFile, SavedLevelReadsBackInTheEditorUnchanged) {
  TempDir dir;
  BuildEditorLevel();
  World.GoldCount = 2;
  World.ExitDoor->State = DoorClosed;
  World.Player->Exist = 1;
  World.Player->Frame = 6;
  World.RoomX = 2;
  World.RoomY = 1;
  Snapshot before = Take();
  ASSERT_TRUE(SaveLevelTo(dir / "mine"));
  EXPECT_EQ(World.EditorFileName, "mine");
  // 20 + 770 R + 6 E + 7 T + 6 I + 5 S bytes.
  EXPECT_EQ(ReadBytes(dir / "mine").size(), size_t(20 + 770 * 2 + 6 * 2 + 7 * 2 + 6 * 3 + 5 * 1));

  // A different level in memory, then the saved one read back over it.
  FreshWorld();
  World.InEditor = 1;
  FloorRoom(4, 4);
  AddItem(ItemKnife, 1, 1, 4, 4);
  ASSERT_TRUE(LoadLevelFile(dir / "mine"));
  EXPECT_TRUE(Same(Take(), before));
  EXPECT_EQ(World.EditorFileName, "mine");
  EXPECT_EQ(World.ExitDoor->State, DoorClosed);
  // Saving again gives the same bytes: records keep their order.
  std::vector<uint8_t> first = ReadBytes(dir / "mine");
  ASSERT_TRUE(SaveLevelTo(dir / "again"));
  EXPECT_EQ(ReadBytes(dir / "again"), first);
}

TEST(LevelFile, PlayLoadConvertsPositionsAndClosesTheDoor) {
  TempDir dir;
  BuildEditorLevel();
  ASSERT_TRUE(SaveLevelTo(dir / "lv"));
  FreshWorld();
  World.InEditor = 0;
  World.ExitDoor->State = DoorOpen;
  ASSERT_TRUE(LoadLevelFile(dir / "lv"));
  auto enemies = World.EnemiesList.Items();
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->x, 1608);
  EXPECT_EQ(enemies[0]->y, 816);
  EXPECT_EQ(enemies[0]->CoffineX, 72);
  EXPECT_EQ(enemies[0]->CoffineY, 216);
  EXPECT_EQ(enemies[0]->RoomX, 2);
  EXPECT_EQ(enemies[0]->RoomY, 1);
  auto traps = World.TrapsList.Items();
  EXPECT_EQ(traps[0]->Y, 9);   // a growing wall starts its height further down
  EXPECT_EQ(traps[1]->Y, 3);   // other kinds keep their row
  EXPECT_EQ(World.Player->X, 48);
  EXPECT_EQ(World.Player->Y, 504);
  EXPECT_EQ(World.StartX, 48);
  EXPECT_EQ(World.StartY, 504);
  EXPECT_EQ(World.RoomX, 2);
  EXPECT_EQ(World.RoomY, 1);
  EXPECT_EQ(World.ExitDoor->State, DoorClosed);
  EXPECT_EQ(World.GoldCount, 2);
  EXPECT_EQ(World.Player->Exist, 1);
  EXPECT_EQ(World.Player->Frame, 6);
}

TEST(LevelFile, LoadClearsRoomsOutsideTheLevelAndEmptiesTheLists) {
  TempDir dir;
  FreshWorld();
  FloorRoom(1, 1);
  New<bbWeapons>();
  AddItem(ItemGold, 3, 3, 1, 1);
  WriteBytes(dir / "one", LoadHexFixture("signature_21.hex"));
  ASSERT_TRUE(LoadLevelFile(dir / "one"));   // any signature adding up to 21 is accepted
  EXPECT_EQ(World.RoomExists[1][1], 0);
  EXPECT_EQ(World.WorldMap[32 + 5][24 + 23], 0);
  EXPECT_EQ(World.WorldMap[5][23], TileSolid);
  EXPECT_EQ(World.WeaponsList.Count(), 0);
  ASSERT_EQ(World.ItemsList.Count(), 1);
  EXPECT_EQ(World.ItemsList.First()->X, 5);
  EXPECT_EQ(World.GoldCount, 1);
}

TEST(LevelFile, RoomListedTwiceCountsTwiceButReadsItsTilesOnce) {
  TempDir dir;
  FreshWorld();
  WriteBytes(dir / "dup", LoadHexFixture("duplicate_room.hex"));
  ASSERT_TRUE(LoadLevelFile(dir / "dup"));
  EXPECT_EQ(World.RoomCount, 2);
  EXPECT_EQ(World.RoomExists[0][0], 1);
  EXPECT_EQ(World.ItemsList.Count(), 1);
}

// Every damaged file is refused: the level in memory stays, EditorFileName names the file.
TEST(LevelFile, DamagedFilesAreRefusedAndTheLevelStays) {
  const char* fixtures[] = {"bad_signature.hex", "truncated_tiles.hex", "truncated_records.hex",
                            "room_column_200.hex", "cell_outside_room.hex",
                            "player_outside_room.hex"};
  for (const char* name : fixtures) {
    SCOPED_TRACE(name);
    TempDir dir;
    BuildEditorLevel();
    World.InEditor = 0;
    Snapshot before = Take();
    WriteBytes(dir / name, LoadHexFixture(name));
    World.EditorFileName = "previous";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadLevelFile(dir / name));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Same(Take(), before));
    EXPECT_EQ(World.EditorFileName, name);
    EXPECT_FALSE(LevelLoadError().empty());
    EXPECT_NE(err.find(LevelLoadError()), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  }
}

// Bytes after the last decoration, as other tools may leave them, are not read.
TEST(LevelFile, BytesAfterTheLastDecorationAreIgnored) {
  TempDir dir;
  FreshWorld();
  std::vector<uint8_t> bytes = LoadHexFixture("longer_than_counts.hex");
  WriteBytes(dir / "long", bytes);
  ASSERT_TRUE(LoadLevelFile(dir / "long")) << LevelLoadError();
  EXPECT_EQ(World.EditorFileName, "long");
  EXPECT_EQ(World.RoomCount, 1);
  ASSERT_EQ(World.ItemsList.Count(), 1);
  EXPECT_EQ(World.ItemsList.First()->X, 5);
  EXPECT_EQ(World.StatusCount, 0);
  EXPECT_EQ(World.GoldCount, 1);
  // One byte short of the counts is still refused.
  bytes.resize(bytes.size() - 2);
  EXPECT_FALSE(LoadLevelBytes(bytes));
}

// What cannot be read as a file (missing, a folder, a device that never ends, larger
// than the largest level) is no level: the editor's name empties, the level stays, and
// the reason is printed.
TEST(LevelFile, WhatCannotBeReadLeavesTheLevelAndEmptiesTheEditorName) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "folder");
  std::vector<uint8_t> huge = LoadHexFixture("signature_21.hex");
  huge.resize(64 * 1024, 0);
  WriteBytes(dir / "huge", huge);
  for (const std::string& path : {dir / "nothing here", dir / "folder", std::string("/dev/zero"),
                                  dir / "huge"}) {
    SCOPED_TRACE(path);
    BuildEditorLevel();
    Snapshot before = Take();
    World.EditorFileName = "previous";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadLevelFile(path));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(World.EditorFileName, "");
    EXPECT_TRUE(Same(Take(), before));
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(LevelLoadError()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  }
}

// Sets or clears a file's immutable flag; false where the file system has none.
bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// A level file that cannot be opened for writing (installed by another user, on a
// read-only medium) loads all the same. Root may write any file whose mode forbids it,
// so there the file is made immutable instead.
TEST(LevelFile, ReadOnlyFileLoads) {
  TempDir dir;
  const std::string path = dir / "ro";
  WriteBytes(path, LoadHexFixture("signature_21.hex"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  struct Immutable {
    std::string path;
    bool on = false;
    ~Immutable() {
      if (on) SetImmutable(path, false);   // or the scratch folder could not be removed
    }
  } immutable{path};
  if (::geteuid() == 0) {
    immutable.on = SetImmutable(path, true);
    if (!immutable.on) GTEST_SKIP() << "running as root on a file system without immutable files";
  }
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_LT(fd, 0) << "the file is still writable";
  FreshWorld();
  EXPECT_TRUE(LoadLevelFile(path)) << LevelLoadError();
  EXPECT_EQ(World.EditorFileName, "ro");
  EXPECT_EQ(World.WorldMap[5][23], TileSolid);
}

// LoadLevel looks the file part up in the folder of the game state and stays there.
TEST(LevelFile, LoadLevelUsesTheFolderOfTheStateAndTheFilePartOnly) {
  TempDir dir;
  std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::create_directories(dir.path / "Levels");
  std::filesystem::create_directories(dir.path / "PlayerLevels");
  WriteBytes(dir / "Levels/LEVEL 5", LoadHexFixture("signature_21.hex"));
  FreshWorld();
  BuildEditorLevel();
  World.InEditor = 0;
  World.GameDirSlash = dir.path.string() + "/";
  World.PlayerLevelsDir = World.GameDirSlash + "PlayerLevels/";
  ASSERT_TRUE(SaveLevel("/some/dialog/folder/LEVEL 5"));   // the editor's copy
  EXPECT_TRUE(std::filesystem::exists(dir.path / "PlayerLevels" / "LEVEL 5"));

  World.Game->State = StateLevelStart;
  LoadLevel("C:\\far\\away\\LEVEL 5");
  EXPECT_EQ(World.EditorFileName, "LEVEL 5");
  EXPECT_EQ(World.RoomCount, 1);   // the one-room level of Levels/
  EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
            std::filesystem::canonical(dir.path / "Levels"));

  World.Game->State = StateEditor;
  World.InEditor = 1;
  LoadLevel("LEVEL 5");
  EXPECT_EQ(World.RoomCount, 2);   // the editor's two-room copy
  std::filesystem::current_path(cwd);
}

TEST(LevelFile, SaveThatCannotBeMadeIsReported) {
  TempDir dir;
  BuildEditorLevel();
  World.PlayerLevelsDir = dir.path.string() + "/no such folder/";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveLevel("x"));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());

  // More than 255 items do not fit the count byte: no file rather than a damaged one.
  World.PlayerLevelsDir = dir.path.string() + "/";
  for (int i = 0; i < 256; ++i) AddItem(ItemKnife, i % 32, i % 24);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveLevel("big"));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(dir.path / "big"));
}

}  // namespace
