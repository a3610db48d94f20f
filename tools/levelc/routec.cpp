// sunkeep-route [--trace] [--mode 1|2] LEVEL ROUTE OUTPUT...: plays a route on a level file
// in the real world, in game mode 1 or 2 (walkers climb too), and writes the input it
// produced as a solution file under each OUTPUT name. The written file is replayed once
// more in the same mode; a route that does not complete its level is refused with
// "route:line: reason" and exit code 1.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "route.h"

int main(int argc, char** argv) {
  int gameMode = 1;
  for (;;) {
    std::string option = argc > 1 ? argv[1] : "";
    if (option == "--trace") {
      RouteTrace = true;
    } else if (option == "--mode" && argc > 2 &&
               (std::string(argv[2]) == "1" || std::string(argv[2]) == "2")) {
      gameMode = argv[2][0] - '0';
      ++argv;
      --argc;
    } else {
      break;
    }
    ++argv;
    --argc;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: sunkeep-route [--trace] [--mode 1|2] LEVEL ROUTE OUTPUT...\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  RouteResult route = CompileRoute(argv[1], argv[2], text.str(), gameMode);
  if (!route.ok) {
    std::fprintf(stderr, "%s\n", route.error.c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    if (!SaveSolutionRuns(route.runs, argv[i])) return 1;
  }
  bool completed = false;
  int frames = ReplaySolution(argv[1], argv[3], route.frames + 1000, completed, {}, gameMode);
  if (!completed || frames != route.frames) {
    std::fprintf(stderr, "%s: the written solution replays differently (%s after %d frames, "
                 "the route completed after %d)\n", argv[2], completed ? "completed" : "not completed",
                 frames, route.frames);
    return 1;
  }
  // In the game a level starts with what the play before it left in the character's walk
  // counter, facing and push shift (the tutorials play one after another); the solution
  // must complete the level from any of those starts too.
  for (int frameRate = 0; frameRate <= 8; ++frameRate)
    for (int dir = 0; dir <= 1; ++dir)
      for (int push : {-12, 12}) {
        bool done = false;
        ReplaySolution(argv[1], argv[3], route.frames + 1000, done, {frameRate, dir, push},
                       gameMode);
        if (!done) {
          std::fprintf(stderr,
                       "%s: the solution does not complete the level when the character starts "
                       "with walk counter %d, facing %s, push shift %d\n",
                       argv[2], frameRate, dir ? "right" : "left", push);
          return 1;
        }
      }
  return 0;
}
