// Generates the effects and the music into a temporary folder and checks them decoded.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio.h"

namespace fs = std::filesystem;

namespace {

const char* const kEffects[] = {"Gold", "Options", "Jump", "HitFloor", "Drill", "Pick",
    "Scoop", "Hammer", "Fall", "Item", "Knife", "Boome", "Ladder", "Floor", "CrtWall",
    "CloseCof", "Killed", "KillEnmy", "Pony", "CrtPony", "RLDoor", "PushSton", "RollStop",
    "AllGold", "Exiting"};

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
  double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
};

Decoded Decode(const std::string& path) {
  Decoded d;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return d;
  vorbis_info* info = ov_info(&file, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  char buffer[8192];
  int section = 0;
  for (;;) {
    const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n < 0) {
      ov_clear(&file);
      return d;
    }
    if (n == 0) break;
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    d.samples.insert(d.samples.end(), s, s + n / 2);
  }
  ov_clear(&file);
  d.ok = true;
  return d;
}

std::vector<char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Peak(const Decoded& d) {
  int peak = 0;
  for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Root-mean-square level of the loudest 50 ms window, in full-scale units.
double LoudestWindowRms(const Decoded& d) {
  const size_t window = static_cast<size_t>(d.rate / 20);
  double best = 0;
  for (size_t start = 0; start + window <= d.Frames(); start += window / 2) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i)
      for (int c = 0; c < d.channels; ++c) {
        const double v = d.samples[i * d.channels + c] / 32768.0;
        sum += v * v;
      }
    best = std::max(best, std::sqrt(sum / (window * d.channels)));
  }
  return best;
}

class AudioFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("sunkeep_audio_" + std::to_string(getpid())));
    fs::remove_all(*root_);
    ASSERT_TRUE(GenerateEffects((*root_ / "a").string()));
    ASSERT_TRUE(GenerateMusic((*root_ / "a" / "Music").string()));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
    root_ = nullptr;
  }
  static fs::path Dir() { return *root_ / "a"; }
  static fs::path* root_;
};
fs::path* AudioFiles::root_ = nullptr;

TEST_F(AudioFiles, EffectsDecodeShortUnclippedAndFaded) {
  int underShort = 0;
  std::vector<double> levels;
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Decoded d = Decode((Dir() / "Sfx" / (std::string(name) + ".ogg")).string());
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    ASSERT_GT(d.Frames(), 0u);
    EXPECT_LE(d.Seconds(), 2.0);
    if (d.Seconds() < 0.6) ++underShort;
    EXPECT_LT(Peak(d), 32767);
    // Faded edges: the first and last samples are near silence, so no click.
    for (int c = 0; c < d.channels; ++c) {
      EXPECT_LT(std::abs(d.samples[c]), 600);
      EXPECT_LT(std::abs(d.samples[d.samples.size() - d.channels + c]), 600);
    }
    levels.push_back(LoudestWindowRms(d));
  }
  EXPECT_GT(underShort, 25 / 2) << "most effects are under 0.6 s";
  // Same loudness: the loudest moments of all effects lie within about 3 dB of each other.
  const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_GT(*low, 0.05);
  EXPECT_LT(*high / *low, 1.5);
}

TEST_F(AudioFiles, TracksAreLongStereoAndLoopSeamlessly) {
  const std::vector<MusicTrack> tracks = MusicTracks();
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].file, "Title.ogg");
  EXPECT_EQ(tracks[1].file, "Song1.ogg");
  for (const MusicTrack& track : tracks) {
    SCOPED_TRACE(track.file);
    const Decoded d = Decode((Dir() / "Music" / track.file).string());
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    // Exactly the bars written: no codec padding at either end to break the loop.
    EXPECT_EQ(static_cast<int64_t>(d.Frames()), track.frames);
    EXPECT_GE(d.Seconds(), 60.0);
    EXPECT_LT(Peak(d), 32767);
    EXPECT_GT(LoudestWindowRms(d), 0.1) << "real music, not silence";
    // The seam: going from the last frame to the first is a step no bigger than the music
    // takes around it, or than its ordinary step from one sample to the next.
    ASSERT_GT(d.Frames(), 200u);
    const size_t n = d.Frames();
    for (int c = 0; c < 2; ++c) {
      auto at = [&](size_t frame) { return static_cast<int>(d.samples[(frame % n) * 2 + c]); };
      int localStep = 0;
      for (size_t k = n - 64; k < n + 64; ++k)
        if (k != n - 1) localStep = std::max(localStep, std::abs(at(k + 1) - at(k)));
      double meanStep = 0;
      for (size_t k = 1; k < n; ++k) meanStep += std::abs(at(k) - at(k - 1));
      meanStep /= static_cast<double>(n - 1);
      const int seam = std::abs(at(0) - at(n - 1));
      EXPECT_LE(seam, std::max<double>(localStep, meanStep)) << "channel " << c;
    }
    // No gap either: the music still sounds in the last and the first 50 ms.
    auto rms = [&](size_t from, size_t count) {
      double sum = 0;
      for (size_t i = from; i < from + count; ++i)
        for (int c = 0; c < 2; ++c) sum += std::pow(d.samples[i * 2 + c] / 32768.0, 2);
      return std::sqrt(sum / (2 * count));
    };
    const size_t window = 2205;
    EXPECT_GT(rms(n - window, window), 0.02);
    EXPECT_GT(rms(0, window), 0.02);
  }
}

TEST_F(AudioFiles, GeneratingAgainGivesTheSameBytes) {
  const fs::path again = *root_ / "b";
  ASSERT_TRUE(GenerateEffects(again.string()));
  ASSERT_TRUE(GenerateMusic((again / "Music").string()));
  std::vector<fs::path> files;
  for (const char* name : kEffects) files.push_back(fs::path("Sfx") / (std::string(name) + ".ogg"));
  files.push_back(fs::path("Music") / "Title.ogg");
  files.push_back(fs::path("Music") / "Song1.ogg");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<char> first = ReadBytes(Dir() / file);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadBytes(again / file));
  }
}

TEST(AudioGenerator, ReportsAnUnwritableFolder) {
  const fs::path blocker = fs::temp_directory_path() / ("sunkeep_audio_file_" + std::to_string(getpid()));
  std::ofstream(blocker) << "x";
  EXPECT_FALSE(GenerateEffects((blocker / "out").string()));
  EXPECT_FALSE(GenerateMusic((blocker / "out").string()));
  fs::remove(blocker);
}

}  // namespace
