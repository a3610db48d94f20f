// A soak of the world: the shipped levels and random levels within the editor's limits,
// 200,000 play frames in all under random input (arrows held and released, Space,
// walks into the next room, deaths and the restarts they bring, game overs in game mode
// 2), with these invariants checked after every frame:
//
//  1. No rule writes outside the grid (197 by 147 cells), and no read touches memory
//     outside it: the probes around the character reach past the level's left and top
//     edges (a pick facing left at column 0), and such a read is answered as an empty
//     cell. The sanitizer build checks every direct index of the grid as well.
//  2. The room shown, which is the character's room in play, is a room of the level.
//  3. The character is inside the room shown or in transit past one of its edges, and
//     its place in the level (the room shown's offset plus its position) stays on the
//     grid, give or take two body widths. In transit it may go far: the rules add the
//     arrows up into one input code (left and right together make down, left and down
//     make up), so climbing with such a pair carries the character past the bottom or
//     top of the room shown without the arrow that changes rooms, on through the ladder
//     cells of the rooms beyond.
//  4. Every enemy is in a room 0..5 of the level (its own room fields) and inside that
//     room or in transit across an edge by at most a body width; a jumper may also hop
//     above the top of a room with no room above, where the rules keep it in its room:
//     hopping on the top wall's roof it rises up to about four rows of cells above the
//     room (five are allowed). Every thrown weapon lies within a room's width of its room.
//  5. Items, decorations and traps stay in rooms 0..5 of the level, in cells of their
//     room; a trap's row may be one above it (a crumbling floor's record sits a row above
//     its cells) or one below (a stone block falling out of the bottom of its room stands
//     at row 24 for a frame before it moves to the room below).
//  6. The exit door's count of gold never falls below 0, and its state is closed, open
//     or exiting.
//  7. The enemy count equals its list in every frame (no rule adds an enemy, and only the
//     walk-out through the exit door removes them, all at once, which empties the list);
//     the item and trap counts equal their lists at every level start, and in play the
//     lists only fall below them: items plus weapons in flight never exceed the item
//     count (a thrown weapon comes to rest as an item again), traps never exceed theirs.
//  8. Lives and score never fall below 0.
//  9. No state that no rule leads to: the character's action, held item and direction,
//     each enemy's kind and state, each trap's kind and state, each weapon's kind and
//     state, and the game state are values the rules define.
//
// No drawing. A failure prints the seed, the level and the frame; SUNKEEP_SOAK_SEED
// replays another seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level_source.h"
#include "route.h"
#include "world/world.h"

namespace {

constexpr int kTotalFrames = 200000;
constexpr int kShippedShare = 120000;   // the rest goes to random levels

// --- The world as the soak drives it -------------------------------------------------
// Everything the soak knows of starting a level and running a play frame is here.

struct Input {
  bool left = false, right = false, up = false, down = false, space = false;
};

// A completed level saves its recording (the tutorials' rule): into a scratch folder.
struct Scratch {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("sunkeep-soak-" + std::to_string(::getpid()));
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The level start as the game runs it after the caption: the per-level reset, then the
// level file. A new game also gives the character its lives and score.
bool StartLevel(const std::vector<uint8_t>& level, bool newGame, int gameMode) {
  static const Scratch scratch;
  std::error_code ec;
  std::filesystem::create_directories(scratch.dir / "PlayerLevels", ec);
  HeadlessStart start;
  start.levelBytes = &level;
  start.gameMode = gameMode;
  start.stage = 0;   // a level of one's own: nothing is recorded in "Played.Bin"
  start.gameDir = scratch.dir.string();
  const LevelStartResult started = newGame ? StartNewGameHeadless(start) : StartLevelHeadless(start);
  return started == LevelStartResult::Started;
}

// One play frame's world part with the keys held as `in` says; Space counts as a press in
// the frame it goes down, as the key's press count does.
void Step(const Input& in) {
  static bool spaceWasDown = false;
  PlayInput record;
  record.Code = ArrowsCode(in.left, in.right, in.down, in.up);
  record.ActionPresses = in.space && !spaceWasDown ? 1 : 0;
  spaceWasDown = in.space;
  record.HeldLeft = in.left;
  record.HeldRight = in.right;
  record.HeldUp = in.up;
  record.HeldDown = in.down;
  StepPlayFrame(record);
}

// --- Invariants ---------------------------------------------------------------------

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool LevelRoom(int32_t rx, int32_t ry) {
  return InRange(rx, 0, 5) && InRange(ry, 0, 5) && World.RoomExists[rx][ry] != 0;
}

struct Counts {
  int32_t items = 0, traps = 0;
};

// The first invariant broken, or "".
std::string Broken(const Counts& start) {
  std::ostringstream why;
  if (OffGridWrites) {
    why << "the rules wrote outside the grid (" << OffGridWrites << " writes)";
    return why.str();
  }
  const bbPlayers& p = *World.Player;
  if (!LevelRoom(World.RoomX, World.RoomY)) {
    why << "room shown " << World.RoomX << "," << World.RoomY << " is no room of the level";
    return why.str();
  }
  if (!InRange(768 * World.RoomX + p.X, -96, kMapColumns * kCell + 96) ||
      !InRange(576 * World.RoomY + p.Y, -96, kMapRows * kCell + 96)) {
    why << "the character at " << p.X << "," << p.Y << " of room " << World.RoomX << ","
        << World.RoomY << " is off the grid";
    return why.str();
  }
  static const int32_t kActions[] = {ActionNone, ActionDigSide, ActionDigDown, ActionJump,
                                     ActionFall, ActionClimb, ActionDie, ActionPushDoorLeft,
                                     ActionPushDoorRight, ActionSwingDoorLeft,
                                     ActionSwingDoorRight, ActionExit};
  if (std::find(std::begin(kActions), std::end(kActions), p.Action) == std::end(kActions) ||
      !InRange(p.State, HeldNothing, UsingScoop) || !InRange(p.Direction, DirLeft, DirLadder)) {
    why << "the character's action " << p.Action << ", held item " << p.State
        << " or direction " << p.Direction << " is no state of the rules";
    return why.str();
  }
  if (p.Lives < 0 || p.Score < 0) {
    why << "lives " << p.Lives << " or score " << p.Score << " below 0";
    return why.str();
  }
  const bbExitDoors& d = *World.ExitDoor;
  if (d.Frame < 0 || !InRange(d.State, DoorClosed, DoorExiting)) {
    why << "exit door count " << d.Frame << " or state " << d.State;
    return why.str();
  }
  const int32_t gameState = World.Game->State;
  if (gameState != StatePlay && gameState != StateLevelStart && gameState != StateGameOver) {
    why << "game state " << gameState;
    return why.str();
  }

  const bool exiting = World.ExitDoor->State == DoorExiting;
  if (World.EnemyCount != World.EnemiesList.Count() && !(exiting && World.EnemiesList.Count() == 0)) {
    why << "enemy count " << World.EnemyCount << " but " << World.EnemiesList.Count() << " listed";
    return why.str();
  }
  static const int32_t kEnemyStates[] = {EnemyInCoffin, EnemyFalling, EnemyClimbing, EnemyDying,
                                         EnemyBouncing, EnemyWaiting, EnemyMoving, EnemyStuck};
  for (Ref<bbEnemies> e : World.EnemiesList.Items()) {
    const int32_t lx = e->x - 768 * e->RoomX, ly = e->y - 576 * e->RoomY;
    const int32_t top = e->Kind == EnemyJumper ? -5 * kCell : -48;
    if (!LevelRoom(e->RoomX, e->RoomY) || !InRange(lx, -48, 768 + 48) ||
        !InRange(ly, top, 576 + 48)) {
      why << "enemy " << e.id << " at " << e->x << "," << e->y << " of room " << e->RoomX << ","
          << e->RoomY << " is outside its room";
      return why.str();
    }
    if (!InRange(e->Kind, EnemyWalker, EnemyJumper) ||
        std::find(std::begin(kEnemyStates), std::end(kEnemyStates), e->State) ==
            std::end(kEnemyStates)) {
      why << "enemy " << e.id << " of kind " << e->Kind << " in state " << e->State;
      return why.str();
    }
  }
  const int32_t weapons = World.WeaponsList.Count();
  for (Ref<bbWeapons> w : World.WeaponsList.Items()) {
    const int32_t lx = w->x - 768 * w->roomx, ly = w->y - 576 * w->roomy;
    if (!InRange(w->roomx, 0, 5) || !InRange(w->roomy, 0, 5) || !InRange(lx, -768, 2 * 768) ||
        !InRange(ly, -576, 2 * 576) || !InRange(w->kind, WeaponKnife, WeaponBoomerang) ||
        (w->State != WeaponDone && w->State != WeaponFlying && w->State != WeaponFalling &&
         w->State != WeaponStuck)) {
      why << "weapon " << w.id << " of kind " << w->kind << " in state " << w->State << " at "
          << w->x << "," << w->y << " of room " << w->roomx << "," << w->roomy;
      return why.str();
    }
  }
  if (World.ItemsList.Count() + weapons > start.items) {
    why << World.ItemsList.Count() << " items and " << weapons << " weapons, but the level had "
        << start.items << " items";
    return why.str();
  }
  for (Ref<bbItems> it : World.ItemsList.Items()) {
    if (!LevelRoom(it->RoomX, it->RoomY) || !InRange(it->X, 0, 31) || !InRange(it->Y, 0, 23) ||
        !InRange(it->kind, ItemKnife, ItemGold)) {
      why << "item " << it.id << " of kind " << it->kind << " at cell " << it->X << "," << it->Y
          << " of room " << it->RoomX << "," << it->RoomY;
      return why.str();
    }
  }
  if (World.TrapsList.Count() > start.traps) {
    why << World.TrapsList.Count() << " traps, but the level had " << start.traps;
    return why.str();
  }
  for (Ref<bbTraps> t : World.TrapsList.Items()) {
    if (!LevelRoom(t->Roomx, t->Roomy) || !InRange(t->X, 0, 31) || !InRange(t->Y, -1, 24) ||
        !InRange(t->Kind, TrapGrowingWall, TrapSwingDoorRight) ||
        !InRange(t->State, TrapIdle, TrapMoving)) {
      why << "trap " << t.id << " of kind " << t->Kind << " in state " << t->State << " at cell "
          << t->X << "," << t->Y << " of room " << t->Roomx << "," << t->Roomy;
      return why.str();
    }
  }
  for (Ref<bbstatuses> s : World.StatusesList.Items()) {
    if (!LevelRoom(s->roomx, s->roomy) || !InRange(s->x, 0, 31) || !InRange(s->y, 0, 23)) {
      why << "decoration " << s.id << " at cell " << s->x << "," << s->y;
      return why.str();
    }
  }
  return "";
}

// --- Random levels within the editor's limits -----------------------------------------

// A level source of 1 to 8 joined rooms: walls where no room adjoins (in most levels),
// floors of solid and brick with ladders between them, and objects, traps among them,
// on free cells.
std::string RandomLevelSource(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  bool room[6][6] = {};
  int rx = pick(0, 5), ry = pick(0, 5);
  room[rx][ry] = true;
  const int rooms = pick(1, 8);
  for (int n = 1, tries = 0; n < rooms && tries < 100; ++tries) {
    const int dir = pick(0, 3);
    const int nx = rx + (dir == 0) - (dir == 1), ny = ry + (dir == 2) - (dir == 3);
    if (nx < 0 || nx > 5 || ny < 0 || ny > 5) continue;
    rx = nx;
    ry = ny;
    if (!room[rx][ry]) {
      room[rx][ry] = true;
      ++n;
    }
  }
  struct Room {
    int x, y;
    std::string cells[24];
  };
  std::vector<Room> list;
  // The editor leaves the border walls to the designer: now and then a level has none.
  const bool walled = pick(0, 4) != 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      if (!room[x][y]) continue;
      Room r{x, y, {}};
      for (auto& row : r.cells) row.assign(32, '.');
      auto there = [&](int ax, int ay) {
        return !walled || (ax >= 0 && ax <= 5 && ay >= 0 && ay <= 5 && room[ax][ay]);
      };
      // Floors every few rows, with gaps, bricks and ladders up from each one.
      for (int f = 23; f >= 5; f -= pick(4, 7)) {
        for (int c = 0; c < 32; ++c) r.cells[f][c] = pick(0, 5) == 0 ? '=' : '#';
        for (int gap = pick(0, 2); gap > 0; --gap) {
          const int at = pick(1, 28);
          for (int c = at; c < at + 3; ++c) r.cells[f][c] = '.';
        }
        for (int ladders = pick(0, 2); ladders > 0; --ladders) {
          const int c = pick(1, 29);
          for (int k = f - 1; k >= std::max(1, f - 6); --k) {
            r.cells[k][c] = 'H';
            r.cells[k][c + 1] = '|';
          }
        }
      }
      if (!there(x, y - 1)) r.cells[0].assign(32, '#');
      if (!there(x, y + 1)) r.cells[23].assign(32, '#');
      for (int k = 0; k < 24; ++k) {
        if (!there(x - 1, y)) r.cells[k][0] = '#';
        if (!there(x + 1, y)) r.cells[k][31] = '#';
        // A ladder cut by a wall loses its half: keep every pair whole.
        for (int c = 0; c < 32; ++c) {
          const bool left = r.cells[k][c] == 'H';
          if (left && (c == 31 || r.cells[k][c + 1] != '|')) r.cells[k][c] = '.';
          if (r.cells[k][c] == '|' && (c == 0 || r.cells[k][c - 1] != 'H')) r.cells[k][c] = '.';
        }
      }
      list.push_back(r);
    }

  std::ostringstream objects;
  auto free2 = [&](Room& r, int c, int row) {
    return c + 1 < 32 && row + 1 < 24 && r.cells[row][c] == '.' && r.cells[row][c + 1] == '.' &&
           r.cells[row + 1][c] == '.' && r.cells[row + 1][c + 1] == '.';
  };
  // A free spot for an object of the given bounds (c0..c1, r0..r1), or false.
  auto spot = [&](Room*& r, int& c, int& row, int c0, int c1, int r0, int r1) {
    for (int tries = 0; tries < 200; ++tries) {
      r = &list[pick(0, static_cast<int>(list.size()) - 1)];
      c = pick(c0, c1);
      row = pick(r0, r1);
      if (free2(*r, c, row)) return true;
    }
    return false;
  };
  Room* r = nullptr;
  int c = 0, row = 0;
  // The exit door first: its 4 by 4 cells are cleared (and kept from the traps by a
  // mark until the end), then any ladder pair it cut loses its other half.
  r = &list[pick(0, static_cast<int>(list.size()) - 1)];
  Room* exitRoom = r;
  const int ec = pick(1, 27), er = pick(1, 19);
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 4; ++m) r->cells[er + k][ec + m] = 'X';
  for (Room& room : list)
    for (auto& cells : room.cells)
      for (int k = 0; k < 32; ++k) {
        if (cells[k] == 'H' && (k == 31 || cells[k + 1] != '|')) cells[k] = '.';
        if (cells[k] == '|' && (k == 0 || cells[k - 1] != 'H')) cells[k] = '.';
      }
  std::ostringstream head;
  head << "tileset " << pick(0, 5) << "\nbackdrop " << pick(0, 11) << "\n";
  head << "exit " << r->x << " " << r->y << " " << ec << " " << er << "\n";
  if (!spot(r, c, row, 1, 30, 2, 21)) {
    r = &list[0];
    c = 2;
    row = 2;
  }
  head << "start " << r->x << " " << r->y << " " << c << " " << row << "\n";
  static const char* kItems[] = {"knife", "boomerang", "drill", "hammer", "pick", "scoop"};
  static const char* kEnemies[] = {"walker", "chaser", "roller", "jumper"};
  const int gold = pick(1, 16);
  for (int k = 0; k < gold; ++k)
    if (spot(r, c, row, 0, 30, 0, 21)) objects << "gold " << r->x << " " << r->y << " " << c << " " << row << "\n";
  for (int k = pick(0, 8); k > 0; --k)
    if (spot(r, c, row, 0, 30, 0, 21))
      objects << kItems[pick(0, 5)] << " " << r->x << " " << r->y << " " << c << " " << row << "\n";
  for (int k = pick(0, 6); k > 0; --k)
    if (spot(r, c, row, 1, 30, 2, 21))
      objects << kEnemies[pick(0, 3)] << " " << r->x << " " << r->y << " " << c << " " << row << "\n";
  for (int k = pick(0, 4); k > 0; --k)
    if (spot(r, c, row, 0, 30, 0, 21))
      objects << "deco" << pick(1, 2) << " " << r->x << " " << r->y << " " << c << " " << row << "\n";
  // Traps, each laid into free cells of the grid as its kind needs; the growing walls,
  // which change no cell, last, so that their two free cells stay free.
  auto freeCells = [&](Room& room, int col, int top, int w, int h) {
    if (col + w > 32 || top + h > 23) return false;
    for (int k = 0; k < h; ++k)
      for (int m = 0; m < w; ++m)
        if (room.cells[top + k][col + m] != '.') return false;
    return true;
  };
  std::ostringstream walls;
  for (int k = pick(0, 8); k > 0; --k) {
    if (!spot(r, c, row, 1, 27, 1, 19)) continue;
    const std::string where = std::to_string(r->x) + " " + std::to_string(r->y) + " " +
                              std::to_string(c) + " " + std::to_string(row);
    switch (pick(0, 6)) {
      case 0:
        walls << "wall " << where << "\n";
        break;
      case 1:   // crumbling floor of four cells
        if (!freeCells(*r, c, row, 4, 1)) break;
        for (int m = 0; m < 4; ++m) r->cells[row][c + m] = '~';
        objects << "floor " << where << "\n";
        break;
      case 2:   // stone block
        for (int m = 0; m < 4; ++m) r->cells[row + m / 2][c + m % 2] = '#';
        objects << "block " << where << "\n";
        break;
      case 3: {   // vanishing ladder of free cells down to row 22 at most
        for (int h = 0; row + h <= 22 && h < 6 && freeCells(*r, c, row + h, 2, 1); ++h) {
          r->cells[row + h][c] = 'V';
          r->cells[row + h][c + 1] = '|';
        }
        objects << "vladder " << where << "\n";
        break;
      }
      default: {   // a door of 2 to 4 solid cells
        static const char* kDoors[] = {"door-left", "door-right", "swing-left", "swing-right"};
        const int cells = pick(2, 4);
        if (!freeCells(*r, c, row, 1, cells)) break;
        for (int m = 0; m < cells; ++m) r->cells[row + m][c] = '#';
        objects << kDoors[pick(0, 3)] << " " << where << " " << cells << "\n";
        break;
      }
    }
  }
  std::istringstream wallLines(walls.str());
  for (std::string line; std::getline(wallLines, line);) {
    std::istringstream words(line.substr(5));
    int x, y;
    words >> x >> y >> c >> row;
    for (Room& room : list)
      if (room.x == x && room.y == y && room.cells[row][c] == '.' && room.cells[row + 1][c] == '.')
        objects << line << "\n";
  }
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 4; ++m) exitRoom->cells[er + k][ec + m] = '.';
  std::ostringstream out;
  out << head.str();
  for (const Room& room : list) {
    out << "room " << room.x << " " << room.y << "\n";
    for (const std::string& cells : room.cells) out << cells << "\n";
  }
  out << objects.str();
  return out.str();
}

// --- The soak -------------------------------------------------------------------------

uint32_t Seed() {
  const char* env = std::getenv("SUNKEEP_SOAK_SEED");
  return env ? static_cast<uint32_t>(std::strtoul(env, nullptr, 10)) : 20261219u;
}

// Random input with some memory: each arrow is held or released for a while, Space is
// pressed now and then, and long holds of one way carry the character into other rooms.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::mt19937& rng) : rng_(rng) {}
  Input Next() {
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; };
    if (--hold_ <= 0) {
      held_ = Input{};
      // Mostly sideways, where the rooms join; now and then two arrows at once.
      const int way = std::uniform_int_distribution<int>(0, 99)(rng_);
      held_.left = way < 30;
      held_.right = way >= 30 && way < 60;
      held_.up = way >= 60 && way < 72;
      held_.down = way >= 72 && way < 84;
      if (chance(10)) held_.up = held_.down = true;
      if (chance(5)) held_.left = held_.right = true;
      hold_ = std::uniform_int_distribution<int>(1, chance(30) ? 600 : 40)(rng_);
    }
    Input in = held_;
    in.space = chance(3);
    return in;
  }

 private:
  std::mt19937& rng_;
  Input held_;
  int hold_ = 0;
};

struct Outcome {
  int frames = 0, deaths = 0, completions = 0, gameOvers = 0, roomChanges = 0;
};

// Plays one level for `frames` frames; a broken invariant fails the test with where.
void Soak(const std::string& name, const std::vector<uint8_t>& level, uint32_t seed, int frames,
          Outcome& total) {
  std::mt19937 rng(seed);
  RandomPlayer player(rng);
  const int mode = 1 + static_cast<int>(seed % 2);
  ASSERT_TRUE(StartLevel(level, true, mode)) << name << ": " << LevelLoadError();
  Counts start{World.ItemCount, World.TrapCount};
  auto check = [&] {
    if (World.ItemCount != World.ItemsList.Count() || World.TrapCount != World.TrapsList.Count())
      return std::string("at the level start the item or trap count differs from its list");
    return Broken(start);
  };
  const std::string atStart = check();
  ASSERT_EQ(atStart, "") << "seed " << Seed() << ", " << name << " (seed " << seed << "), start";
  int rx = World.RoomX, ry = World.RoomY;
  for (int frame = 1; frame <= frames; ++frame) {
    Step(player.Next());
    ++total.frames;
    if (World.RoomX != rx || World.RoomY != ry) ++total.roomChanges;
    rx = World.RoomX;
    ry = World.RoomY;
    std::string why = Broken(start);
    if (why.empty() && World.Game->State != StatePlay) {
      // A death or a completed level starts the level again; a game over a new game.
      const bool over = World.Game->State == StateGameOver;
      if (over) ++total.gameOvers;
      else if (World.Player->Action == ActionDie) ++total.deaths;
      else ++total.completions;
      if (!StartLevel(level, over, mode)) why = "the level no longer loads";
      start = {World.ItemCount, World.TrapCount};
      if (why.empty()) why = check();
      rx = World.RoomX;
      ry = World.RoomY;
    }
    ASSERT_EQ(why, "") << "seed " << Seed() << ", " << name << " (seed " << seed << "), frame "
                       << frame;
  }
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Soak, TwoHundredThousandFramesKeepEveryInvariant) {
  ASSERT_TRUE(PrepareMedia());
  const uint32_t seed = Seed();
  std::vector<std::filesystem::path> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SUNKEEP_GAME_DIR) + "/Levels"))
    if (entry.path().extension() != ".SOL") shipped.push_back(entry.path());
  std::sort(shipped.begin(), shipped.end());
  ASSERT_EQ(shipped.size(), 81u);   // 70 levels and 11 tutorials

  Outcome total;
  const int each = kShippedShare / static_cast<int>(shipped.size());
  for (size_t i = 0; i < shipped.size(); ++i) {
    Soak(shipped[i].filename().string(), ReadFile(shipped[i]), seed + static_cast<uint32_t>(i),
         each, total);
    if (HasFatalFailure()) return;
  }
  std::mt19937 rng(seed);
  for (uint32_t n = 0; total.frames < kTotalFrames; ++n) {
    const std::string text = RandomLevelSource(rng);
    LevelSource source;
    SourceError error;
    ASSERT_TRUE(ParseLevelSource("random.lvl", text, source, error))
        << "seed " << seed << ", random level " << n << ": " << error.Text() << "\n" << text;
    BuildLevel(source);
    const std::vector<uint8_t> level = EncodeLevel();
    Soak("random level " + std::to_string(n), level, seed + 1000 + n,
         std::min(2000, kTotalFrames - total.frames), total);
    if (HasFatalFailure()) return;
  }
  // The input reached what the invariants are about.
  EXPECT_EQ(total.frames, kTotalFrames);
  EXPECT_GT(total.deaths, 0);
  EXPECT_GT(total.roomChanges, 0);
  std::printf("soak: %d frames, %d deaths, %d game overs, %d levels completed, %d room changes, "
              "%llu reads past the grid's edge\n",
              total.frames, total.deaths, total.gameOvers, total.completions, total.roomChanges,
              static_cast<unsigned long long>(OffGridReads));
}

}  // namespace
