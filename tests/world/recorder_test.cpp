// The recorder's runs, the replay feed and the solution files.
#include "fixture.h"

namespace {

using namespace wt;

// Each code stands for one frame. Only a change of code stores a run, so the last run in a list
// stays open and the tests end their lists with a different code to close the one they check.
void Record(const std::vector<int32_t>& codes) {
  for (int32_t c : codes) RecordInputStep(c);
}

// Both ends are included, so Entries(0, SolutionIndex - 1) gives just the stored runs, and nothing
// at all when the index is 0.
std::vector<std::pair<int32_t, int32_t>> Entries(int32_t from, int32_t to) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = from; i <= to; ++i) out.push_back({World.SolutionData[0][i], World.SolutionData[1][i]});
  return out;
}

using Runs = std::vector<std::pair<int32_t, int32_t>>;

// Recording starts inside an idle run with count 0. That first run counts all its frames, while a
// later one starts at 0 on the frame that opens it: in the third case two idle frames store 2, but
// three frames of code 2 also store 2.
TEST(Recorder, RunsAreStoredWhenTheCodeChanges) {
  struct Case {
    std::vector<int32_t> codes;
    Runs stored;
  } cases[] = {
      {{2, 2}, {{0, 0}}},                        // first frame has another code: (0, 0)
      {{0, 0, 0, 0, 2}, {{0, 4}}},               // four idle frames count 4
      {{0, 0, 2, 2, 2, 1, 1, 100}, {{0, 2}, {2, 2}, {1, 1}}},
  };
  for (const Case& c : cases) {
    FreshWorld();
    Record(c.codes);
    // Asserted first because the index sets the range that the next line reads.
    ASSERT_EQ(World.SolutionIndex, static_cast<int32_t>(c.stored.size()));
    EXPECT_EQ(Entries(0, World.SolutionIndex - 1), c.stored);
  }
}

TEST(Recorder, HeldRightForTenFramesPlaysBackForTenFrames) {
  TempDir dir;
  FreshWorld();
  Record({0, 0});
  for (int i = 0; i < 10; ++i) RecordInputStep(InputRight);
  RecordInputStep(InputLeft);
  // Ten frames held are stored as 9, since the frame that opened the run is not counted.
  EXPECT_EQ(Entries(1, 1), (Runs{{2, 9}}));
  ASSERT_TRUE(SaveSolutionTo(dir / "s.SOL"));

  ResetLevelState();
  World.SolutionPlaying = 1;
  ASSERT_TRUE(LoadSolutionFile(dir / "s.SOL"));
  std::vector<int32_t> played;
  for (int i = 0; i < 13; ++i) {
    played.push_back(ReplayCode());
    AdvanceReplay();
  }
  // Loading adds one to each count. The held run gets its ten frames back, from 9 to 10, but the
  // opening idle run, which already counted both its frames, now plays three: 3 + 10 = 13 frames.
  std::vector<int32_t> expect = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(Entries(1, 1), (Runs{{2, 10}}));
  EXPECT_EQ(played, expect);
}

// A file holds a 4-byte count, then a code byte and a 4-byte run length per record, with one
// record more than the count says. That extra record is the open slot, whose content does not
// matter because the load replaces it.
TEST(Recorder, SaveWritesTheOpenSlotAndLoadCopiesTheLastEntryOverIt) {
  TempDir dir;
  FreshWorld();
  World.SolutionData[0][3] = 7;   // stale content at the open slot
  World.SolutionData[1][3] = 44;
  Record({0, 0, 2, 2, 2, 1, 1, 100});
  ASSERT_TRUE(SaveSolutionTo(dir / "s.SOL"));
  // Three stored runs, then slot 3 as it stood: the 7 and 44 set above are written although no run
  // was recorded there.
  std::vector<uint8_t> expect = ParseHexFixture("i:3 00 i:2 02 i:2 01 i:1 07 i:44");
  EXPECT_EQ(ReadBytes(dir / "s.SOL"), expect);

  WriteBytes(dir / "four.SOL", LoadHexFixture("solution_four_records.hex"));
  World.SolutionPlaying = 1;
  ASSERT_TRUE(LoadSolutionFile(dir / "four.SOL"));
  EXPECT_EQ(World.SolutionLength, 3);
  // Each stored length is raised by one, and slot 3 repeats slot 2 whatever the file's fourth
  // record says.
  EXPECT_EQ(Entries(0, 3), (Runs{{0, 3}, {2, 3}, {1, 2}, {1, 2}}));
  EXPECT_EQ(World.SolutionPlaying, 1);
}

TEST(Recorder, ReplayPastItsLastEntryGivesNoInputAndStaysInTheTable) {
  TempDir dir;
  FreshWorld();
  // If the replay walked on past slot 3, these would show up as 50 frames of InputRight instead of
  // idle ones.
  World.SolutionData[0][4] = InputRight;   // stale entries beyond the loaded ones
  World.SolutionData[1][4] = 50;
  WriteBytes(dir / "four.SOL", LoadHexFixture("solution_four_records.hex"));
  World.SolutionPlaying = 1;
  ASSERT_TRUE(LoadSolutionFile(dir / "four.SOL"));
  std::vector<int32_t> played;
  for (int i = 0; i < 14; ++i) {
    played.push_back(ReplayCode());
    AdvanceReplay();
  }
  // (0, 3), (2, 3), (1, 2), (1, 2), then nothing.
  std::vector<int32_t> expect = {0, 0, 0, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(played, expect);
  EXPECT_LE(World.SolutionIndex, 3);
  EXPECT_EQ(World.ReplayExhausted, 1);
}

// An entry gives its code before its count is used up, so a count of 0 still takes one frame: code
// 3 plays once and a single advance moves on to code 4.
TEST(Recorder, EntryOfCountZeroPlaysOneFrame) {
  FreshWorld();
  World.SolutionPlaying = 1;
  World.SolutionLength = 2;
  World.SolutionData[0][0] = 3; World.SolutionData[1][0] = 0;
  World.SolutionData[0][1] = 4; World.SolutionData[1][1] = 2;
  World.SolutionData[0][2] = 4; World.SolutionData[1][2] = 2;
  EXPECT_EQ(ReplayCode(), 3);
  AdvanceReplay();
  EXPECT_EQ(ReplayCode(), 4);
}

TEST(Recorder, RefusedSolutionFilesLeaveTheLevelLive) {
  for (const char* name : {"solution_count_zero.hex", "solution_count_6000.hex", "solution_truncated.hex"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    FreshWorld();
    // A marker that shows whether a refused file wrote into the table before the refusal.
    World.SolutionData[0][0] = 9;
    World.SolutionPlaying = 1;
    WriteBytes(dir / "bad.SOL", LoadHexFixture(name));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadSolutionFile(dir / "bad.SOL"));
    const std::string err = testing::internal::GetCapturedStderr();
    // A file that was read but is malformed is reported with "refused:" before the reason; one
    // that could not be read, in the loop further down, has the reason straight after its path.
    EXPECT_EQ(err, "solution " + (dir / "bad.SOL") + " refused: " + SolutionLoadError() + "\n");
    EXPECT_FALSE(SolutionLoadError().empty());
    EXPECT_EQ(World.SolutionPlaying, 0);
    EXPECT_EQ(World.SolutionData[0][0], 9);   // nothing copied in
    EXPECT_EQ(World.SolutionLength, 0);
  }
  // Missing, a device that never ends, larger than 5001 records: not read, and said why.
  TempDir dir;
  std::vector<uint8_t> huge = LoadHexFixture("solution_four_records.hex");
  // One byte more than a 4-byte count and 5001 records of 5 bytes: 25010 bytes, the smallest size
  // over the limit.
  huge.resize(4 + 5 * 5001 + 1, 0);
  WriteBytes(dir / "huge.SOL", huge);
  for (const std::string& path : {dir / "missing.SOL", std::string("/dev/zero"), dir / "huge.SOL"}) {
    SCOPED_TRACE(path);
    // A failed load clears SolutionPlaying, so each path needs a new world with the flag set
    // again.
    FreshWorld();
    World.SolutionPlaying = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadSolutionFile(path));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "solution " + path + " " + SolutionLoadError() + "\n");
    EXPECT_EQ(World.SolutionPlaying, 0);
  }
}

// The longest run a file can hold plays as the longest a table entry can (no overflow).
TEST(Recorder, LongestRunLoadsWithoutOverflow) {
  FreshWorld();
  ASSERT_TRUE(LoadSolutionBytes(LoadHexFixture("solution_run_max.hex")));
  EXPECT_EQ(World.SolutionData[1][0], 4);
  // Adding the usual one must stop at INT32_MAX; a wrapped count would be negative and end the run
  // at once.
  EXPECT_EQ(World.SolutionData[1][1], INT32_MAX);
  EXPECT_EQ(World.SolutionData[1][2], INT32_MAX);   // the open slot takes the run before it
  // Four advances use up the first entry, whose count is 4, and the next code comes from the
  // longest run.
  for (int i = 0; i < 4; ++i) AdvanceReplay();
  EXPECT_EQ(ReplayCode(), InputRight);
  for (int i = 0; i < 1000; ++i) AdvanceReplay();
  EXPECT_EQ(ReplayCode(), InputRight);
}

TEST(Recorder, SolutionsAreReadFromLevelsAndWrittenToPlayerLevels) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "Levels");
  std::filesystem::create_directories(dir.path / "PlayerLevels");
  FreshWorld();
  World.GameDirSlash = dir.path.string() + "/";
  World.PlayerLevelsDir = World.GameDirSlash + "PlayerLevels/";
  World.LevelName = "TUT3";
  // Stores (0, 1) and (5, 1) and leaves the run of 2 open, hence the length of 2 after loading.
  Record({0, 5, 5, 2});
  ASSERT_TRUE(SaveSolution());
  EXPECT_TRUE(std::filesystem::exists(dir.path / "PlayerLevels" / "TUT3.SOL"));
  World.SolutionPlaying = 1;
  LoadSolution();   // nothing in Levels/: played live
  EXPECT_EQ(World.SolutionPlaying, 0);
  // Saving and loading use different folders, so a saved solution is found only once it is copied
  // into Levels.
  std::filesystem::copy_file(dir.path / "PlayerLevels" / "TUT3.SOL", dir.path / "Levels" / "TUT3.SOL");
  World.SolutionPlaying = 1;
  LoadSolution();
  EXPECT_EQ(World.SolutionPlaying, 1);
  EXPECT_EQ(World.SolutionLength, 2);

  World.PlayerLevelsDir = dir.path.string() + "/missing/";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveSolution());
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(Recorder, RecordingStopsWhenTheTableIsFull) {
  FreshWorld();
  World.SolutionData[0][5000] = 77;
  // The code changes on every step, so each step stores one run until the table is full. Step 0
  // closes the opening idle run into slot 0, and step i closes the code of step i - 1 into slot i.
  for (int i = 0; i < 6000; ++i) RecordInputStep(i % 2 ? InputLeft : InputRight);
  EXPECT_EQ(World.SolutionIndex, 5000);
  EXPECT_EQ(World.SolutionData[0][5000], 77);
  // Slot 4999 is filled at i = 4999 with the code of i = 4998, which is even and so InputRight.
  EXPECT_EQ(World.SolutionData[0][4999], InputRight);   // the code of the 4999th step
}

// Runs are written in the solution format (their count, each run's frames after its
// first, the last run again as the open slot), and what a solution cannot hold is refused
// instead of written past the table.
TEST(Recorder, RunsEncodeInTheSolutionFormatAndTheTableBoundHolds) {
  TempDir dir;
  FreshWorld();
  EXPECT_EQ(EncodeSolutionRuns({{InputIdle, 4}, {InputLeft, 2}}),
            ParseHexFixture("i:2  00 i:3  01 i:1  01 i:1"));
  EXPECT_EQ(EncodeSolutionRuns({}), ParseHexFixture("i:0  00 i:0"));

  // As many runs as the table has entries are already too many, because the repeated last run
  // needs an entry of its own.
  const std::vector<SolutionRun> tooMany(kSolutionEntries, {InputLeft, 1});
  EXPECT_FALSE(SaveSolutionRuns(tooMany, dir / "long.SOL"));
  EXPECT_FALSE(std::filesystem::exists(dir / "long.SOL"));
  // The run's length lands one slot below the number passed in. The next higher number is refused,
  // which marks the bound exactly.
  EXPECT_TRUE(BeginReplayRun(kSolutionEntries - 2, InputLeft, 7));
  EXPECT_EQ(World.SolutionData[1][kSolutionEntries - 3], 7);
  EXPECT_FALSE(BeginReplayRun(kSolutionEntries - 1, InputLeft, 7));
}

}  // namespace
