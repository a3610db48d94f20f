// The replay checker, run as the content checks run it.
#include <cstdio>
#include <regex>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"

namespace {

using namespace wt;

// The status stays -1 when the tool could not be started or the command did not exit normally.
// Last() gives an empty string when there was no output, so a failed run can still be compared.
struct ToolRun {
  int status = -1;
  std::vector<std::string> lines;
  std::string err;
  std::string Last() const { return lines.empty() ? "" : lines.back(); }
};

// Runs the tool with its working directory in `cwd`.
ToolRun RunTool(const TempDir& cwd, const std::string& args) {
  // The arguments go through a shell as they are, so callers must quote any path or value that
  // holds spaces or is empty.
  ToolRun r;
  std::string errFile = cwd / "stderr.txt";
  // SDL's dummy drivers let the tool run without a display or a sound device.
  std::string cmd = "cd '" + cwd.path.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                    std::string(SUNKEEP_REPLAY_TOOL) + "' " + args + " 2>'" + errFile + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  std::string line;
  // fgets hands over at most 511 characters at a time, so a longer line arrives in pieces and is
  // stored only when its newline comes. Output after the last newline is dropped.
  while (fgets(buf, sizeof buf, p)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      r.lines.push_back(line);
      line.clear();
    }
  }
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::vector<uint8_t> e = ReadBytes(errFile);
  r.err.assign(e.begin(), e.end());
  // The error file lies in the tool's working directory and has to go before a test checks that
  // the tool left that folder empty.
  std::filesystem::remove(errFile);
  return r;
}

// Inputs are kept apart from the working directory, so whatever appears in cwd was put there by
// the run. Write returns the path already in single quotes, ready for RunTool's command line.
struct Files {
  TempDir dir;
  TempDir cwd;
  std::string Write(const std::string& fixture) {
    std::string path = dir / fixture;
    WriteBytes(path, LoadHexFixture(fixture));
    return "'" + path + "'";
  }
};

// The key must start the line or follow a space, and its value runs to the next space: "frames" in
// "outcome=timeout frames=50" gives "50". A key that is absent gives an empty string. The key
// becomes part of the pattern, so it must not hold regex characters.
std::string Field(const std::string& line, const std::string& key) {
  std::smatch m;
  std::regex re("(^| )" + key + "=([^ ]*)");
  return std::regex_search(line, m, re) ? m[2].str() : "";
}

TEST(ReplayTool, HandWrittenRouteCollectsDigsJumpsAndExits) {
  Files f;
  std::string level = f.Write("route_level.hex"), sol = f.Write("route_solution.hex");
  ToolRun r = RunTool(f.cwd, level + " " + sol + " --trace");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string last = r.Last();
  EXPECT_TRUE(std::regex_match(last, std::regex("outcome=completed frames=[0-9]+ score=600 lives=2 "
                                                "x=-?[0-9]+ y=504 room=0,0 gold_left=0")))
      << last;
  int frames = std::stoi(Field(last, "frames"));
  int x = std::stoi(Field(last, "x"));
  // The range is two pixels either side of 26 * 24 + 24 = 648.
  EXPECT_GE(x, 26 * 24 + 22);   // walked into the door at its middle
  EXPECT_LE(x, 26 * 24 + 26);
  // One trace line per frame before the outcome, each with the fields of the frame.
  ASSERT_EQ(static_cast<int>(r.lines.size()), frames + 1);
  std::regex traceLine("frame=[0-9]+ x=-?[0-9]+ y=-?[0-9]+ action=[0-9]+ pic=[0-9]+ held=[0-9]+ "
                       "room=[0-5],[0-5] code=[0-9]+");
  bool dug = false, jumped = false;
  for (int i = 0; i < frames; ++i) {
    ASSERT_TRUE(std::regex_match(r.lines[i], traceLine)) << r.lines[i];
    ASSERT_EQ(Field(r.lines[i], "frame"), std::to_string(i + 1));
    // Both fields must match on the same frame, so the action without the tool in hand does not
    // count.
    dug |= Field(r.lines[i], "action") == "9" && Field(r.lines[i], "held") == "7";
    jumped |= Field(r.lines[i], "action") == "13";
  }
  EXPECT_TRUE(dug);
  EXPECT_TRUE(jumped);
  // The last frames are the exit: not a single input code after the entries ran out.
  EXPECT_EQ(Field(r.lines[frames - 1], "action"), "26");
  EXPECT_EQ(Field(r.lines[frames - 1], "code"), "0");
  // Nothing written where it ran.
  EXPECT_TRUE(std::filesystem::is_empty(f.cwd.path));
}

TEST(ReplayTool, RunsOutOfEntriesOrOfFrames) {
  Files f;
  std::string level = f.Write("route_level.hex");
  // Two idle runs of ten frames each, then 600 frames with nothing more to play.
  std::string idle = f.dir / "idle.sol";
  // The count of 1 makes the second record the open slot. Its own length of 0 is replaced by a
  // copy of the first run, 9 + 1 = 10 frames, which gives 10 + 10 + 600 = 620.
  WriteBytes(idle, ParseHexFixture("i:1 00 i:9 00 i:0"));
  ToolRun r = RunTool(f.cwd, level + " '" + idle + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Last(), "outcome=exhausted frames=620 score=0 lives=2 x=48 y=504 room=0,0 gold_left=1");

  // Fifty frames are too few to finish the route. Running into the limit is an outcome and not an
  // error, so the status is still 0.
  ToolRun t = RunTool(f.cwd, level + " " + f.Write("route_solution.hex") + " --frames 50 --mode 2");
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_EQ(Field(t.Last(), "outcome"), "timeout");
  EXPECT_EQ(Field(t.Last(), "frames"), "50");
}

TEST(ReplayTool, RefusedFilesGiveTheirReasonAndFail) {
  Files f;
  std::string level = f.Write("route_level.hex"), sol = f.Write("route_solution.hex");
  struct Case {
    std::string args;
    std::string reason;
  } cases[] = {
      {f.Write("truncated_tiles.hex") + " " + sol, "tiles"},
      {f.Write("room_column_200.hex") + " " + sol, "room coordinate"},
      {level + " " + f.Write("solution_count_zero.hex"), "count"},
      {level + " " + f.Write("solution_truncated.hex"), "shorter"},
      {level + " '" + (f.dir / "no such.sol") + "'", "cannot open"},
      {level, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ToolRun r = RunTool(f.cwd, c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // A refusal speaks only on stderr; a script reading stdout never sees a partial result.
    EXPECT_TRUE(r.lines.empty());
  }
}

TEST(ReplayTool, CountsAreDecimalDigitsOnly) {
  Files f;
  std::string args = f.Write("route_level.hex") + " " + f.Write("route_solution.hex");
  for (const char* frames : {"12x", "", "-5", "+5", " 5", "0", "99999999999999999999999", "0x10"}) {
    SCOPED_TRACE(frames);
    // The quotes pass the empty string and " 5" to the tool as one argument each, where the shell
    // would otherwise drop or trim them.
    ToolRun r = RunTool(f.cwd, args + " --frames '" + frames + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
  }
  // 4294967297 is 2^32 + 1 and would turn into the valid mode 1 if it were cut to 32 bits before
  // the range check.
  for (const char* mode : {"1x", "3", "4294967297"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(RunTool(f.cwd, args + " --mode " + mode).status, 2);
  }
  // Leading zeros are accepted and the value is read as decimal.
  EXPECT_EQ(Field(RunTool(f.cwd, args + " --frames 007").Last(), "frames"), "7");
}

// Stopped while it plays (here blocked on a full output pipe), the tool removes its
// scratch folder and ends by the signal that stopped it.
TEST(ReplayTool, AStopSignalRemovesTheScratchFolder) {
  Files f;
  // execl passes arguments without a shell, so the quoted path from Files::Write would not name
  // the file here.
  const std::string level = f.dir / "route_level.hex";
  WriteBytes(level, LoadHexFixture("route_level.hex"));
  const std::string idle = f.dir / "idle.sol";
  // Three idle runs of 3001 frames, the open slot included, give 9003 trace lines, far more than a
  // pipe's usual 64 KiB on Linux can take.
  WriteBytes(idle, ParseHexFixture("i:2 00 i:3000 00 i:3000 00 i:0"));
  for (int signo : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signo);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(SUNKEEP_REPLAY_TOOL, SUNKEEP_REPLAY_TOOL, level.c_str(), idle.c_str(), "--trace",
            static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit ends the child without running the test program's own
      // exit handlers or flushing its copied buffers.
      _exit(127);
    }
    // The read end stays open until the tool has ended; closing it sooner would stop the tool with
    // SIGPIPE instead of the signal under test.
    close(out[1]);   // nobody reads: the trace fills the pipe and the tool waits
    // The folder's name carries the tool's process id, which is the one fork returned because exec
    // keeps it.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sunkeep-replay-" + std::to_string(pid));
    // Waits up to four seconds (200 times 20 ms) for the folder, then a little longer so that the
    // tool is well into its trace when the signal arrives.
    for (int i = 0; i < 200 && !std::filesystem::exists(scratch); ++i) usleep(20000);
    ASSERT_TRUE(std::filesystem::exists(scratch));
    usleep(100000);
    kill(pid, signo);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    // The tool must die by the signal itself; cleaning up and then exiting with a normal status
    // would fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << status;
    EXPECT_FALSE(std::filesystem::exists(scratch));
  }
}

}  // namespace
