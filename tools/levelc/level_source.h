// Level sources: the text form of a level that data/levels/ keeps (see its README.md).
// ParseLevelSource reads and checks a source; BuildLevel puts it into the world as the
// editor would have left it, so that the game's own writer can save it.
#pragma once

#include <string>
#include <vector>

#include "world/placement.h"   // the limits and the room alphabet the sources use

struct SourceObject {
  std::string kind;        // "gold", "walker", "floor", ...
  int line = 0;
  int roomX = 0, roomY = 0, col = 0, row = 0;
  int extra = 0;           // a door's solid cells
};

struct SourceRoom {
  int line = 0;
  int roomX = 0, roomY = 0;
  int cells[24][32] = {};  // [row][column], tile codes
};

struct LevelSource {
  std::string file;
  int tileSet = -1, backdrop = -1;
  bool hasStart = false, hasExit = false;
  SourceObject start, exit;
  std::vector<SourceRoom> rooms;
  std::vector<SourceObject> objects;   // items, enemies, traps, decorations in file order
};

// A source error: "file:line: message".
struct SourceError {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// Parses and checks a source. Returns false with the first error found.
bool ParseLevelSource(const std::string& file, const std::string& text, LevelSource& out,
                      SourceError& error);
// Reads a source file from disk and parses it.
bool ReadLevelSource(const std::string& path, LevelSource& out, SourceError& error);

// Puts a checked source into the world: a fresh world holding the level as the editor
// holds it (cell positions, counters in step with the lists).
void BuildLevel(const LevelSource& source);

// Builds the level and writes it with the game's level writer to `path`.
bool CompileLevel(const LevelSource& source, const std::string& path, std::string& error);
