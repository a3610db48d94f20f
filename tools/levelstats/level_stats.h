// Level statistics: what a level holds (rooms, layouts, enemies, traps) and what its route
// does when played (length, moves, standing still, rooms re-entered, trap events), and the
// same summed per act and for the set, checked against the set's floors.
#pragma once

#include <map>
#include <string>
#include <vector>

struct LevelStats {
  std::string name;            // the source's stem: "level12", "tut3"
  int number = 0;              // the numbered level's number; 0 for any other level
  bool ok = false;             // the source read and the route completed the level
  std::string error;

  int rooms = 0, emptyRooms = 0, distinctLayouts = 0;
  int sharedLayouts = 0;       // rooms whose layout another level of the set also has
  std::vector<std::string> layouts;    // one key per room, in source order
  std::map<std::string, int> enemies;  // "walker", "chaser", "roller", "jumper"
  std::map<std::string, int> traps;    // "wall", "floor", "block", "vladder", "door", "swing"

  int frames = 0;              // the route's frames until the level was completed
  int moves = 0;               // input runs: every change of the input is one move
  int stillFrames = 0;         // frames standing still with no input
  int roomsVisited = 0, roomsReentered = 0;
  int floorsGaveWay = 0, laddersVanished = 0, wallsGrown = 0, doorsPassed = 0,
      blocksMoved = 0;

  int EnemyCount() const;
  int Traps(const std::string& kind) const;
};

// Reads `sourcePath` and plays `routePath` (the same stem with ".route"); `ok` false with
// the reason when either fails.
LevelStats MeasureLevel(const std::string& sourcePath, const std::string& routePath);

// Counts, for each level, its rooms whose layout appears in another level of `set`.
void CountSharedLayouts(std::vector<LevelStats>& set);

// The act a numbered level belongs to (1..7, ten levels each); 0 for other levels.
int ActOf(const LevelStats& level);

// One floor of the set and whether it holds.
struct FloorCheck {
  std::string what;
  std::string value;
  bool holds = false;
};
std::vector<FloorCheck> CheckFloors(const std::vector<LevelStats>& set);

// The table: a header, one line per level, a line per act and one for the set, then the
// floors.
std::string FormatTable(const std::vector<LevelStats>& set);
