#include "route.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "world/world.h"

bool RouteTrace = false;

namespace {

constexpr int kStepLimit = 4000;      // frames one route line may take
constexpr int kFinishLimit = 1000;    // idle frames after the route for the exit to finish
constexpr int kOpenRun = 1 << 30;     // the count of the run being played while it grows
constexpr const char* kTooManyRuns = "the route needs more than 5000 runs";

// A scratch folder for whatever a completed level could write; removed at exit.
struct Scratch {
  std::string dir;
  Scratch() {
    std::error_code ec;
    dir = (std::filesystem::temp_directory_path(ec) / ("sunkeep-route-" + std::to_string(::getpid())))
              .string();
    std::filesystem::create_directories(dir, ec);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
const std::string& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

// The level start as the game runs it for a new game, as a level of one's own (nothing is
// recorded in "Played.Bin"), from the level file or its bytes when given, the solution
// table then filled by the caller, and the replay switched on.
bool StartLevel(const std::string& levelPath, const std::vector<uint8_t>* levelBytes = nullptr) {
  HeadlessStart start;
  start.level = levelPath;
  start.levelBytes = levelBytes;
  start.stage = 0;
  start.gameDir = ScratchDir();
  if (StartNewGameHeadless(start) != LevelStartResult::Started) return false;
  World.SolutionPlaying = 1;
  return true;
}

// One play frame as the play loop runs it during a replay.
void PlayFrame() { StepPlayFrame(ReplayInput()); }

bool Completed() { return World.Game->State != StatePlay; }
bool Dead() { return World.Player->Action == ActionDie; }

struct Condition {
  std::function<bool()> test;
};

// Without the blanks around it: every character the words of a line are split at, so a
// line of only a carriage return (a blank line of a file written with CR LF) is empty.
std::string Trim(const std::string& s) {
  constexpr const char* kBlanks = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(kBlanks), b = s.find_last_not_of(kBlanks);
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(s.c_str(), &end, 10);
  if (*end || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
  v = static_cast<int>(n);
  return true;
}

// Horizontal distance in pixels to the nearest enemy out of its coffin, alive and not stuck in the
// room shown, at about the character's height; a large number when there is none.
// `height` gives that enemy's vertical distance instead (a large number when none).
int NearestEnemy(bool height) {
  const int px = World.RoomX * kRoomWidth + World.Player->X;
  const int py = World.RoomY * kRoomHeight + World.Player->Y;
  int best = 99999, bestDy = 99999;
  for (Ref<bbEnemies> e : World.EnemiesList.Items()) {
    if (e->RoomX != World.RoomX || e->RoomY != World.RoomY) continue;
    if (e->State == EnemyInCoffin || e->State == EnemyDying || e->State == EnemyStuck ||
        std::abs(e->y - py) > 24) continue;
    if (std::abs(e->x - px) < best) {
      best = std::abs(e->x - px);
      bestDy = std::abs(e->y - py);
    }
  }
  return height ? bestDy : best;
}

// One test of a condition: x<=N, y=N, room=A,B, action=N, held=N, gold=N, or a word.
bool ParseTest(const std::string& word, std::function<bool()>& test, std::string& why) {
  static const std::pair<const char*, int> kActions[] = {
      {"standing", ActionNone}, {"climbing", ActionClimb}, {"falling", ActionFall},
      {"jumping", ActionJump},  {"exiting", ActionExit}};
  for (auto& [name, action] : kActions)
    if (word == name) {
      int a = action;
      test = [a] { return World.Player->Action == a; };
      return true;
    }
  if (word == "open") {
    test = [] { return World.ExitDoor->State == DoorOpen; };
    return true;
  }
  size_t op = word.find_first_of("<>=");
  if (op == std::string::npos) {
    why = "unknown condition '" + word + "'";
    return false;
  }
  std::string name = word.substr(0, op);
  size_t opEnd = word.find_first_not_of("<>=", op);
  std::string sym = word.substr(op, opEnd == std::string::npos ? std::string::npos : opEnd - op);
  std::string value = opEnd == std::string::npos ? "" : word.substr(opEnd);
  if (name == "room") {
    size_t comma = value.find(',');
    int rx, ry;
    if (sym != "=" || comma == std::string::npos || !ParseNumber(value.substr(0, comma), rx) ||
        !ParseNumber(value.substr(comma + 1), ry)) {
      why = "a room condition reads room=COLUMN,ROW";
      return false;
    }
    test = [rx, ry] { return World.RoomX == rx && World.RoomY == ry; };
    return true;
  }
  int n;
  if (!ParseNumber(value, n)) {
    why = "'" + value + "' is not a number";
    return false;
  }
  std::function<int()> read;
  if (name == "x") read = [] { return World.Player->X; };
  else if (name == "y") read = [] { return World.Player->Y; };
  else if (name == "action") read = [] { return World.Player->Action; };
  else if (name == "held") read = [] { return World.Player->State; };
  else if (name == "gold") read = [] { return World.ExitDoor->Frame; };
  else if (name == "enemy") read = [] { return NearestEnemy(false); };
  else if (name == "enemydy") read = [] { return NearestEnemy(true); };
  else {
    why = "unknown value '" + name + "'";
    return false;
  }
  if (sym == "=") test = [read, n] { return read() == n; };
  else if (sym == "<") test = [read, n] { return read() < n; };
  else if (sym == "<=") test = [read, n] { return read() <= n; };
  else if (sym == ">") test = [read, n] { return read() > n; };
  else if (sym == ">=") test = [read, n] { return read() >= n; };
  else {
    why = "unknown comparison '" + sym + "'";
    return false;
  }
  return true;
}

// "until A and B ..." from the words after the command.
bool ParseUntil(const std::vector<std::string>& w, size_t from, std::function<bool()>& test,
                std::string& why) {
  std::vector<std::function<bool()>> parts;
  for (size_t i = from; i < w.size(); ++i) {
    if (w[i] == "and") continue;
    std::function<bool()> t;
    if (!ParseTest(w[i], t, why)) return false;
    parts.push_back(t);
  }
  if (parts.empty()) {
    why = "'until' needs a condition";
    return false;
  }
  test = [parts] {
    for (const auto& p : parts)
      if (!p()) return false;
    return true;
  };
  return true;
}

class Runner {
 public:
  std::vector<RouteRun> runs;
  int frame = 0;
  int line = 0;

  // Plays one frame with `code` as the replayed input; false, without playing, when the
  // code would open a run the solution table has no room for.
  bool Frame(int code) {
    if (runs.empty() || runs.back().code != code) {
      if (runs.size() >= static_cast<size_t>(kSolutionEntries - 1)) return false;
      if (!runs.empty()) {
        // Close the run: the replay would now move on to the next entry.
        World.SolutionData[1][runs.size() - 1] = runs.back().frames;
        World.SolutionIndex = static_cast<int32_t>(runs.size());
        World.SolutionTicks = 0;
      }
      World.SolutionData[0][runs.size()] = code;
      World.SolutionData[1][runs.size()] = kOpenRun;
      runs.push_back({code, 0});
    }
    PlayFrame();
    ++runs.back().frames;
    ++frame;
    if (RouteTrace)
      std::printf("line=%d frame=%d code=%d x=%d y=%d room=%d,%d action=%d held=%d gold=%d\n", line,
                  frame, code, World.Player->X, World.Player->Y, World.RoomX, World.RoomY,
                  World.Player->Action, World.Player->State, World.ExitDoor->Frame);
    if (RouteTrace)
      for (Ref<bbEnemies> e : World.EnemiesList.Items())
        std::printf("  enemy kind=%d x=%d y=%d room=%d,%d state=%d\n", e->Kind, e->x, e->y,
                    e->RoomX, e->RoomY, e->State);
    return true;
  }
  bool Over() const { return Completed() || Dead(); }
};

struct Mover {
  int code;
  const char* name;
};
const Mover kMoves[] = {{InputLeft, "left"}, {InputRight, "right"}, {InputDown, "down"},
                        {InputUp, "up"}};

}  // namespace

bool PrepareMedia() {
  static int ready = -1;
  if (ready < 0) {
    RegisterAllEmbeddedFiles();
    ready = LoadWorldMedia() ? 1 : 0;
  }
  return ready == 1;
}

static RouteResult CompileRouteOn(const std::string& levelPath,
                                  const std::vector<uint8_t>* levelBytes,
                                  const std::string& routeFile, const std::string& routeText) {
  RouteResult result;
  if (!PrepareMedia()) {
    result.error = "the game's pictures could not be loaded";
    return result;
  }
  if (!StartLevel(levelPath, levelBytes)) {
    result.error = levelPath + ": " + LevelLoadError();
    return result;
  }
  World.SolutionLength = kSolutionEntries - 1;
  World.ReplayExhausted = 0;

  Runner run;
  int lineNo = 0, lastMove = 0;
  auto fail = [&](const std::string& why) {
    char where[160];
    std::snprintf(where, sizeof where, " (frame %d, x=%d y=%d room=%d,%d action=%d)", run.frame,
                  World.Player->X, World.Player->Y, World.RoomX, World.RoomY,
                  World.Player->Action);
    result.error = routeFile + ":" + std::to_string(lineNo) + ": " + why + where;
    return result;
  };
  // Plays `code` until `done` holds after a frame; a death or the frame limit fails.
  auto holdWith = [&](const std::function<int()>& code, const std::function<bool()>& done,
                      const std::string& what) -> bool {
    for (int k = 0; k < kStepLimit; ++k) {
      if (!run.Frame(code())) {
        fail(kTooManyRuns);
        return false;
      }
      if (Dead()) {
        fail("the character died during '" + what + "'");
        return false;
      }
      if (Completed() || done()) return true;
    }
    fail("'" + what + "' did not finish within " + std::to_string(kStepLimit) + " frames");
    return false;
  };
  auto hold = [&](int code, const std::function<bool()>& done, const std::string& what) {
    return holdWith([code] { return code; }, done, what);
  };
  auto frames = [](int n) {
    auto left = std::make_shared<int>(n);
    return [left] { return --*left <= 0; };
  };

  std::istringstream in(routeText);
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    run.line = lineNo;
    std::string line = Trim(raw.substr(0, raw.find(';')));
    if (line.empty()) continue;
    lastMove = lineNo;
    if (Completed()) return fail("the level is already completed before this line");
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    const std::string& cmd = w[0];
    std::string why;

    // Length of a step: nothing (its default), a frame count, or "until ...".
    auto length = [&](size_t at, std::function<bool()> fallback,
                      std::function<bool()>& done) -> bool {
      if (w.size() == at) {
        done = fallback;
        return true;
      }
      int n;
      if (w[at] == "until") return ParseUntil(w, at + 1, done, why);
      if (w.size() == at + 1 && ParseNumber(w[at], n) && n > 0) {
        done = frames(n);
        return true;
      }
      why = "expected a frame count or 'until ...' after '" + cmd + "'";
      return false;
    };

    const Mover* move = nullptr;
    for (const Mover& m : kMoves)
      if (cmd == m.name) move = &m;

    if (move) {
      // Held until the character stops moving, for N frames, or until a condition.
      auto still = std::make_shared<std::pair<int, int>>(World.Player->X, World.Player->Y);
      auto stopped = [still] {
        bool same = still->first == World.Player->X && still->second == World.Player->Y &&
                    (World.Player->Action == ActionNone || World.Player->Action == ActionClimb);
        *still = {World.Player->X, World.Player->Y};
        return same;
      };
      std::function<bool()> done;
      if (!length(1, stopped, done)) return fail(why);
      if (!hold(move->code, done, line)) return result;
    } else if (cmd == "wait" || cmd == "fall") {
      std::function<bool()> done;
      if (!length(1, [] { return World.Player->Action == ActionNone; }, done)) return fail(why);
      if (!hold(InputIdle, done, line)) return result;
    } else if (cmd == "jump") {
      if (w.size() != 2 || (w[1] != "left" && w[1] != "right" && w[1] != "up"))
        return fail("a jump reads 'jump left', 'jump right' or 'jump up'");
      const int code = w[1] == "left" ? InputJumpLeft : w[1] == "right" ? InputJumpRight : InputJumpUp;
      // No input during the flight, except the direction near the room's edges so that the
      // room changes there. A jump lasts one frame more or less with the walk animation's
      // phase at its start (which the previous level leaves in the game), so two idle frames
      // after the landing keep the moves that follow in step either way.
      const int heldCode = w[1] == "left" ? InputLeft : w[1] == "right" ? InputRight : InputUp;
      if (World.Player->Action != ActionNone) return fail("a jump starts only from standing");
      if (!run.Frame(code)) return fail(kTooManyRuns);
      if (World.Player->Action != ActionJump) return fail("the jump did not start (a wall overhead?)");
      auto flight = [heldCode] {
        const int x = World.Player->X, y = World.Player->Y;
        return (x < 60 || x > 700 || y < 60 || y > 520) ? heldCode : InputIdle;
      };
      if (!holdWith(flight, [] { return World.Player->Action == ActionNone; }, line)) return result;
      if (!hold(InputIdle, frames(2), line)) return result;
    } else if (cmd == "dig") {
      const int held = World.Player->State;
      if (held < HeldDrill || held > HeldScoop) return fail("no dig tool in hand");
      if (World.Player->Action != ActionNone) return fail("a dig starts only from standing");
      const int code = held <= HeldHammer ? InputDigSide : InputDigDown;
      if (!run.Frame(code)) return fail(kTooManyRuns);
      if (World.Player->Action != ActionDigSide && World.Player->Action != ActionDigDown)
        return fail("the dig did not start: no brick pair on the side faced");
      if (!hold(code, [] { return World.Player->Action == ActionNone; }, line)) return result;
    } else if (cmd == "throw") {
      const int held = World.Player->State;
      if (held != HeldKnife && held != HeldBoomerang) return fail("no knife or boomerang in hand");
      if (!run.Frame(InputThrow)) return fail(kTooManyRuns);
      if (World.Player->State != HeldNothing) return fail("the throw did not happen");
    } else if (cmd == "push") {
      if (w.size() < 2 || (w[1] != "left" && w[1] != "right"))
        return fail("a push reads 'push left' or 'push right'");
      const int code = w[1] == "left" ? InputLeft : InputRight;
      // Leans on a door until it opens and the passage through it ends.
      auto passed = std::make_shared<bool>(false);
      std::function<bool()> done = [passed] {
        const int a = World.Player->Action;
        if (a >= ActionPushDoorLeft && a <= ActionSwingDoorRight) *passed = true;
        return *passed && a == ActionNone;
      };
      if (w.size() > 2) return fail("'push' takes no length");
      if (!hold(code, done, line)) return result;
    } else if (cmd == "code") {
      int code, n;
      if (w.size() != 3 || !ParseNumber(w[1], code) || !ParseNumber(w[2], n) || code < 0 ||
          code > 255 || n < 1 || n > kStepLimit)
        return fail("a raw run reads 'code CODE FRAMES' (1.." + std::to_string(kStepLimit) +
                    " frames)");
      for (int k = 0; k < n; ++k) {
        if (!run.Frame(code)) return fail(kTooManyRuns);
        if (Dead()) return fail("the character died during '" + line + "'");
      }
    } else {
      return fail("unknown move '" + cmd + "'");
    }
  }
  // The last runs close the level: the exit's walk-out takes a few hundred idle frames.
  // What goes wrong from here is laid at the last move.
  lineNo = lastMove;
  if (!run.Frame(InputIdle)) return fail(kTooManyRuns);
  std::vector<RouteRun> runs = run.runs;
  for (int k = 0; k < kFinishLimit && !run.Over(); ++k) run.Frame(InputIdle);
  if (Dead()) return fail("the character died after the route's last line");
  if (!Completed()) return fail("the route ends without completing the level");
  result.runs = runs;
  result.frames = run.frame;
  result.ok = true;
  return result;
}

RouteResult CompileRoute(const std::string& levelPath, const std::string& routeFile,
                         const std::string& routeText) {
  return CompileRouteOn(levelPath, nullptr, routeFile, routeText);
}

RouteResult CompileRouteOnLevel(const std::vector<uint8_t>& level, const std::string& routeFile,
                                const std::string& routeText) {
  return CompileRouteOn("level", &level, routeFile, routeText);
}

bool WriteSolution(const std::vector<RouteRun>& runs, const std::string& path) {
  // The file holds each run's frames after its first; its last record is the open slot
  // that a reader replaces by the run before it.
  const int32_t n = static_cast<int32_t>(runs.size());
  for (int32_t i = 0; i < n; ++i) {
    World.SolutionData[0][i] = runs[i].code;
    World.SolutionData[1][i] = runs[i].frames - 1;
  }
  World.SolutionData[0][n] = runs.empty() ? 0 : runs.back().code;
  World.SolutionData[1][n] = runs.empty() ? 0 : runs.back().frames - 1;
  World.SolutionIndex = n;
  return SaveSolutionTo(path);
}

int ReplaySolution(const std::string& levelPath, const std::string& solutionPath, int maxFrames,
                   bool& completed, const CarriedState& carried) {
  completed = false;
  if (!PrepareMedia() || !StartLevel(levelPath)) return 0;
  if (!solutionPath.empty() && !LoadSolutionFile(solutionPath)) return 0;   // the table alone
  World.Player->FrameRate = carried.frameRate;
  World.Player->LastDirection = carried.lastDirection;
  World.PushOffset = carried.pushOffset;
  int frame = 0;
  while (frame < maxFrames) {
    PlayFrame();
    ++frame;
    if (Dead()) return frame;
    if (Completed()) {
      completed = true;
      return frame;
    }
  }
  return frame;
}
