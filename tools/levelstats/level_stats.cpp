/*
 * Measures a level in two ways, by counting what its source text holds and by replaying its route
 * in the real world, then sums the results into a table and a list of pass or fail checks.
 * MeasureLevel reads the source, starts the replay and hands over to WatchReplay, which compares
 * the world before and after each frame. The replay and the global World are shared state, so
 * levels are measured one after another. CountSharedLayouts needs the whole set and must run
 * before FormatTable, or the shared column lacks its counts. Totals gathers the levels per act for
 * both the table and CheckFloors.
 */
#include "level_stats.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "play.h"
#include "world/world.h"

namespace {

// The words must match the source's object words exactly and also the lookups in Row: a kind added
// here is counted, but gets no column until Row and the table header have one.
const char* const kEnemyKinds[] = {"walker", "chaser", "roller", "jumper"};
const char* const kTrapKinds[] = {"wall", "floor", "block", "vladder", "door", "swing"};

// The source's object word as counted: both sliding doors are "door", both swing doors
// "swing"; "" for items and decorations.
std::string CountedKind(const std::string& kind, bool& enemy) {
  enemy = false;
  for (const char* k : kEnemyKinds)
    if (kind == k) {
      enemy = true;
      return kind;
    }
  if (kind == "door-left" || kind == "door-right") return "door";
  if (kind == "swing-left" || kind == "swing-right") return "swing";
  for (const char* k : kTrapKinds)
    if (kind == k) return kind;
  return "";
}

// A room is empty when nothing stands between its side walls above its two floor rows.
bool EmptyRoom(const SourceRoom& room) {
  // Row 0 is left out along with the side columns and rows 22 and 23, and one non-zero cell in
  // between is enough to return false. Objects are not looked at, so a room holding nothing but
  // enemies still counts as empty.
  for (int r = 1; r < 22; ++r)
    for (int c = 1; c < 31; ++c)
      if (room.cells[r][c] != 0) return false;
  return true;
}

// Writes the cells row by row as 768 characters (24 x 32), so two rooms compare equal when their
// tiles print the same. Objects are not part of the key.
std::string LayoutKey(const SourceRoom& room) {
  std::string key;
  key.reserve(24 * 32);
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 32; ++c) key += TileChar(room.cells[r][c]);
  return key;
}

// The number in a stem "levelN"; 0 for any other name.
int LevelNumber(const std::string& stem) {
  // A search limited to position 0 tests the prefix, and a size of 5 means no digits follow it.
  // "level12" gives 12, while "level" and "level12b" give 0, which keeps them out of the acts.
  if (stem.rfind("level", 0) != 0 || stem.size() == 5) return 0;
  int n = 0;
  for (size_t i = 5; i < stem.size(); ++i) {
    if (stem[i] < '0' || stem[i] > '9') return 0;
    n = n * 10 + (stem[i] - '0');
  }
  return n;
}

// Cuts after the last slash and before the last dot: "levels/level12.txt" becomes "level12". A
// name without a dot is returned whole.
std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// Reads the live world, so a count that drops between two frames tells that a trap went away or,
// with idleOnly, that it left its idle state.
int CountTraps(int kind, bool idleOnly = false) {
  int n = 0;
  for (Ref<bbTraps> t : World.TrapsList.Items())
    if (t->Kind == kind && (!idleOnly || t->State == TrapIdle)) ++n;
  return n;
}

// Holds copies of the values, because the trap objects themselves change when the next frame is
// played.
struct BlockPlace {
  int roomx, x, state;
};
// The blocks come in the order of the trap list. WatchReplay pairs two snapshots by index, which
// depends on that order staying the same from one frame to the next.
std::vector<BlockPlace> Blocks() {
  std::vector<BlockPlace> out;
  for (Ref<bbTraps> t : World.TrapsList.Items())
    if (t->Kind == TrapStoneBlock) out.push_back({t->Roomx, t->X, t->State});
  return out;
}

// A range test: it relies on the door actions being numbered without others between them.
bool IsDoorAction(int a) { return a >= ActionPushDoorLeft && a <= ActionSwingDoorRight; }

// Plays the started replay to its end and counts what the route does.
void WatchReplay(LevelStats& s, int maxFrames) {
  // The starting room is entered here, so coming back to it counts as a re-entry. Both are sets:
  // the path A, B, A, B gives two rooms visited and two re-entered, however often they alternate.
  std::set<std::pair<int, int>> visited{{World.RoomX, World.RoomY}}, reentered;
  int floors = CountTraps(TrapCrumblingFloor), ladders = CountTraps(TrapVanishingLadder),
      idleWalls = CountTraps(TrapGrowingWall, true);
  std::vector<BlockPlace> blocks = Blocks();
  int played = 0;
  while (played < maxFrames && !ReplayCompleted() && !ReplayDied()) {
    // Copied before the step, since StepReplayFrame changes the player and the room in place.
    const int x = World.Player->X, y = World.Player->Y, rx = World.RoomX, ry = World.RoomY,
              action = World.Player->Action;
    const int code = StepReplayFrame();
    ++played;
    // A frame is still only if the input is idle, no action runs before or after it, and neither
    // position nor room changes. Waiting for an action to finish is therefore not counted.
    if (code == InputIdle && action == ActionNone && World.Player->Action == ActionNone &&
        World.Player->X == x && World.Player->Y == y && World.RoomX == rx && World.RoomY == ry)
      ++s.stillFrames;
    if (World.RoomX != rx || World.RoomY != ry) {
      const std::pair<int, int> room{World.RoomX, World.RoomY};
      if (!visited.insert(room).second) reentered.insert(room);
    }
    // Counts the change into a door action, so an action lasting twenty frames is one door. Going
    // straight from one door action to another adds nothing.
    if (IsDoorAction(World.Player->Action) && !IsDoorAction(action)) ++s.doorsPassed;
    const int f = CountTraps(TrapCrumblingFloor), l = CountTraps(TrapVanishingLadder),
              w = CountTraps(TrapGrowingWall, true);
    // Adds the drop since the frame before: from 5 floors to 3 adds 2. Should a count rise again,
    // the same amount is taken back, so the sums equal the count at the start minus the count at
    // the end.
    s.floorsGaveWay += floors - f;
    s.laddersVanished += ladders - l;
    s.wallsGrown += idleWalls - w;
    floors = f, ladders = l, idleWalls = w;
    // A block moves when it starts to fall or is pushed a column (into another room too).
    std::vector<BlockPlace> now = Blocks();
    for (size_t i = 0; i < now.size() && i < blocks.size(); ++i) {
      // The step from idle to active is counted once, and later frames of the same fall match
      // neither branch. A push shows as a changed column or room while the block is idle, so
      // landing in the same column adds nothing.
      if (now[i].state == TrapActive && blocks[i].state == TrapIdle) ++s.blocksMoved;
      else if (now[i].state == TrapIdle && (now[i].x != blocks[i].x || now[i].roomx != blocks[i].roomx))
        ++s.blocksMoved;
    }
    blocks = now;
  }
  s.roomsVisited = static_cast<int>(visited.size());
  s.roomsReentered = static_cast<int>(reentered.size());
  // MeasureLevel has set ok before the call, and it is withdrawn here if the replay fails or takes
  // another number of frames than the route did.
  if (!ReplayCompleted()) {
    s.ok = false;
    s.error = s.name + ": the replay " + (ReplayDied() ? "died" : "did not complete the level") +
              " after " + std::to_string(played) + " frames";
  } else if (played != s.frames) {
    s.ok = false;
    s.error = s.name + ": the replay took " + std::to_string(played) + " frames, the route " +
              std::to_string(s.frames);
  }
}

std::string Percent(long part, long whole) {
  char b[16];
  // A whole of zero gives "0.0" instead of a division by zero, and 100.0 makes the division a
  // floating-point one: 5 of 200 gives "2.5".
  std::snprintf(b, sizeof b, "%.1f", whole ? 100.0 * part / whole : 0.0);
  return b;
}

}  // namespace

int LevelStats::EnemyCount() const {
  int n = 0;
  for (const auto& [kind, count] : enemies) n += count;
  return n;
}

// Uses find because the method is const and operator[] would insert the missing kind.
int LevelStats::Traps(const std::string& kind) const {
  auto it = traps.find(kind);
  return it == traps.end() ? 0 : it->second;
}

// On an early return, error tells the reason and what was counted from the source so far stays in
// the result, so rooms and layouts are filled in even when the route cannot be read.
LevelStats MeasureLevel(const std::string& sourcePath, const std::string& routePath) {
  LevelStats s;
  s.name = Stem(sourcePath);
  s.number = LevelNumber(s.name);
  LevelSource source;
  if (!ReadSource(sourcePath, source, s.error)) return s;
  std::set<std::string> distinct;
  for (const SourceRoom& room : source.rooms) {
    // Repeated layouts stay in the list, while the set beside it keeps one of each for
    // distinctLayouts.
    s.layouts.push_back(LayoutKey(room));
    distinct.insert(s.layouts.back());
    if (EmptyRoom(room)) ++s.emptyRooms;
  }
  s.rooms = static_cast<int>(source.rooms.size());
  s.distinctLayouts = static_cast<int>(distinct.size());
  for (const SourceObject& o : source.objects) {
    bool enemy = false;
    const std::string kind = CountedKind(o.kind, enemy);
    // The condition picks the map and the kind its entry, which starts at zero. Items and
    // decorations come back as an empty kind and are skipped.
    if (!kind.empty()) ++(enemy ? s.enemies : s.traps)[kind];
  }

  std::ifstream in(routePath, std::ios::binary);
  if (!in) {
    s.error = routePath + ": cannot be read";
    return s;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!StartRouteReplay(source, routePath, text.str(), s.moves, s.frames, s.error)) return s;
  s.ok = true;
  // The extra 1000 frames let a replay that runs late still complete, so that it is reported with
  // its real length.
  WatchReplay(s, s.frames + 1000);
  return s;
}

// The first pass notes which levels hold each layout, the second counts the rooms whose layout has
// more than one owner. Owners are sets, so a repeat within one level is not sharing: a layout
// twice in one level and once in another gives 2 and 1. Levels that failed or have no number take
// part too.
void CountSharedLayouts(std::vector<LevelStats>& set) {
  std::map<std::string, std::set<size_t>> owners;
  for (size_t i = 0; i < set.size(); ++i)
    for (const std::string& key : set[i].layouts) owners[key].insert(i);
  for (size_t i = 0; i < set.size(); ++i) {
    set[i].sharedLayouts = 0;
    for (const std::string& key : set[i].layouts)
      if (owners[key].size() > 1) ++set[i].sharedLayouts;
  }
}

// Ten levels make an act: 1 to 10 give 1, 11 gives 2 and 70 gives 7. Zero means outside the acts,
// and ActTotals leaves such levels out.
int ActOf(const LevelStats& level) {
  return level.number >= 1 && level.number <= 70 ? (level.number - 1) / 10 + 1 : 0;
}

namespace {

// Sums over a group of levels (an act, the set).
struct Totals {
  int levels = 0, rooms = 0, distinct = 0, shared = 0, empty = 0, enemies = 0, bigLevels = 0,
      reentering = 0, withFloors = 0, floorsFell = 0, withLadders = 0, laddersFell = 0;
  long frames = 0, moves = 0, still = 0;
  std::map<std::string, int> enemyKinds, trapKinds;
  // The order is floors, ladders, walls, doors, blocks. Add, FormatTable and the last columns of
  // Row depend on it.
  int events[5] = {};
  // One copy of each layout in the group. layoutRooms counts the same rooms with repeats, so the
  // difference between the two is the number of repeating rooms.
  std::set<std::string> layouts;
  int layoutRooms = 0;

  void Add(const LevelStats& s) {
    ++levels;
    rooms += s.rooms, distinct += s.distinctLayouts, shared += s.sharedLayouts, empty += s.emptyRooms;
    enemies += s.EnemyCount();
    for (const auto& [k, n] : s.enemies) enemyKinds[k] += n;
    for (const auto& [k, n] : s.traps) trapKinds[k] += n;
    bigLevels += s.rooms >= 12;
    reentering += s.roomsReentered > 0;
    // Both counts are of levels, not floors, and the second grows only under this condition, so it
    // cannot exceed the first.
    if (s.Traps("floor")) ++withFloors, floorsFell += s.floorsGaveWay > 0;
    if (s.Traps("vladder")) ++withLadders, laddersFell += s.laddersVanished > 0;
    frames += s.frames, moves += s.moves, still += s.stillFrames;
    const int ev[5] = {s.floorsGaveWay, s.laddersVanished, s.wallsGrown, s.doorsPassed, s.blocksMoved};
    for (int i = 0; i < 5; ++i) events[i] += ev[i];
    for (const std::string& k : s.layouts) layouts.insert(k);
    layoutRooms += static_cast<int>(s.layouts.size());
  }
  double MeanFrames() const { return levels ? double(frames) / levels : 0; }
  double MeanMoves() const { return levels ? double(moves) / levels : 0; }
  double MeanEnemies() const { return levels ? double(enemies) / levels : 0; }
};

// Adds to `all` without clearing it, so callers pass a fresh one. An act without a successfully
// measured level gets no entry, and the map hands the acts out in rising order.
std::map<int, Totals> ActTotals(const std::vector<LevelStats>& set, Totals& all) {
  std::map<int, Totals> acts;
  for (const LevelStats& s : set)
    if (s.ok && ActOf(s)) {
      acts[ActOf(s)].Add(s);
      all.Add(s);
    }
  return acts;
}

// Serves level rows and sum rows alike, which is why frames and moves are doubles: a sum row
// passes means. The still share is worked out from the separate totals. Column widths here must
// match the header in FormatTable.
void Row(std::string& out, const std::string& name, int rooms, int distinct, int shared, int empty,
         const std::map<std::string, int>& enemies, const std::map<std::string, int>& traps,
         double frames, double moves, long still, long allFrames, const std::string& reentry,
         const int events[5]) {
  auto get = [](const std::map<std::string, int>& m, const char* k) {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
  };
  char b[320];
  std::snprintf(b, sizeof b, "%-9s %5d %4d %4d %3d | %3d %3d %3d %3d | %3d %3d %3d %3d %3d %3d | %7.0f %6.0f %5s %5s | %4d %4d %4d %4d %4d\n",
                name.c_str(), rooms, distinct, shared, empty, get(enemies, "walker"),
                get(enemies, "chaser"), get(enemies, "roller"), get(enemies, "jumper"),
                get(traps, "wall"), get(traps, "floor"), get(traps, "block"), get(traps, "vladder"),
                get(traps, "door"), get(traps, "swing"), frames, moves,
                Percent(still, allFrames).c_str(), reentry.c_str(), events[0], events[1], events[2],
                events[3], events[4]);
  out += b;
}

}  // namespace

std::vector<FloorCheck> CheckFloors(const std::vector<LevelStats>& set) {
  Totals all;
  std::map<int, Totals> acts = ActTotals(set, all);
  std::vector<FloorCheck> out;
  auto add = [&](const std::string& what, const std::string& value, bool holds) {
    out.push_back({what, value, holds});
  };
  add("rooms in the numbered levels >= 450", std::to_string(all.rooms), all.rooms >= 450);
  add("levels of 12 or more rooms >= 12", std::to_string(all.bigLevels), all.bigLevels >= 12);
  // Looks through the whole set rather than the totals, so level 70 is checked even if its route
  // failed, and no line is added when the set has no such level.
  for (const LevelStats& s : set)
    if (s.number == 70)
      add("the finale's rooms >= 20", std::to_string(s.rooms), s.rooms >= 20);
  add("levels whose route re-enters a room >= 25", std::to_string(all.reentering),
      all.reentering >= 25);
  add("enemies >= 220", std::to_string(all.enemies), all.enemies >= 220);
  // Three rooms with layouts A, A and B give 3 - 2 = 1 repeat, whether the two A rooms lie in one
  // level or in two.
  const int repeated = all.layoutRooms - static_cast<int>(all.layouts.size());
  add("rooms repeating a layout of the numbered levels = 0", std::to_string(repeated), repeated == 0);
  add("empty rooms = 0", std::to_string(all.empty), all.empty == 0);
  // Doubling avoids rounding in the half: 3 of 6 does not hold, 4 of 6 does. With no level holding
  // such floors, 0 > 0 does not hold either.
  add("levels whose crumbling floors give way > half of those holding them",
      std::to_string(all.floorsFell) + "/" + std::to_string(all.withFloors),
      2 * all.floorsFell > all.withFloors);
  add("levels whose vanishing ladders vanish > half of those holding them",
      std::to_string(all.laddersFell) + "/" + std::to_string(all.withLadders),
      2 * all.laddersFell > all.withLadders);
  // Compared in whole numbers, not by the rounded text: 796 of 10000 frames prints as 8.0% and
  // still holds.
  add("standing still < 8% of the routes' frames", Percent(all.still, all.frames) + "%",
      all.still * 100 < all.frames * 8);
  // Points at the previous act present in the map, so if act 3 is missing, act 4 is compared with
  // act 2. The pointer stays valid because the map is not changed during the loop.
  const Totals* before = nullptr;
  int beforeAct = 0;
  for (const auto& [act, t] : acts) {
    if (before) {
      char v[120];
      std::snprintf(v, sizeof v, "%.0f > %.0f frames, %.1f > %.1f moves, %.1f > %.1f enemies",
                    t.MeanFrames(), before->MeanFrames(), t.MeanMoves(), before->MeanMoves(),
                    t.MeanEnemies(), before->MeanEnemies());
      add("act " + std::to_string(act) + " longer and busier than act " + std::to_string(beforeAct), v,
          t.MeanFrames() > before->MeanFrames() && t.MeanMoves() > before->MeanMoves() &&
              t.MeanEnemies() > before->MeanEnemies());
    }
    before = &t;
    beforeAct = act;
  }
  return out;
}

std::string FormatTable(const std::vector<LevelStats>& set) {
  std::string out =
      "level     rooms layo shar emp | wlk chs rol jmp | wal flo blk vla dor swi |  frames  moves still  re-e |"
      " fell vani grow door blok\n";
  for (const LevelStats& s : set) {
    // A failed level gets its error in place of a row, and ActTotals leaves it out of the sums as
    // well.
    if (!s.ok) {
      out += s.name + ": " + s.error + "\n";
      continue;
    }
    const int events[5] = {s.floorsGaveWay, s.laddersVanished, s.wallsGrown, s.doorsPassed, s.blocksMoved};
    Row(out, s.name, s.rooms, s.distinctLayouts, s.sharedLayouts, s.emptyRooms, s.enemies, s.traps,
        s.frames, s.moves, s.stillFrames, s.frames,
        std::to_string(s.roomsReentered) + "/" + std::to_string(s.roomsVisited), events);
  }
  Totals all;
  std::map<int, Totals> acts = ActTotals(set, all);
  // Without a successfully measured level in an act, both the sums and the checks are left out.
  if (!acts.empty()) {
    out += "\nsums per act and for the numbered levels (frames and moves: means per level; re-e: levels re-entering a room)\n";
    auto line = [&](const std::string& name, const Totals& t) {
      // Frames go in twice: as a mean for the column and as a total, because t.still is a total as
      // well and the percentage needs both on the same scale.
      Row(out, name, t.rooms, t.distinct, t.shared, t.empty, t.enemyKinds, t.trapKinds,
          t.MeanFrames(), t.MeanMoves(), t.still, t.frames, std::to_string(t.reentering), t.events);
      char b[200];
      std::snprintf(b, sizeof b, "          %d levels, %d enemies, %d of 12+ rooms; floors gave way in %d/%d, ladders vanished in %d/%d\n",
                    t.levels, t.enemies, t.bigLevels, t.floorsFell, t.withFloors, t.laddersFell,
                    t.withLadders);
      out += b;
    };
    for (const auto& [act, t] : acts) line("act " + std::to_string(act), t);
    line("set", all);
    out += "\nfloors of the set\n";
    for (const FloorCheck& f : CheckFloors(set))
      out += std::string(f.holds ? "  ok     " : "  BELOW  ") + f.what + ": " + f.value + "\n";
  }
  return out;
}
