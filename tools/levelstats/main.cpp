// sunkeep-levelstats PATH...: measures levels. A PATH is a level source (its route is the
// same name with ".route") or a folder, from which tut1..tut11 and level1..level70 are
// taken in that order. Prints one line per level, the sums per act and for the numbered
// levels, and the set's floors. Exit code 1 when a level or its route fails.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "level_stats.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sunkeep-levelstats LEVEL.lvl|FOLDER...\n");
    return 2;
  }
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code ec;
    if (!fs::is_directory(arg, ec)) {
      sources.push_back(arg.string());
      continue;
    }
    for (int n = 1; n <= 11; ++n)
      if (fs::exists(arg / ("tut" + std::to_string(n) + ".lvl"), ec))
        sources.push_back((arg / ("tut" + std::to_string(n) + ".lvl")).string());
    for (int n = 1; n <= 70; ++n)
      if (fs::exists(arg / ("level" + std::to_string(n) + ".lvl"), ec))
        sources.push_back((arg / ("level" + std::to_string(n) + ".lvl")).string());
  }
  std::vector<LevelStats> set;
  bool failed = false;
  for (const std::string& src : sources) {
    const fs::path route = fs::path(src).replace_extension(".route");
    set.push_back(MeasureLevel(src, route.string()));
    failed |= !set.back().ok;
  }
  // Shared layouts are counted among the numbered levels and among the others apart.
  std::vector<LevelStats> numbered, others;
  for (LevelStats& s : set) (ActOf(s) ? numbered : others).push_back(s);
  CountSharedLayouts(numbered);
  CountSharedLayouts(others);
  others.insert(others.end(), numbered.begin(), numbered.end());
  std::fputs(FormatTable(others).c_str(), stdout);
  return failed ? 1 : 0;
}
