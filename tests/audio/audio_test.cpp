// Generates the effects and the music into a temporary folder and checks them decoded, the
// levels and offsets as the game decodes and plays them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio.h"
#include "platform/platform.h"
#include "synth.h"
#include "world/state.h"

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

// A file as the game holds it: decoded by the platform into 16-bit stereo, as floats.
struct Heard {
  std::vector<float> left, right;
};

Heard HearAsTheGame(const fs::path& path) {
  Heard h;
  std::unique_ptr<Sound> sound(LoadSound(path.string(), 0));
  if (!sound) return h;
  for (size_t i = 0; i + 1 < sound->samples.size(); i += 2) {
    h.left.push_back(sound->samples[i] / 32768.0f);
    h.right.push_back(sound->samples[i + 1] / 32768.0f);
  }
  return h;
}

// Both channels through the speaker band (250 Hz-8 kHz).
Heard InSpeakerBand(const Heard& h) {
  Heard out;
  audio::SpeakerBand l, r;
  for (float v : h.left) out.left.push_back(l.Process(v));
  for (float v : h.right) out.right.push_back(r.Process(v));
  return out;
}

double Decibels(double rms) { return 20.0 * std::log10(std::max(rms, 1e-9)); }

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
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Decoded d = Decode((Dir() / "Sfx" / (std::string(name) + ".ogg")).string());
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    ASSERT_GT(d.Frames(), 0u);
    if (std::string(name) == "Exiting") {
      // The jingle lasts the walk out of the door: the exit's 2nd to 326th frame at 60 Hz.
      EXPECT_GE(d.Seconds(), 325 / 60.0);
      EXPECT_LE(d.Seconds(), 6.0);
    } else {
      EXPECT_LE(d.Seconds(), 2.0);
    }
    if (d.Seconds() < 0.6) ++underShort;
    EXPECT_LT(Peak(d), 32767);
    // Faded edges: the first and last samples are near silence, so no click.
    for (int c = 0; c < d.channels; ++c) {
      EXPECT_LT(std::abs(d.samples[c]), 600);
      EXPECT_LT(std::abs(d.samples[d.samples.size() - d.channels + c]), 600);
    }
  }
  EXPECT_GT(underShort, 25 / 2) << "most effects are under 0.6 s";
}

TEST(SpeakerBand, PassesTheMiddleAndCutsTheEnds) {
  struct Case {
    float freq;
    double lowDb, highDb;  // the gain a steady sine gets
  };
  const Case cases[] = {{40, -99, -30}, {125, -99, -10}, {250, -7, -5}, {1000, -0.5, 0.5},
                        {3000, -0.5, 0.5}, {8000, -7, -5}, {16000, -99, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    audio::SpeakerBand band;
    audio::Oscillator o;
    double in = 0, out = 0;
    for (int i = 0; i < audio::kRate; ++i) {
      const float x = o.Sine(c.freq);
      const float y = band.Process(x);
      if (i >= audio::kRate / 2) in += x * x, out += y * y;  // once the filter has settled
    }
    const double gain = 10.0 * std::log10(out / in);
    EXPECT_GE(gain, c.lowDb);
    EXPECT_LE(gain, c.highDb);
  }
}

TEST(Limiter, HoldsPeaksUnderTheCeilingAndLeavesTheRestAlone) {
  // A quiet tone swelling smoothly into two loud bursts, one right at the start.
  audio::Buffer buf;
  audio::Oscillator o;
  for (int i = 0; i < audio::kRate / 2; ++i) {
    float swell = 0;
    if (i < 300) swell = 0.5f + 0.5f * std::cos(audio::kPi * i / 300.0f);
    if (i >= 10000 && i < 10400) swell = 0.5f - 0.5f * std::cos(audio::kTwoPi * (i - 10000) / 400.0f);
    buf.push_back((0.2f + 2.3f * swell) * o.Sine(440.0f));
  }
  const audio::Buffer before = buf;
  audio::LimitPeaks(buf, 0.8f);
  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 0.8f + 1e-5f);  // up to rounding
  EXPECT_GT(peak, 0.7f) << "the bursts are brought to the ceiling, not far under it";
  // Well away from the bursts (the gain has recovered) the tone is untouched.
  for (int i = 20000; i < audio::kRate / 2; i += 97) EXPECT_NEAR(buf[i], before[i], 1e-4f) << i;
  // And the gain moves smoothly: no sample-to-sample jump a click would need.
  for (size_t i = 1; i < buf.size(); ++i) EXPECT_LT(std::fabs(buf[i] - buf[i - 1]), 0.2f) << i;
}

// Measured in the speaker band as the game plays them, at its default volumes: the loudest
// 150 ms of every effect within 4 dB of the play music's loudness, so that no effect is
// lost under the music and none shouts over it.
TEST_F(AudioFiles, EffectsStandAtTheLevelOfThePlayMusic) {
  ASSERT_FLOAT_EQ(World.SfxVolume, 0.3f);
  ASSERT_FLOAT_EQ(World.MusicVolume, 1.0f);
  const Heard music = InSpeakerBand(HearAsTheGame(Dir() / "Music" / "Song1.ogg"));
  ASSERT_FALSE(music.left.empty());
  double sum = 0;
  for (size_t i = 0; i < music.left.size(); ++i)
    sum += music.left[i] * music.left[i] + music.right[i] * music.right[i];
  const double musicDb = Decibels(World.MusicVolume * std::sqrt(sum / (2.0 * music.left.size())));
  EXPECT_LT(musicDb, -12.0) << "real music, not noise";
  EXPECT_GT(musicDb, -36.0) << "real music, not silence";
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Heard effect = InSpeakerBand(HearAsTheGame(Dir() / "Sfx" / (std::string(name) + ".ogg")));
    ASSERT_FALSE(effect.left.empty());
    // The loudest window over both channels: the RMS of sqrt((l² + r²) / 2) is theirs.
    std::vector<float> power(effect.left.size());
    for (size_t i = 0; i < power.size(); ++i)
      power[i] = std::sqrt(0.5f * (effect.left[i] * effect.left[i] + effect.right[i] * effect.right[i]));
    const double effectDb = Decibels(World.SfxVolume * audio::LoudestWindowRms(power, 0.15f));
    EXPECT_NEAR(effectDb, musicDb, 4.0);
  }
}

// The share of a sound's energy in each octave from 63 Hz to 8 kHz, in dB (fourth-order
// band edges; -60 dB at the least).
std::vector<double> OctaveProfile(const std::vector<float>& samples) {
  std::vector<double> energy;
  double total = 0;
  for (float centre = 63; centre < 9000; centre *= 2) {
    audio::Biquad stages[4] = {audio::Biquad::HighPass(centre / 1.414f), audio::Biquad::HighPass(centre / 1.414f),
                               audio::Biquad::LowPass(centre * 1.414f), audio::Biquad::LowPass(centre * 1.414f)};
    double sum = 0;
    for (float v : samples) {
      for (audio::Biquad& stage : stages) v = stage.Process(v);
      sum += static_cast<double>(v) * v;
    }
    energy.push_back(sum);
    total += sum;
  }
  for (double& e : energy) e = std::max(-60.0, 10.0 * std::log10(e / total));
  return energy;
}

// The heavy knocks and the two digging tools are told apart by ear: no two of them share
// the shape of their spectrum (their octave profiles differ by several dB on average).
TEST_F(AudioFiles, HeavySoundsAndDiggingToolsDifferFromEachOther) {
  const char* const names[] = {"HitFloor", "CloseCof", "RollStop", "CrtWall", "Hammer", "Pick"};
  std::vector<std::vector<double>> profiles;
  for (const char* name : names) {
    const Heard h = HearAsTheGame(Dir() / "Sfx" / (std::string(name) + ".ogg"));
    ASSERT_FALSE(h.left.empty()) << name;
    profiles.push_back(OctaveProfile(h.left));
  }
  for (size_t a = 0; a < profiles.size(); ++a) {
    for (size_t b = a + 1; b < profiles.size(); ++b) {
      double sum = 0;
      for (size_t k = 0; k < profiles[a].size(); ++k) sum += std::pow(profiles[a][k] - profiles[b][k], 2);
      const double distance = std::sqrt(sum / static_cast<double>(profiles[a].size()));
      EXPECT_GT(distance, 6.0) << names[a] << " and " << names[b];
    }
  }
}

// No file sits off centre: the mean of every channel of every effect and track is near 0.
TEST_F(AudioFiles, NoFileCarriesAnOffset) {
  std::vector<fs::path> files = {Dir() / "Music" / "Title.ogg", Dir() / "Music" / "Song1.ogg"};
  for (const char* name : kEffects) files.push_back(Dir() / "Sfx" / (std::string(name) + ".ogg"));
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const Heard h = HearAsTheGame(file);
    ASSERT_FALSE(h.left.empty());
    for (const std::vector<float>* channel : {&h.left, &h.right}) {
      double sum = 0;
      for (float v : *channel) sum += v;
      EXPECT_LT(std::fabs(sum / static_cast<double>(channel->size())), 0.005);
    }
  }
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
