// Small levels built in code, plain pictures with exact shapes, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/test_kit.h"
#include "platform/platform.h"
#include "shell/play_input.h"
#include "world/placement.h"
#include "world/player.h"
#include "world/world.h"

namespace wt {

using test_kit::BoxImage;
using test_kit::TempDir;

// Every effect a silent sound of its own, its play count starting at 0.
inline void CountingSounds() {
  static std::vector<Sound> sounds(kEffectCount);
  for (int i = 0; i < kEffectCount; ++i) {
    sounds[i] = Sound{};
    sounds[i].samples.assign(64, 0);
    Gfx.*kEffects[i].slot = &sounds[i];
  }
}

// The pictures the rules test against: the body exactly fills the 48 x 48 box below the
// picture's 24-pixel head room; items and the exit door are solid squares.
inline void PlainPictures() {
  static bool made = false;
  static Image *player, *items, *door, *bricks, *enemies, *doors, *hdig, *vdig;
  if (!made) {
    player = BoxImage(48, 72, 130, 0, 24, 48, 72, 24);
    items = BoxImage(48, 48, 64, 0, 0, 48, 48);
    door = BoxImage(96, 96, 32, 0, 0, 96, 96);
    bricks = BoxImage(48, 24, 21, 0, 0, 48, 24);
    enemies = BoxImage(48, 48, 30, 0, 0, 48, 48);
    doors = BoxImage(48, 96, 30, 0, 0, 48, 96);
    hdig = BoxImage(24, 48, 36, 0, 0, 24, 48);
    vdig = BoxImage(48, 24, 18, 0, 0, 48, 24);
    made = true;
  }
  Gfx.PlayerImage = player;
  Gfx.ItemsImage = items;
  Gfx.XDoorImage = door;
  Gfx.BricksImage = bricks;
  Gfx.EnemiesImage = enemies;
  Gfx.DoorsImage = doors;
  Gfx.HDigBlockImage = hdig;
  Gfx.VDigBlockImage = vdig;
}

inline void ReleaseAllKeys() {
  for (int k : {vk::Left, vk::Right, vk::Up, vk::Down, vk::Space}) InjectKey(k, false);
  ClearKeys(1);
}

// A fresh world, as a new game's first level finds it (the level start reset done).
inline void FreshWorld() {
  ReleaseAllKeys();
  PlainPictures();
  CountingSounds();
  StartNewGameHeadless({});
}

// Paints one room from rows of characters in the level sources' alphabet (TileCodeOf:
// '.' empty, '#' solid, '=' brick, 'H' and 'V' ladder and vanishing ladder, '|' their
// right cell, '~' blocker); rows and columns not given stay empty. Marks the room as part
// of the level.
inline void PaintRoom(int rx, int ry, const std::vector<std::string>& rows) {
  World.RoomExists[rx][ry] = 1;
  for (int r = 0; r < kRoomRows; ++r)
    for (int c = 0; c < kRoomColumns; ++c) World.WorldMap[rx * 32 + c][ry * 24 + r] = 0;
  for (size_t r = 0; r < rows.size() && r < 24; ++r) {
    for (size_t c = 0; c < rows[r].size() && c < 32; ++c) {
      const int32_t code = TileCodeOf(rows[r][c]);
      EXPECT_GE(code, 0) << "no cell is written '" << rows[r][c] << "'";
      World.WorldMap[rx * 32 + c][ry * 24 + r] = code < 0 ? TileEmpty : code;
    }
  }
  World.RoomCount = 0;
  for (auto& col : World.RoomExists)
    for (int v : col) World.RoomCount += v != 0;
}

// A room with a solid floor on row 23 and nothing else.
inline void FloorRoom(int rx, int ry) {
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  PaintRoom(rx, ry, rows);
}

inline void PlacePlayer(int x, int y, int rx = 0, int ry = 0) {
  World.Player->X = x;
  World.Player->Y = y;
  World.RoomX = rx;
  World.RoomY = ry;
}

inline Ref<bbItems> AddItem(int kind, int x, int y, int rx = 0, int ry = 0) {
  Ref<bbItems> it = New<bbItems>();
  LayItem(*it, kind, x, y, rx, ry);
  ++World.ItemCount;
  if (kind == ItemGold) ++World.GoldCount;
  return it;
}

// One play frame as the play loop runs it, its input read from the injected keys.
inline void Frame() { StepPlayFrame(ReadPlayInput()); }

// The frame's input read again, for the tests that call one rule without a whole frame.
inline void ReadInput() { World.Input = ReadPlayInput(); }

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Runs frames until the predicate holds; the frames run (-1 when it never held).
inline int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
  return test_kit::StepUntil(Frame, done, limit);
}

inline void Hold(int key) { InjectKey(key, true); }
inline void Release(int key) { InjectKey(key, false); }
inline void PressSpace() {
  InjectKey(vk::Space, true);
  InjectKey(vk::Space, false);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fixture files are bytes written as text: hexadecimal pairs, "XX*N" for N copies, "i:N"
// for a 32-bit little-endian integer, and "#" comments to the end of the line.
inline std::vector<uint8_t> ParseHexFixture(const std::string& text) {
  std::vector<uint8_t> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string w;
    while (words >> w) {
      if (w.rfind("i:", 0) == 0) {
        uint32_t v = static_cast<uint32_t>(std::stol(w.substr(2)));
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
        continue;
      }
      size_t star = w.find('*');
      int count = star == std::string::npos ? 1 : std::stoi(w.substr(star + 1));
      uint8_t b = static_cast<uint8_t>(std::stoul(w.substr(0, star), nullptr, 16));
      out.insert(out.end(), static_cast<size_t>(count), b);
    }
  }
  return out;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(SUNKEEP_SOURCE_DIR) + "/tests/world/fixtures/" + name;
}

inline std::vector<uint8_t> LoadHexFixture(const std::string& name) {
  std::ifstream in(FixturePath(name));
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseHexFixture(ss.str());
}

}  // namespace wt
