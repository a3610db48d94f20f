/*
 * Checks the sound mixer and the Ogg Vorbis loader without an audio device. The mixer tests build
 * small sounds in memory, start them through the fixture and then pull frames out of the mixer by
 * hand, so the channels' positions follow exactly from the frames asked for. One test asks for no
 * frames and lets time pass instead. The loader tests make their recordings on the spot and look
 * at the decoded samples.
 */
#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "fixtures.h"
#include "platform/platform.h"

namespace {

// A sound of constant samples, at the mixer's rate.
Sound Constant(int16_t left, int16_t right, int frames, bool looping = false) {
  Sound s;
  s.rate = AudioRate();
  s.looping = looping;
  // Samples are interleaved, left before right, so a frame is two entries.
  for (int i = 0; i < frames; ++i) {
    s.samples.push_back(left);
    s.samples.push_back(right);
  }
  return s;
}

class Mixer : public ::testing::Test {
 protected:
  // The exact sample values below hold only while nothing else draws frames from the channels, as
  // an open device would.
  void SetUp() override { ASSERT_FALSE(AudioDeviceOpen()); }
  // A channel left running would add its samples to the next test's mix, so every channel goes
  // through Start, which notes it here. Stopping one that the test has already stopped does
  // nothing.
  void TearDown() override {
    for (Channel c : started_) Stop(c);
  }
  Channel Start(Sound& s) {
    const Channel c = Play(&s);
    started_.push_back(c);
    return c;
  }
  static std::vector<int16_t> Mix(int frames) {
    // The filler is not zero, so a mixer that leaves silence unwritten fails the checks for 0.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    MixAudio(out.data(), frames);
    return out;
  }
  std::vector<Channel> started_;
};

TEST_F(Mixer, OverlappingChannelsAreSummedAndClamped) {
  Sound a = Constant(1000, -500, 100), b = Constant(300, 300, 100);
  Start(a);
  Start(b);
  const auto out = Mix(10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(out[2 * i], 1300);
    EXPECT_EQ(out[2 * i + 1], -200);
  }
  // The first two sounds still play, so the left sum is 1300 + 60000 and the right one -200 -
  // 60000, both beyond 16 bits. One sound started twice takes two channels.
  Sound loud = Constant(30000, -30000, 100);
  Start(loud);
  Start(loud);
  const auto clamped = Mix(1);
  EXPECT_EQ(clamped[0], 32767);
  EXPECT_EQ(clamped[1], -32768);
  EXPECT_EQ(loud.playCount, 2);
}

TEST_F(Mixer, VolumeScalesAChannel) {
  Sound a = Constant(1000, -1000, 100);
  const Channel c = Start(a);
  SetVolume(c, 0.5f);
  auto out = Mix(1);
  EXPECT_EQ(out[0], 500);
  EXPECT_EQ(out[1], -500);
  SetVolume(c, 0.0f);
  out = Mix(1);
  EXPECT_EQ(out[0], 0);
  SetVolume(c, 3.0f);   // held to 1
  out = Mix(1);
  EXPECT_EQ(out[0], 1000);
}

TEST_F(Mixer, PauseHoldsThePositionStopEndsTheChannel) {
  // A ramp long enough to outlast the test: sample n is n.
  Sound a;
  a.rate = AudioRate();
  for (int16_t i = 0; i < 30000; ++i) {
    a.samples.push_back(i);
    a.samples.push_back(i);
  }
  const Channel c = Start(a);
  Mix(4);
  SetPaused(c, 1);
  // Frames 0 to 3 are used up. The 20 paused frames are silent and do not move the position, so
  // the next sample heard is 4.
  EXPECT_EQ(Mix(20)[0], 0);
  EXPECT_EQ(Playing(c), 1);
  SetPaused(c, 0);
  EXPECT_EQ(Mix(1)[0], 4);
  Stop(c);

  Sound b = Constant(700, 700, 100);
  const Channel d = Start(b);
  EXPECT_EQ(Playing(d), 1);
  Stop(d);
  EXPECT_EQ(Playing(d), 0);
  EXPECT_EQ(Mix(1)[0], 0);
  // Operations on a finished or unknown channel do nothing.
  Stop(d);
  SetVolume(d, 0.5f);
  SetPaused(d, 0);
  EXPECT_EQ(Playing(0), 0);
  EXPECT_EQ(Play(nullptr), 0);
}

TEST_F(Mixer, OneShotsEndLoopsWrap) {
  Sound once = Constant(1000, 1000, 3);
  Sound ramp;
  ramp.rate = AudioRate();
  ramp.looping = true;
  for (int16_t i = 0; i < 4; ++i) {
    ramp.samples.push_back(static_cast<int16_t>(i * 10));
    ramp.samples.push_back(static_cast<int16_t>(-i * 10));
  }
  const Channel a = Start(once);
  const Channel b = Start(ramp);
  const auto out = Mix(10);
  // The one-shot adds 1000 to the first three frames only. The ramp of four frames starts again at
  // frames 4 and 8, so frame 7 holds its last step, 30 left and -30 right.
  const int16_t expected[10] = {1000, 1010, 1020, 30, 0, 10, 20, 30, 0, 10};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(out[2 * i], expected[i]) << i;
  }
  EXPECT_EQ(out[2 * 7 + 1], -30);
  EXPECT_EQ(Playing(a), 0);
  EXPECT_EQ(Playing(b), 1);
}

TEST_F(Mixer, WithoutADeviceOneShotsEndAfterTheirLength) {
  Sound longSound = Constant(1, 1, AudioRate() * 5);
  Sound shortSound = Constant(1, 1, AudioRate() / 50);   // 20 ms
  Sound loop = Constant(1, 1, AudioRate() / 50, true);
  const Channel l = Start(longSound), s = Start(shortSound), p = Start(loop);
  EXPECT_EQ(Playing(l), 1);
  // Nothing is mixed here, so only the clock can end a channel: 60 ms outlasts the 20 ms one-shot
  // but not the five-second one, and a loop has no end.
  DelayMillis(60);
  EXPECT_EQ(Playing(s), 0);
  EXPECT_EQ(Playing(l), 1);
  EXPECT_EQ(Playing(p), 1);
}

TEST(Sounds, OggVorbisDecodesToStereoAtTheMixerRate) {
  const int rate = AudioRate();
  const std::vector<uint8_t> stereo = MakeOgg(2, rate, rate / 2);
  Sound* s = LoadSoundFromMemory(stereo.data(), stereo.size(), 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rate, rate);
  EXPECT_FALSE(s->looping);
  EXPECT_EQ(s->samples.size(), static_cast<size_t>(rate / 2) * 2);
  int peak = 0;
  for (int16_t v : s->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // Half of full scale is about 16384; the bounds leave room for the lossy coding.
  EXPECT_GT(peak, 12000);   // a half-scale tone
  EXPECT_LT(peak, 20000);
  delete s;

  // Mono at half the rate: both sides equal, resampled to the mixer's rate.
  static const std::vector<uint8_t> mono = MakeOgg(1, rate / 2, rate / 4);
  RegisterEmbeddedFile("Sfx/Tone.ogg", mono.data(), mono.size());
  s = LoadSound("incbin::Sfx/Tone.ogg", kSoundLoop);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->looping);
  EXPECT_EQ(s->name, "incbin::Sfx/Tone.ogg");
  // A quarter of the rate in frames, played at half the rate, lasts half a second, which is rate /
  // 2 frames of two samples after resampling.
  EXPECT_EQ(s->samples.size(), static_cast<size_t>(rate / 2) * 2);
  for (size_t i = 0; i < s->samples.size(); i += 2) ASSERT_EQ(s->samples[i], s->samples[i + 1]);
  delete s;
}

// A rate no recording has is refused: a rate of 1 would ask the resampler for 44100
// samples per sample. The rates at the ends of the range still load.
TEST(Sounds, RatesOutsideEightTo192KilohertzAreRefused) {
  struct Case {
    uint32_t rate;
    bool loads;
  };
  // Each limit is tried together with its nearest refused neighbour: 7999 and 8000, 192000 and
  // 192001.
  for (const Case c : {Case{1, false}, Case{7999, false}, Case{192001, false},
                       Case{0x7FFFFFFF, false}, Case{8000, true}, Case{192000, true}}) {
    SCOPED_TRACE(c.rate);
    const std::vector<uint8_t> ogg = MakeOgg(1, 44100, 4410, 440.0, c.rate);
    std::unique_ptr<Sound> s(LoadSoundFromMemory(ogg.data(), ogg.size(), 0));
    EXPECT_EQ(s != nullptr, c.loads);
  }
}

TEST(Sounds, MissingOrDamagedSoundsGiveNull) {
  EXPECT_EQ(LoadSound("incbin::Sfx/Missing.ogg", 0), nullptr);
  EXPECT_EQ(LoadSound("/nonexistent/Music/Title.ogg", kSoundLoop), nullptr);
  // The bytes open with the signature of an Ogg page but stop short of a whole page header, so
  // matching the signature alone is not enough to load.
  const uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4};
  EXPECT_EQ(LoadSoundFromMemory(junk, sizeof(junk), 0), nullptr);
  EXPECT_EQ(LoadSoundFromMemory(nullptr, 0, 0), nullptr);
}

}  // namespace
