// The input recorder, the replay feed and the solution files.
//
// A recording is a table of runs (code, frames after the first). The open run is stored
// when the code changes; the run open at the end of a play is never stored. A loaded
// solution holds frame counts (one more than the file's runs).
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "world/world.h"

namespace {

constexpr int32_t kLastEntry = kSolutionEntries - 1;   // 5000
// The largest solution file: the count and 5001 records.
constexpr size_t kMaxSolutionFileBytes = 4 + 5 * static_cast<size_t>(kSolutionEntries);

std::string gSolutionError;

void PutInt(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

int32_t GetInt(const std::vector<uint8_t>& b, size_t at) {
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(b[at + k]) << (8 * k);
  return static_cast<int32_t>(u);
}

}  // namespace

void RecordInputStep(int32_t code) {
  World.RecCode = code;
  if (World.RecLastCode == World.RecCode) {
    ++World.SolutionTicks;
    return;
  }
  // A full table stops the recording: entry 5000 stays the open slot.
  if (World.SolutionIndex >= kLastEntry) return;
  World.SolutionData[0][World.SolutionIndex] = World.RecLastCode;
  World.SolutionData[1][World.SolutionIndex] = World.SolutionTicks;
  ++World.SolutionIndex;
  World.RecLastCode = World.RecCode;
  World.SolutionTicks = 0;
}

void RecordLiveStep(int32_t code) {
  if (!Replaying()) RecordInputStep(code);
}

PlayInput ReplayInput() {
  PlayInput in;
  in.Replay = 1;
  in.Code = ReplayCode();
  return in;
}

int32_t ReplayCode() {
  if (World.ReplayExhausted) return 0;
  int32_t i = World.SolutionIndex;
  if (i < 0 || i > kLastEntry) return 0;
  return World.SolutionData[0][i];
}

void AdvanceReplay() {
  if (World.ReplayExhausted) return;
  ++World.SolutionTicks;
  if (World.SolutionData[1][World.SolutionIndex] <= World.SolutionTicks) {
    World.SolutionTicks = 0;
    // Past the last loaded entry the replay gives no input and its index stays put.
    if (World.SolutionIndex >= World.SolutionLength || World.SolutionIndex >= kLastEntry)
      World.ReplayExhausted = 1;
    else
      ++World.SolutionIndex;
  }
}

const std::string& SolutionLoadError() { return gSolutionError; }

bool LoadSolutionBytes(const std::vector<uint8_t>& bytes) {
  gSolutionError.clear();
  int32_t n = 0;
  if (bytes.size() < 4) {
    gSolutionError = "file too short for its count";
  } else {
    n = GetInt(bytes, 0);
    if (n < 1 || n > kLastEntry)
      gSolutionError = "run count outside 1..5000";
    else if (bytes.size() < 4 + 5 * static_cast<size_t>(n + 1))
      gSolutionError = "file shorter than its count";
  }
  if (!gSolutionError.empty()) {
    World.SolutionPlaying = 0;
    return false;
  }
  World.SolutionLength = n;
  for (int32_t i = 0; i <= n; ++i) {
    size_t at = 4 + 5 * static_cast<size_t>(i);
    World.SolutionData[0][i] = bytes[at];
    // Frames played: the run plus its first frame; the longest run stays the longest.
    const int32_t run = GetInt(bytes, at + 1);
    World.SolutionData[1][i] = run == INT32_MAX ? run : run + 1;
  }
  World.SolutionData[0][n] = World.SolutionData[0][n - 1];
  World.SolutionData[1][n] = World.SolutionData[1][n - 1];
  World.ReplayExhausted = 0;
  return true;
}

bool LoadSolutionFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, why, kMaxSolutionFileBytes)) {
    gSolutionError = "cannot be read: " + why;
    std::fprintf(stderr, "solution %s %s\n", path.c_str(), gSolutionError.c_str());
    World.SolutionPlaying = 0;
    return false;
  }
  if (!LoadSolutionBytes(bytes)) {
    std::fprintf(stderr, "solution %s refused: %s\n", path.c_str(), gSolutionError.c_str());
    return false;
  }
  return true;
}

void LoadSolution() { LoadSolutionFile(World.GameDirSlash + "Levels/" + World.LevelName + ".SOL"); }

namespace {

// The file: the run count n, then n + 1 records of the code's byte and the count stored.
template <class Record>
std::vector<uint8_t> EncodeRecords(int32_t n, Record record) {
  std::vector<uint8_t> out;
  PutInt(out, n);
  for (int32_t i = 0; i <= n; ++i) {
    const auto [code, count] = record(i);
    out.push_back(static_cast<uint8_t>(code & 0xFF));
    PutInt(out, count);
  }
  return out;
}

bool WriteSolutionFile(const std::string& path, const std::vector<uint8_t>& out) {
  if (!WriteFileAtomic(path, out)) {
    std::fprintf(stderr, "solution %s not saved: cannot write the file\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool SaveSolutionTo(const std::string& path) {
  int32_t n = World.SolutionIndex;
  if (n < 0) n = 0;
  if (n > kLastEntry) n = kLastEntry;
  return WriteSolutionFile(path, EncodeRecords(n, [](int32_t i) {
    return std::pair{World.SolutionData[0][i], World.SolutionData[1][i]};
  }));
}

std::vector<uint8_t> EncodeSolutionRuns(const std::vector<SolutionRun>& runs) {
  const int32_t n = static_cast<int32_t>(runs.size());
  return EncodeRecords(n, [&](int32_t i) {
    if (runs.empty()) return std::pair{0, 0};
    const SolutionRun& run = runs[static_cast<size_t>(i < n ? i : n - 1)];
    return std::pair{run.code, run.frames - 1};
  });
}

bool SaveSolutionRuns(const std::vector<SolutionRun>& runs, const std::string& path) {
  if (runs.size() > static_cast<size_t>(kLastEntry)) {
    std::fprintf(stderr, "solution %s not saved: more than %d runs\n", path.c_str(), kLastEntry);
    return false;
  }
  return WriteSolutionFile(path, EncodeSolutionRuns(runs));
}

bool BeginReplayRun(int32_t index, int32_t code, int32_t framesBefore) {
  if (index < 0 || index >= kLastEntry) return false;
  WorldState& w = World;
  if (index > 0) {
    // The run before is closed: the replay moves on to this one.
    w.SolutionData[1][index - 1] = framesBefore;
    w.SolutionIndex = index;
    w.SolutionTicks = 0;
  }
  w.SolutionData[0][index] = code;
  w.SolutionData[1][index] = kOpenRunFrames;
  return true;
}

bool SaveSolution() { return SaveSolutionTo(World.PlayerLevelsDir + World.LevelName + ".SOL"); }
