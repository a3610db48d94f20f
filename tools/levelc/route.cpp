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
// recorded in "Played.Bin"), from the level file or its bytes when given, in the game mode
// given, the solution table then filled by the caller, and the replay switched on.
bool StartLevel(const std::string& levelPath, const std::vector<uint8_t>* levelBytes, int gameMode) {
  HeadlessStart start;
  start.level = levelPath;
  start.levelBytes = levelBytes;
  start.gameMode = gameMode;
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

// Plays the route's frames and keeps the runs of codes it fed.
class Runner {
 public:
  std::vector<RouteRun> runs;
  int frame = 0;
  int line = 0;

  // Plays one frame with `code` as the replayed input; false when a new run would be past
  // the last one a solution holds.
  bool Frame(int code) {
    if (runs.empty() || runs.back().code != code) {
      const int32_t index = static_cast<int32_t>(runs.size());
      if (!BeginReplayRun(index, code, runs.empty() ? 0 : runs.back().frames)) return false;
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

using Words = std::vector<std::string>;
using Test = std::function<bool()>;

// One route being compiled: the runner, the line at hand and the first fault.
class RouteCompiler {
 public:
  explicit RouteCompiler(const std::string& routeFile) : routeFile_(routeFile) {}

  // Each command plays its line; false once it has failed (error() says why).
  bool Move(const Words& w, int code);
  bool Wait(const Words& w, int);
  bool Jump(const Words& w, int);
  bool Dig(const Words& w, int);
  bool Throw(const Words& w, int);
  bool Push(const Words& w, int);
  bool Code(const Words& w, int);

  bool Run(const std::string& routeText);
  const std::string& error() const { return error_; }
  Runner run;

 private:
  bool Fail(const std::string& why);
  bool Frame(int code) { return run.Frame(code) || Fail("the route needs more than 5000 runs"); }
  // Plays `code` until `done` holds after a frame; a death or the frame limit fails.
  bool HoldWith(const std::function<int()>& code, const Test& done);
  bool Hold(int code, const Test& done) {
    return HoldWith([code] { return code; }, done);
  }
  // The length of a step from the words at `at`: nothing (then `fallback`), a frame count,
  // or "until ...".
  bool Length(const Words& w, size_t at, const Test& fallback, Test& done);

  std::string routeFile_, line_, error_;
  int lineNo_ = 0;
};

// The frames of a count: true from the n-th call on.
Test Frames(int n) {
  auto left = std::make_shared<int>(n);
  return [left] { return --*left <= 0; };
}

bool RouteCompiler::Fail(const std::string& why) {
  if (!error_.empty()) return false;
  char where[160];
  std::snprintf(where, sizeof where, " (frame %d, x=%d y=%d room=%d,%d action=%d)", run.frame,
                World.Player->X, World.Player->Y, World.RoomX, World.RoomY, World.Player->Action);
  error_ = routeFile_ + ":" + std::to_string(lineNo_) + ": " + why + where;
  return false;
}

bool RouteCompiler::HoldWith(const std::function<int()>& code, const Test& done) {
  for (int k = 0; k < kStepLimit; ++k) {
    if (!Frame(code())) return false;
    if (Dead()) return Fail("the character died during '" + line_ + "'");
    if (Completed() || done()) return true;
  }
  return Fail("'" + line_ + "' did not finish within " + std::to_string(kStepLimit) + " frames");
}

bool RouteCompiler::Length(const Words& w, size_t at, const Test& fallback, Test& done) {
  if (w.size() == at) {
    done = fallback;
    return true;
  }
  std::string why;
  int n;
  if (w[at] == "until") return ParseUntil(w, at + 1, done, why) || Fail(why);
  if (w.size() == at + 1 && ParseNumber(w[at], n) && n > 0) {
    done = Frames(n);
    return true;
  }
  return Fail("expected a frame count or 'until ...' after '" + w[0] + "'");
}

// Held until the character stops moving, for N frames, or until a condition.
bool RouteCompiler::Move(const Words& w, int code) {
  auto still = std::make_shared<std::pair<int, int>>(World.Player->X, World.Player->Y);
  auto stopped = [still] {
    bool same = still->first == World.Player->X && still->second == World.Player->Y &&
                (World.Player->Action == ActionNone || World.Player->Action == ActionClimb);
    *still = {World.Player->X, World.Player->Y};
    return same;
  };
  Test done;
  return Length(w, 1, stopped, done) && Hold(code, done);
}

// "wait" and "fall": no input, by default until the character stands.
bool RouteCompiler::Wait(const Words& w, int) {
  Test done;
  return Length(w, 1, [] { return World.Player->Action == ActionNone; }, done) &&
         Hold(InputIdle, done);
}

bool RouteCompiler::Jump(const Words& w, int) {
  if (w.size() != 2 || (w[1] != "left" && w[1] != "right" && w[1] != "up"))
    return Fail("a jump reads 'jump left', 'jump right' or 'jump up'");
  const int code = w[1] == "left" ? InputJumpLeft : w[1] == "right" ? InputJumpRight : InputJumpUp;
  // No input during the flight, except the direction near the room's edges so that the
  // room changes there. A jump lasts one frame more or less with the walk animation's
  // phase at its start (which the previous level leaves in the game), so two idle frames
  // after the landing keep the moves that follow in step either way.
  const int heldCode = w[1] == "left" ? InputLeft : w[1] == "right" ? InputRight : InputUp;
  if (World.Player->Action != ActionNone) return Fail("a jump starts only from standing");
  if (!Frame(code)) return false;
  if (World.Player->Action != ActionJump) return Fail("the jump did not start (a wall overhead?)");
  auto flight = [heldCode] {
    const int x = World.Player->X, y = World.Player->Y;
    return (x < 60 || x > 700 || y < 60 || y > 520) ? heldCode : InputIdle;
  };
  return HoldWith(flight, [] { return World.Player->Action == ActionNone; }) &&
         Hold(InputIdle, Frames(2));
}

bool RouteCompiler::Dig(const Words&, int) {
  const int held = World.Player->State;
  if (held < HeldDrill || held > HeldScoop) return Fail("no dig tool in hand");
  if (World.Player->Action != ActionNone) return Fail("a dig starts only from standing");
  const int code = held <= HeldHammer ? InputDigSide : InputDigDown;
  if (!Frame(code)) return false;
  if (World.Player->Action != ActionDigSide && World.Player->Action != ActionDigDown)
    return Fail("the dig did not start: no brick pair on the side faced");
  return Hold(code, [] { return World.Player->Action == ActionNone; });
}

bool RouteCompiler::Throw(const Words&, int) {
  const int held = World.Player->State;
  if (held != HeldKnife && held != HeldBoomerang) return Fail("no knife or boomerang in hand");
  if (!Frame(InputThrow)) return false;
  return World.Player->State == HeldNothing || Fail("the throw did not happen");
}

// Leans on a door until it opens and the passage through it ends.
bool RouteCompiler::Push(const Words& w, int) {
  if (w.size() < 2 || (w[1] != "left" && w[1] != "right"))
    return Fail("a push reads 'push left' or 'push right'");
  const int code = w[1] == "left" ? InputLeft : InputRight;
  auto passed = std::make_shared<bool>(false);
  Test done = [passed] {
    const int a = World.Player->Action;
    if (a >= ActionPushDoorLeft && a <= ActionSwingDoorRight) *passed = true;
    return *passed && a == ActionNone;
  };
  if (w.size() > 2) return Fail("'push' takes no length");
  return Hold(code, done);
}

// A raw run: CODE for FRAMES frames, whatever happens but a death.
bool RouteCompiler::Code(const Words& w, int) {
  int code, n;
  if (w.size() != 3 || !ParseNumber(w[1], code) || !ParseNumber(w[2], n) || code < 0 ||
      code > 255 || n < 1 || n > kStepLimit)
    return Fail("a raw run reads 'code CODE FRAMES' (1.." + std::to_string(kStepLimit) +
                " frames)");
  for (int k = 0; k < n; ++k) {
    if (!Frame(code)) return false;
    if (Dead()) return Fail("the character died during '" + line_ + "'");
  }
  return true;
}

// The route commands: the first word of a line, its handler and the handler's code.
struct Command {
  const char* name;
  bool (RouteCompiler::*handler)(const Words&, int);
  int code;
};
const Command kCommands[] = {
    {"left", &RouteCompiler::Move, InputLeft}, {"right", &RouteCompiler::Move, InputRight},
    {"down", &RouteCompiler::Move, InputDown}, {"up", &RouteCompiler::Move, InputUp},
    {"wait", &RouteCompiler::Wait, 0},         {"fall", &RouteCompiler::Wait, 0},
    {"jump", &RouteCompiler::Jump, 0},         {"dig", &RouteCompiler::Dig, 0},
    {"throw", &RouteCompiler::Throw, 0},       {"push", &RouteCompiler::Push, 0},
    {"code", &RouteCompiler::Code, 0},
};

bool RouteCompiler::Run(const std::string& routeText) {
  int lastMove = 0;
  std::istringstream in(routeText);
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo_;
    run.line = lineNo_;
    line_ = Trim(raw.substr(0, raw.find(';')));
    if (line_.empty()) continue;
    lastMove = lineNo_;
    if (Completed()) return Fail("the level is already completed before this line");
    std::istringstream words(line_);
    Words w;
    for (std::string s; words >> s;) w.push_back(s);
    const Command* command = nullptr;
    for (const Command& c : kCommands)
      if (w[0] == c.name) command = &c;
    if (!command) return Fail("unknown move '" + w[0] + "'");
    if (!(this->*command->handler)(w, command->code)) return false;
  }
  // The last runs close the level: the exit's walk-out takes a few hundred idle frames.
  // What goes wrong from here is laid at the last move.
  lineNo_ = lastMove;
  if (!Frame(InputIdle)) return false;
  const std::vector<RouteRun> runs = run.runs;
  for (int k = 0; k < kFinishLimit && !run.Over(); ++k)
    if (!Frame(InputIdle)) return false;
  if (Dead()) return Fail("the character died after the route's last line");
  if (!Completed()) return Fail("the route ends without completing the level");
  if (runs.size() > static_cast<size_t>(kSolutionEntries - 1))
    return Fail("the route needs more than 5000 runs");
  run.runs = runs;
  return true;
}

}  // namespace

bool PrepareMedia() {
  static int ready = -1;
  if (ready < 0) {
    RegisterAllEmbeddedFiles();
    ready = LoadWorldMedia() ? 1 : 0;
  }
  return ready == 1;
}

static RouteResult CompileRouteOn(const std::string& levelPath, const std::vector<uint8_t>* levelBytes,
                                  const std::string& routeFile, const std::string& routeText,
                                  int gameMode) {
  RouteResult result;
  if (!PrepareMedia()) {
    result.error = "the game's pictures could not be loaded";
    return result;
  }
  if (!StartLevel(levelPath, levelBytes, gameMode)) {
    result.error = levelPath + ": " + LevelLoadError();
    return result;
  }
  World.SolutionLength = kSolutionEntries - 1;
  World.ReplayExhausted = 0;

  RouteCompiler compiler(routeFile);
  if (!compiler.Run(routeText)) {
    result.error = compiler.error();
    return result;
  }
  result.runs = compiler.run.runs;
  result.frames = compiler.run.frame;
  result.ok = true;
  return result;
}

RouteResult CompileRoute(const std::string& levelPath, const std::string& routeFile,
                         const std::string& routeText, int gameMode) {
  return CompileRouteOn(levelPath, nullptr, routeFile, routeText, gameMode);
}

RouteResult CompileRouteOnLevel(const std::vector<uint8_t>& level, const std::string& routeFile,
                                const std::string& routeText, int gameMode) {
  return CompileRouteOn("level", &level, routeFile, routeText, gameMode);
}

int ReplaySolution(const std::string& levelPath, const std::string& solutionPath, int maxFrames,
                   bool& completed, const CarriedState& carried, int gameMode) {
  completed = false;
  if (!PrepareMedia() || !StartLevel(levelPath, nullptr, gameMode)) return 0;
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
