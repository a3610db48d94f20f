// The level file: writer and reader.
//
// A level file is a plain byte stream: signature, rooms, tiles, enemies, traps, items,
// player start, exit door, tile set, backdrop, decorations. The reader parses and checks
// the whole file before it touches the level in memory, so a damaged file is refused and
// the level that was loaded stays as it was. Bytes after the last decoration are ignored
// (other tools may leave some); a file larger than the largest level is not read at all.
#include <cstdio>
#include <string>
#include <vector>

#include "world/placement.h"
#include "world/world.h"

namespace {

std::string gLoadError;

constexpr int kRoomCells = kRoomColumns * kRoomRows;   // 768

void Put(std::vector<uint8_t>& out, int32_t value) { out.push_back(static_cast<uint8_t>(value & 0xFF)); }

// The largest level file: 255 rooms listed (a room may be listed twice), all 36 rooms'
// tiles, full lists of every kind.
constexpr size_t kMaxLevelFileBytes = 4 + 1 + 2 * 255 + 36 * kRoomCells + (1 + 6 * 255) +
                                      (1 + 7 * 255) + (1 + 6 * 255) + 4 + 5 + 2 + (1 + 5 * 255);

struct Cursor {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool Has(size_t n) const { return bytes.size() - at >= n; }
  int32_t Next() { return bytes[at++]; }
};

struct ParsedLevel {
  int32_t roomCount = 0;
  int32_t rooms[6][6] = {};
  std::vector<uint8_t> tiles;   // 768 bytes per room in room order (row outer, column inner)
  struct Rec { int32_t f[7]; };
  std::vector<Rec> enemies, traps, items, statuses;
  int32_t player[4] = {};
  int32_t door[5] = {};
  int32_t tileSet = 0, backdrop = 0;
};

// Checks and parses; on refusal stores a one-line reason in gLoadError.
bool ParseLevel(const std::vector<uint8_t>& bytes, ParsedLevel& lv) {
  Cursor c{bytes};
  auto fail = [](const std::string& why) {
    gLoadError = why;
    return false;
  };
  auto inRoom = [](int32_t col, int32_t row) { return col < kRoomColumns && row < kRoomRows; };
  if (!c.Has(5)) return fail("file too short for a level header");
  c.at = 4;
  lv.roomCount = c.Next();
  if (!c.Has(2 * static_cast<size_t>(lv.roomCount))) return fail("file ends inside the room list");
  for (int i = 0; i < lv.roomCount; ++i) {
    int32_t rx = c.Next(), ry = c.Next();
    if (rx > 5 || ry > 5) return fail("room coordinate above 5");
    lv.rooms[rx][ry] = 1;
  }
  int32_t distinct = 0;
  for (auto& col : lv.rooms)
    for (int32_t v : col) distinct += v;
  size_t tileBytes = static_cast<size_t>(distinct) * kRoomCells;
  if (!c.Has(tileBytes)) return fail("file ends inside the room tiles");
  lv.tiles.assign(bytes.begin() + c.at, bytes.begin() + c.at + tileBytes);
  c.at += tileBytes;

  // A record list: count byte, then n records of `fields` bytes; check their positions.
  auto readList = [&](std::vector<ParsedLevel::Rec>& list, int fields, int colAt, int rowAt,
                      int roomAt, const char* what) {
    if (!c.Has(1)) return fail(std::string("file ends before the ") + what + " count");
    int32_t n = c.Next();
    if (!c.Has(static_cast<size_t>(n) * fields)) return fail(std::string("file ends inside the ") + what);
    for (int i = 0; i < n; ++i) {
      ParsedLevel::Rec r{};
      for (int k = 0; k < fields; ++k) r.f[k] = c.Next();
      if (!inRoom(r.f[colAt], r.f[rowAt])) return fail(std::string("a cell outside its room in the ") + what);
      if (r.f[roomAt] > 5 || r.f[roomAt + 1] > 5) return fail(std::string("room coordinate above 5 in the ") + what);
      list.push_back(r);
    }
    return true;
  };
  if (!readList(lv.enemies, 6, 0, 1, 4, "enemies")) return false;
  if (!readList(lv.traps, 7, 0, 1, 5, "traps")) return false;
  if (!readList(lv.items, 6, 0, 1, 4, "items")) return false;
  if (!c.Has(4 + 5 + 2)) return fail("file ends inside the player start or exit door");
  for (int32_t& v : lv.player) v = c.Next();
  for (int32_t& v : lv.door) v = c.Next();
  if (!inRoom(lv.player[0], lv.player[1]) || lv.player[2] > 5 || lv.player[3] > 5)
    return fail("player start outside the level");
  if (!inRoom(lv.door[0], lv.door[1]) || lv.door[3] > 5 || lv.door[4] > 5)
    return fail("exit door outside the level");
  lv.tileSet = c.Next();
  lv.backdrop = c.Next();
  return readList(lv.statuses, 5, 0, 1, 3, "decorations");
}

// Replaces the level in memory by a parsed one.
void ApplyLevel(const ParsedLevel& lv) {
  for (int rx = 0; rx < 6; ++rx)
    for (int ry = 0; ry < 6; ++ry) World.RoomExists[rx][ry] = 0;
  World.EnemiesList.RemoveAll();
  World.ItemsList.RemoveAll();
  World.TrapsList.RemoveAll();
  World.StatusesList.RemoveAll();
  World.WeaponsList.RemoveAll();

  World.RoomCount = lv.roomCount;
  for (int rx = 0; rx < 6; ++rx)
    for (int ry = 0; ry < 6; ++ry)
      if (lv.rooms[rx][ry]) World.RoomExists[rx][ry] = 1;
  size_t t = 0;
  for (int ry = 0; ry < 6; ++ry) {
    for (int rx = 0; rx < 6; ++rx) {
      bool present = World.RoomExists[rx][ry] != 0;
      for (int r = 0; r < kRoomRows; ++r)
        for (int col = 0; col < kRoomColumns; ++col)
          World.WorldMap[rx * kRoomColumns + col][ry * kRoomRows + r] = present ? lv.tiles[t++] : 0;
    }
  }

  const bool play = World.InEditor == 0;
  World.EnemyCount = static_cast<int32_t>(lv.enemies.size());
  for (const auto& r : lv.enemies) {
    World.EnemyIter = New<bbEnemies>();
    bbEnemies& e = *World.EnemyIter;
    e.x = r.f[0];
    e.y = r.f[1];
    e.Kind = r.f[2];
    e.frame = r.f[3];
    e.OriginRoomX = r.f[4];
    e.OriginRoomY = r.f[5];
    e.RoomX = e.OriginRoomX;
    e.RoomY = e.OriginRoomY;
    SetCoffin(e);
    if (play) PutEnemyInPlay(e);
  }
  World.TrapCount = static_cast<int32_t>(lv.traps.size());
  for (const auto& r : lv.traps) {
    World.TrapIter = New<bbTraps>();
    bbTraps& tr = *World.TrapIter;
    tr.X = r.f[0];
    tr.Y = r.f[1];
    tr.Kind = r.f[2];
    tr.Frame = r.f[3];
    tr.Height = r.f[4];
    tr.Roomx = r.f[5];
    tr.Roomy = r.f[6];
    if (play && tr.Kind == TrapGrowingWall) tr.Y = tr.Y + tr.Height;
  }
  World.ItemCount = static_cast<int32_t>(lv.items.size());
  for (const auto& r : lv.items) {
    World.ItemIter = New<bbItems>();
    bbItems& it = *World.ItemIter;
    it.X = r.f[0];
    it.Y = r.f[1];
    it.kind = r.f[2];
    it.frame = r.f[3];
    it.RoomX = r.f[4];
    it.RoomY = r.f[5];
  }
  bbPlayers& p = *World.Player;
  p.X = lv.player[0];
  p.Y = lv.player[1];
  p.RoomX = lv.player[2];
  p.RoomY = lv.player[3];
  World.RoomX = p.RoomX;
  World.RoomY = p.RoomY;
  if (play) {
    World.StartX = 24 * p.X;
    World.StartY = 24 * p.Y;
    p.X = World.StartX;
    p.Y = World.StartY;
  }
  p.Exist = 1;
  p.Frame = 6;

  bbExitDoors& d = *World.ExitDoor;
  d.x = lv.door[0];
  d.y = lv.door[1];
  d.Frame = lv.door[2];
  d.roomx = lv.door[3];
  d.roomy = lv.door[4];
  d.State = DoorClosed;
  World.GoldCount = d.Frame;

  World.TileSet = lv.tileSet;
  World.BackdropFrame = lv.backdrop;
  World.StatusCount = static_cast<int32_t>(lv.statuses.size());
  for (const auto& r : lv.statuses) {
    World.StatusIter = New<bbstatuses>();
    bbstatuses& s = *World.StatusIter;
    s.x = r.f[0];
    s.y = r.f[1];
    s.frame = r.f[2];
    s.roomx = r.f[3];
    s.roomy = r.f[4];
  }
}

// The common reader: LevelFileName is set by the caller.
bool LoadLevelAt(const std::string& path) {
  gLoadError.clear();
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, why, kMaxLevelFileBytes)) {
    // Missing, a folder or a device in its place, or larger than any level: no file.
    World.EditorFileName = "";
    gLoadError = "cannot be read: " + why;
    std::fprintf(stderr, "level %s %s\n", path.c_str(), gLoadError.c_str());
    return false;
  }
  World.EditorFileName = World.LevelFileName;
  if (!LoadLevelBytes(bytes)) {
    std::fprintf(stderr, "level %s refused: %s\n", path.c_str(), gLoadError.c_str());
    return false;
  }
  return true;
}

bool WriteLevel(const std::string& path) {
  const auto count = [](auto& list) { return list.Count(); };
  if (count(World.EnemiesList) > 255 || count(World.TrapsList) > 255 ||
      count(World.ItemsList) > 255 || count(World.StatusesList) > 255) {
    std::fprintf(stderr, "level %s not saved: more than 255 records of a kind\n", path.c_str());
    return false;
  }
  if (!WriteFileAtomic(path, EncodeLevel())) {
    std::fprintf(stderr, "level %s not saved: cannot write the file\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

const std::string& LevelLoadError() { return gLoadError; }

bool LoadLevelBytes(const std::vector<uint8_t>& bytes) {
  gLoadError.clear();
  if (bytes.size() < 4 || bytes[0] + bytes[1] + bytes[2] + bytes[3] != 21) {
    gLoadError = "not a level file (bad signature)";
    return false;
  }
  ParsedLevel lv;
  if (!ParseLevel(bytes, lv)) return false;
  ApplyLevel(lv);
  return true;
}

std::vector<uint8_t> EncodeLevel() {
  std::vector<uint8_t> out;
  for (int v : {4, 7, 9, 1}) Put(out, v);
  int32_t rooms = 0;
  for (int ry = 0; ry < 6; ++ry)
    for (int rx = 0; rx < 6; ++rx)
      if (World.RoomExists[rx][ry] != 0) ++rooms;
  // The counts written are those of the room map and the lists, so the file always reads
  // back (the editor keeps the counters equal to them).
  Put(out, rooms);
  for (int ry = 0; ry < 6; ++ry)
    for (int rx = 0; rx < 6; ++rx)
      if (World.RoomExists[rx][ry] != 0) {
        Put(out, rx);
        Put(out, ry);
      }
  for (int ry = 0; ry < 6; ++ry)
    for (int rx = 0; rx < 6; ++rx)
      if (World.RoomExists[rx][ry] != 0)
        for (int r = 0; r < kRoomRows; ++r)
          for (int c = 0; c < kRoomColumns; ++c)
            Put(out, World.WorldMap[rx * kRoomColumns + c][ry * kRoomRows + r]);

  Put(out, World.EnemiesList.Count());
  for (auto e : World.EnemiesList.Items())
    for (int32_t v : {e->x, e->y, e->Kind, e->frame, e->OriginRoomX, e->OriginRoomY}) Put(out, v);
  Put(out, World.TrapsList.Count());
  for (auto t : World.TrapsList.Items())
    for (int32_t v : {t->X, t->Y, t->Kind, t->Frame, t->Height, t->Roomx, t->Roomy}) Put(out, v);
  Put(out, World.ItemsList.Count());
  for (auto i : World.ItemsList.Items())
    for (int32_t v : {i->X, i->Y, i->kind, i->frame, i->RoomX, i->RoomY}) Put(out, v);
  const bbPlayers& p = *World.Player;
  for (int32_t v : {p.X, p.Y, p.RoomX, p.RoomY}) Put(out, v);
  const bbExitDoors& d = *World.ExitDoor;
  for (int32_t v : {d.x, d.y, d.Frame, d.roomx, d.roomy}) Put(out, v);
  Put(out, World.TileSet);
  Put(out, World.BackdropFrame);
  Put(out, World.StatusesList.Count());
  for (auto s : World.StatusesList.Items())
    for (int32_t v : {s->x, s->y, s->frame, s->roomx, s->roomy}) Put(out, v);
  return out;
}

namespace {

// The level takes the file's name only once the file holds it.
bool SaveLevelAs(const std::string& path, const std::string& name) {
  if (!WriteLevel(path)) return false;
  World.LevelFileName = name;
  World.EditorFileName = name;
  return true;
}

}  // namespace

bool SaveLevel(const std::string& name) {
  const std::string file = FileNamePart(name);
  return SaveLevelAs(World.PlayerLevelsDir + file, file);
}

bool SaveLevelTo(const std::string& path) { return SaveLevelAs(path, FileNamePart(path)); }

void LoadLevel(const std::string& name) {
  World.LevelFileName = FileNamePart(name);
  std::string dir = World.Game && World.Game->State == StateEditor ? World.PlayerLevelsDir
                                                                    : World.GameDirSlash + "Levels/";
  // A level folder that cannot be entered holds no file: the level is missing.
  if (!ChangeCurrentDir(dir)) {
    World.EditorFileName = "";
    gLoadError = "cannot enter " + dir;
    return;
  }
  LoadLevelAt(World.LevelFileName);
}

bool LoadLevelFile(const std::string& path) {
  World.LevelFileName = FileNamePart(path);
  return LoadLevelAt(path);
}
