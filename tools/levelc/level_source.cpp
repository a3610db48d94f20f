/*
 * Turns the text of a level into a LevelSource, checks it, and lays it into the global World for
 * the game's writer to save. The parser goes through the lines once and judges each by itself; a
 * Checker then tests what needs the whole level, such as rooms, counts and the cells under each
 * trap. The first fault fills the SourceError and ends the work. BuildLevel repeats none of these
 * tests: it looks up kinds and indexes the map directly, so it must get only a source for which
 * ParseLevelSource returned true.
 */
#include "level_source.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "world/state.h"
#include "world/world.h"

namespace {

// Ties a source keyword to its class, which selects the bounds, the limit and the list used, and
// to the number the world code knows it by.
struct KindInfo {
  const char* name;
  enum Class { Item, Enemy, Trap, Decoration } cls;
  int kind;    // item kind, enemy kind, trap kind or decoration frame
};

// A name added here is at once accepted by the parser, which takes any keyword FindKind knows. The
// names "tileset", "backdrop", "room", "start" and "exit" are matched earlier and can't serve as
// kinds. A name beginning with "door-" or "swing-" makes the parser ask for a fifth number.
const KindInfo kKinds[] = {
    {"knife", KindInfo::Item, ItemKnife},           {"boomerang", KindInfo::Item, ItemBoomerang},
    {"drill", KindInfo::Item, ItemDrill},           {"hammer", KindInfo::Item, ItemHammer},
    {"pick", KindInfo::Item, ItemPick},             {"scoop", KindInfo::Item, ItemScoop},
    {"gold", KindInfo::Item, ItemGold},
    {"walker", KindInfo::Enemy, EnemyWalker},       {"chaser", KindInfo::Enemy, EnemyChaser},
    {"roller", KindInfo::Enemy, EnemyRoller},       {"jumper", KindInfo::Enemy, EnemyJumper},
    {"wall", KindInfo::Trap, TrapGrowingWall},      {"floor", KindInfo::Trap, TrapCrumblingFloor},
    {"block", KindInfo::Trap, TrapStoneBlock},      {"vladder", KindInfo::Trap, TrapVanishingLadder},
    {"door-left", KindInfo::Trap, TrapPushDoorLeft}, {"door-right", KindInfo::Trap, TrapPushDoorRight},
    {"swing-left", KindInfo::Trap, TrapSwingDoorLeft},
    {"swing-right", KindInfo::Trap, TrapSwingDoorRight},
    {"deco1", KindInfo::Decoration, 0},             {"deco2", KindInfo::Decoration, 1},
};

// Returns a pointer into the static table, or nullptr for an unknown name. Check and BuildLevel
// dereference the result untested, because the parser stores an object only after its name was
// found here.
const KindInfo* FindKind(const std::string& name) {
  for (const KindInfo& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// Cuts the line at the first ';' and splits the rest at blanks, so a line of only a comment gives
// no words. Room rows don't pass through here: a blank or ';' in them counts as a cell.
std::vector<std::string> Words(const std::string& line) {
  std::string text = line.substr(0, line.find(';'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ToInt(const std::string& s, int& v) {
  // Six characters at most, the minus sign included, keep the value within -99999 to 999999, so
  // std::stoi below can't overflow and throw.
  if (s.empty() || s.size() > 6) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  // A lone "-" has no digits and is refused. A leading '+' fails the digit test below.
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  v = std::stoi(s);
  return true;
}

// Tests a parsed source as a whole. Check fills the room index and the marks as it goes, so an
// instance serves for one call: a second would report the first room as given twice.
class Checker {
 public:
  Checker(LevelSource& src, SourceError& err) : src_(src), err_(err) {}

  // Returns false in every case, so that a test can report and leave in one statement.
  bool Fail(int line, const std::string& message) {
    err_.file = src_.file;
    err_.line = line;
    err_.message = message;
    return false;
  }

  // The room of the level at (rx, ry); none outside 0..5, where the index would name
  // another room (0 21 and 2 5 share a key).
  const SourceRoom* Room(int rx, int ry) const {
    if (rx < 0 || rx > 5 || ry < 0 || ry > 5) return nullptr;
    auto it = roomIndex_.find(rx * 8 + ry);
    return it == roomIndex_.end() ? nullptr : &src_.rooms[it->second];
  }
  // Gives -1 outside the room. The parser stores no negative code, so a position beyond the edge
  // never equals a cell of the room.
  int Cell(const SourceRoom& room, int c, int r) const {
    if (c < 0 || c > 31 || r < 0 || r > 23) return -1;
    return room.cells[r][c];
  }

  bool Check() {
    if (src_.tileSet < 0) return Fail(1, "missing tileset line");
    if (src_.backdrop < 0) return Fail(1, "missing backdrop line");
    if (src_.rooms.empty()) return Fail(1, "the level has no room");
    // rooms[kMaxRooms] is the first room over the limit; it exists because the size is larger than
    // kMaxRooms.
    if (src_.rooms.size() > kMaxRooms) return Fail(src_.rooms[kMaxRooms].line, "more than 36 rooms");
    for (size_t i = 0; i < src_.rooms.size(); ++i) {
      const SourceRoom& room = src_.rooms[i];
      // emplace refuses a key already present, which is how a repeated room shows. Each new room
      // also gets a zeroed grid in marks_, so one index serves for both rooms and marks_.
      if (!roomIndex_.emplace(room.roomX * 8 + room.roomY, static_cast<int>(i)).second)
        return Fail(room.line, "room " + std::to_string(room.roomX) + " " +
                                   std::to_string(room.roomY) + " is given twice");
      marks_.emplace_back();
    }
    if (!src_.hasStart) return Fail(1, "missing start line");
    if (!src_.hasExit) return Fail(1, "missing exit line");
    if (!Place(src_.start, 1, 31, 2, 21, "the player start")) return false;
    if (!Place(src_.exit, 1, 27, 1, 19, "the exit door")) return false;
    // Room can't be null here, since Place has just found the exit's room. The bounds given to
    // Place also keep the 4 by 4 cells inside it: column 27 reaches 30, row 19 reaches 22.
    const SourceRoom& exitRoom = *Room(src_.exit.roomX, src_.exit.roomY);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (Cell(exitRoom, src_.exit.col + c, src_.exit.row + r) != TileEmpty)
          return Fail(src_.exit.line, "the exit door's 4 by 4 cells must be empty");

    int gold = 0, items = 0, enemies = 0, traps = 0, decorations = 0;
    for (const SourceObject& o : src_.objects) {
      const KindInfo& k = *FindKind(o.kind);
      switch (k.cls) {
        case KindInfo::Item:
          if (!Place(o, 0, 31, 0, 21, o.kind)) return false;
          if (++items > kMaxItems) return Fail(o.line, "more than 255 items");
          // Gold counts twice, as an item and as gold. The kind is tested first, so the gold
          // counter moves only for gold pieces.
          if (k.kind == ItemGold && ++gold > kMaxGold) return Fail(o.line, "more than 16 gold pieces");
          break;
        case KindInfo::Enemy:
          if (!Place(o, 1, 31, 2, 21, o.kind)) return false;
          if (++enemies > kMaxEnemies) return Fail(o.line, "more than 36 enemies");
          break;
        case KindInfo::Decoration:
          if (!Place(o, 0, 31, 0, 21, o.kind)) return false;
          if (++decorations > kMaxDecorations) return Fail(o.line, "more than 36 decorations");
          break;
        case KindInfo::Trap:
          if (!Place(o, 1, 31, 1, 21, o.kind)) return false;
          if (++traps > kMaxTraps) return Fail(o.line, "more than 72 traps");
          if (!CheckTrap(o, k.kind)) return false;
          break;
      }
    }
    if (gold == 0) return Fail(src_.exit.line, "the level has no gold: its exit door never opens");
    // The grid comes last because it reads the marks that CheckTrap leaves while the objects are
    // gone through.
    return CheckGrid();
  }

 private:
  // Room present and cell within the editor's placement bounds.
  bool Place(const SourceObject& o, int c0, int c1, int r0, int r1, const std::string& what) {
    // The room is tested before the cell, and callers rely on it: after a true result they may
    // dereference Room() and call Mark().
    if (!Room(o.roomX, o.roomY))
      return Fail(o.line, what + " lies in room " + std::to_string(o.roomX) + " " +
                              std::to_string(o.roomY) + ", which the level does not have");
    if (o.col < c0 || o.col > c1 || o.row < r0 || o.row > r1)
      return Fail(o.line, what + " at cell " + std::to_string(o.col) + " " + std::to_string(o.row) +
                              " is outside the editor's bounds (columns " + std::to_string(c0) +
                              "-" + std::to_string(c1) + ", rows " + std::to_string(r0) + "-" +
                              std::to_string(r1) + ")");
    return true;
  }

  // Does not test c and r, so the caller must have shown that the cell is in the room. A room
  // missing from the index would make at() throw.
  int& Mark(const SourceObject& o, int c, int r) {
    return marks_[roomIndex_.at(o.roomX * 8 + o.roomY)][r][c];
  }

  bool CheckTrap(const SourceObject& o, int kind) {
    const SourceRoom& room = *Room(o.roomX, o.roomY);
    const int c = o.col, r = o.row;
    auto at = [&](int dc, int dr) { return Cell(room, c + dc, r + dr); };
    // The case numbers must agree with the trap constants in kKinds. Whatever is not 0 to 3 is
    // checked as a door.
    switch (kind) {
      case 0:   // growing wall: its first two cells empty; it grows down to the floor
        if (at(0, 0) != TileEmpty || at(0, 1) != TileEmpty)
          return Fail(o.line, "a growing wall needs its top cell and the one below empty");
        break;
      case 1:   // crumbling floor: four blocker cells from the cell given
        // Tested before the loop so that Mark stays within the row: column 28 is the last that
        // fits, covering 28 to 31.
        if (c + 3 > 31) return Fail(o.line, "a crumbling floor's four cells must fit in its room");
        for (int k = 0; k < 4; ++k) {
          if (at(k, 0) != TileBlocker)
            return Fail(o.line, "a crumbling floor's four cells must hold '~'");
          Mark(o, c + k, r) = 1;
        }
        break;
      case 2:   // stone block: four solid cells
        if (c + 1 > 31 || r + 1 > 23) return Fail(o.line, "a stone block must fit in its room");
        // k runs over the square as (0,0), (1,0), (0,1), (1,1).
        for (int k = 0; k < 4; ++k)
          if (at(k % 2, k / 2) != TileSolid)
            return Fail(o.line, "a stone block's four cells must be solid '#'");
        break;
      case 3: {  // vanishing ladder: its column of 'V' cells, each with '|' to its right
        if (c + 1 > 31) return Fail(o.line, "a vanishing ladder must fit in its room");
        if (at(0, 0) != TileTrapLadder) return Fail(o.line, "a vanishing ladder's top cell must hold 'V'");
        int h = 0;
        // Counts and marks the cells from the top down, through row 22 at most. If the source
        // names a cell midway down the column, the 'V' cells above stay unmarked, and CheckGrid
        // refuses them unless another ladder covers them.
        while (r + h <= 22 && at(0, h) == TileTrapLadder) {
          if (at(1, h) != TileLadderRight)
            return Fail(o.line, "a vanishing ladder's cells must read 'V|'");
          Mark(o, c, r + h) = 1;
          ++h;
        }
        // Tells a ladder that ended from one cut off by the row limit. With its top at row 20 and
        // 'V' in rows 20 to 22, h is 3 and row 23 is looked at: another 'V' there is an error.
        if (r + h == 23 && at(0, h) == TileTrapLadder)
          return Fail(o.line, "a vanishing ladder reaches at most row 22");
        break;
      }
      default: {  // doors: a column of 2 to 4 solid cells from the cell given
        if (o.extra < 2 || o.extra > 4)
          return Fail(o.line, "a door needs its number of solid cells, 2 to 4, after its cell");
        // The last cell is row + extra - 1: four cells from row 20 end at row 23 and fit, from row
        // 21 they don't.
        if (r + o.extra - 1 > 23) return Fail(o.line, "a door must fit in its room");
        for (int k = 0; k < o.extra; ++k)
          if (at(0, k) != TileSolid) return Fail(o.line, "a door's cells must be solid '#'");
        break;
      }
    }
    return true;
  }

  // Tests the opposite direction to CheckTrap: every '~' and 'V' drawn in a room must have been
  // claimed by a trap line. It also pairs the two halves of each ladder, from the left and from
  // the right.
  bool CheckGrid() {
    for (size_t i = 0; i < src_.rooms.size(); ++i) {
      const SourceRoom& room = src_.rooms[i];
      for (int r = 0; r < 24; ++r) {
        // Row 0 stands on the line right below the "room" line. Columns in the messages count from
        // 0.
        const int line = room.line + 1 + r;
        for (int c = 0; c < 32; ++c) {
          const int code = room.cells[r][c];
          const std::string where = " at column " + std::to_string(c);
          if (code == TileLadder || code == TileTrapLadder) {
            // Column 31 is tested first, as it has no right neighbour to read.
            if (c == 31 || room.cells[r][c + 1] != TileLadderRight)
              return Fail(line, "a ladder needs '|' to the right of its left cell" + where);
          }
          if (code == TileLadderRight &&
              (c == 0 || (room.cells[r][c - 1] != TileLadder && room.cells[r][c - 1] != TileTrapLadder)))
            return Fail(line, "'|' must stand right of a ladder's left cell" + where);
          if (code == TileTrapLadder && !marks_[i][r][c])
            return Fail(line, "'V' belongs to no vanishing ladder" + where);
          if (code == TileBlocker && !marks_[i][r][c])
            return Fail(line, "'~' belongs to no crumbling floor" + where);
        }
      }
    }
    return true;
  }

  LevelSource& src_;
  SourceError& err_;
  // Maps roomX * 8 + roomY to the room's index in src_.rooms and marks_.
  std::map<int, int> roomIndex_;
  // One grid per room as [row][column], 1 where a crumbling floor or vanishing ladder claims the
  // cell. The other traps leave no marks.
  std::vector<std::array<std::array<int, 32>, 24>> marks_;
};

}  // namespace

bool ParseLevelSource(const std::string& file, const std::string& text, LevelSource& out,
                      SourceError& error) {
  // Clears what an earlier call left. After a failure, out may hold the part read so far and must
  // not be built.
  out = LevelSource{};
  out.file = file;
  auto fail = [&](int line, const std::string& message) {
    error.file = file;
    error.line = line;
    error.message = message;
    return false;
  };

  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      // Without this, a row of a file with CR LF line ends would count 33 cells.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }

  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    std::vector<std::string> w = Words(lines[i]);
    if (w.empty()) continue;
    std::vector<int> n;
    // The numbers are read before the keyword is looked at, so an unknown keyword followed by a
    // word is reported for that word.
    for (size_t k = 1; k < w.size(); ++k) {
      int v;
      if (!ToInt(w[k], v)) return fail(lineNo, "'" + w[k] + "' is not a number");
      n.push_back(v);
    }
    auto want = [&](size_t count) {
      return n.size() == count ? true
                               : fail(lineNo, "'" + w[0] + "' takes " + std::to_string(count) +
                                                  " numbers");
    };
    const std::string& key = w[0];
    if (key == "tileset" || key == "backdrop") {
      if (!want(1)) return false;
      const int limit = key == "tileset" ? 5 : 11;
      // The value stays -1 when its line is missing, which Check takes as absent. A later line
      // with the same key replaces the value.
      if (n[0] < 0 || n[0] > limit)
        return fail(lineNo, key + " must be 0 to " + std::to_string(limit));
      (key == "tileset" ? out.tileSet : out.backdrop) = n[0];
    } else if (key == "room") {
      if (!want(2)) return false;
      if (n[0] < 0 || n[0] > 5 || n[1] < 0 || n[1] > 5)
        return fail(lineNo, "room coordinates must be 0 to 5");
      SourceRoom room;
      room.line = lineNo;
      room.roomX = n[0];
      room.roomY = n[1];
      for (int r = 0; r < 24; ++r) {
        // i counts from 0, so at + 1 is the row's line number in messages. The 24 rows must follow
        // directly, with no blank or comment line between them.
        const size_t at = i + 1 + r;
        if (at >= lines.size()) return fail(lineNo, "a room needs 24 lines of 32 cells");
        const std::string& row = lines[at];
        if (row.size() != 32)
          return fail(static_cast<int>(at) + 1, "a room line needs exactly 32 cells, not " +
                                                     std::to_string(row.size()));
        for (int c = 0; c < 32; ++c) {
          const int code = TileCodeOf(row[c]);
          if (code < 0)
            return fail(static_cast<int>(at) + 1,
                        std::string("unknown cell '") + row[c] + "' at column " + std::to_string(c));
          room.cells[r][c] = code;
        }
      }
      out.rooms.push_back(room);
      i += 24;
    } else if (key == "start" || key == "exit" || FindKind(key)) {
      // rfind from position 0 tests for a prefix. Only doors take a fifth number, their count of
      // solid cells; for the others extra stays 0.
      const bool door = key.rfind("door-", 0) == 0 || key.rfind("swing-", 0) == 0;
      if (!want(door ? 5 : 4)) return false;
      SourceObject o;
      o.kind = key;
      o.line = lineNo;
      o.roomX = n[0];
      o.roomY = n[1];
      o.col = n[2];
      o.row = n[3];
      if (door) o.extra = n[4];
      if (key == "start" || key == "exit") {
        bool& has = key == "start" ? out.hasStart : out.hasExit;
        if (has) return fail(lineNo, "a level has one " + key);
        has = true;
        (key == "start" ? out.start : out.exit) = o;
      } else {
        out.objects.push_back(o);
      }
    } else {
      return fail(lineNo, "unknown line '" + key + "'");
    }
  }
  // Runs only once every line has parsed, so a malformed line far down is reported before a
  // missing tileset.
  return Checker(out, error).Check();
}

bool ReadLevelSource(const std::string& path, LevelSource& out, SourceError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {path, 0, "cannot be read"};
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseLevelSource(path, text.str(), out, error);
}

void BuildLevel(const LevelSource& src) {
  ResetWorld();
  World.InEditor = 1;
  for (const SourceRoom& room : src.rooms) {
    // The indexes go unchecked here: the parser has limited room coordinates to 0 to 5.
    World.RoomExists[room.roomX][room.roomY] = 1;
    ++World.RoomCount;
    // WorldMap is indexed [column][row] over the whole level, while a room's cells are
    // [row][column]. Column 5, row 3 of room 2 1 goes to WorldMap[69][27]. All rooms must be
    // copied before the objects are laid, because trap heights are measured on this map.
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 32; ++c)
        World.WorldMap[room.roomX * 32 + c][room.roomY * 24 + r] = room.cells[r][c];
  }
  for (const SourceObject& o : src.objects) {
    const KindInfo& k = *FindKind(o.kind);
    switch (k.cls) {
      case KindInfo::Item: {
        LayItem(*New<bbItems>(), k.kind, o.col, o.row, o.roomX, o.roomY);
        ++World.ItemCount;
        if (k.kind == ItemGold) ++World.GoldCount;
        break;
      }
      case KindInfo::Enemy: {
        LayEnemy(*New<bbEnemies>(), k.kind, o.col, o.row, o.roomX, o.roomY);
        ++World.EnemyCount;
        break;
      }
      case KindInfo::Decoration: {
        LayDecoration(*New<bbstatuses>(), k.kind, o.col, o.row, o.roomX, o.roomY);
        ++World.StatusCount;
        break;
      }
      case KindInfo::Trap: {
        Ref<bbTraps> t = New<bbTraps>();
        LayTrap(*t, k.kind, o.col, o.row, o.roomX, o.roomY);
        const int base = o.roomX * 32 + o.col, top = o.roomY * 24;
        switch (k.kind) {
          case TrapGrowingWall:   // height: the empty cells below its first two, through row 22 at most
            // Adds to the Height the trap has after LayTrap. For a wall at row 5 with the first
            // filled cell at row 15, rows 7 to 14 add 8.
            for (int r = o.row + 2; r <= 22 && World.WorldMap[base][top + r] == TileEmpty; ++r)
              ++t->Height;
            break;
          case TrapVanishingLadder:
            // Covers the same rows as the loop in CheckTrap, so the height agrees with the cells
            // marked there: 'V' in rows 18 to 20 adds 3.
            for (int r = o.row; r <= 22 && World.WorldMap[base][top + r] == TileTrapLadder; ++r)
              ++t->Height;
            break;
          case TrapPushDoorLeft: case TrapPushDoorRight: case TrapSwingDoorLeft:
          case TrapSwingDoorRight:
            // The height passed is one more than the solid cells: a door of 3 cells passes 4.
            SetDoorHeight(*t, o.extra + 1);
            break;
        }
        ++World.TrapCount;
        break;
      }
    }
  }
  World.Player->X = World.StartX = src.start.col;
  World.Player->Y = World.StartY = src.start.row;
  World.Player->RoomX = src.start.roomX;
  World.Player->RoomY = src.start.roomY;
  World.Player->Exist = 1;
  World.ExitDoor->x = src.exit.col;
  World.ExitDoor->y = src.exit.row;
  World.ExitDoor->roomx = src.exit.roomX;
  World.ExitDoor->roomy = src.exit.roomY;
  World.ExitDoor->State = DoorClosed;
  // Needs the final gold count, so it must stay after the loop over the objects. The route
  // conditions read this frame as "gold".
  World.ExitDoor->Frame = World.GoldCount;
  World.TileSet = src.tileSet;
  World.BackdropFrame = src.backdrop;
  World.RoomX = src.start.roomX;
  World.RoomY = src.start.roomY;
}

// Replaces whatever the global World held, and does so even when the writing then fails. The error
// text is set only on failure.
bool CompileLevel(const LevelSource& source, const std::string& path, std::string& error) {
  BuildLevel(source);
  if (!SaveLevelTo(path)) {
    error = path + ": the level could not be written";
    return false;
  }
  return true;
}
