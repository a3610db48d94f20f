// The music folder's cache and PlayMusic's channel keeping.
#include <fstream>

#include "platform/embedded_assets.h"
#include "shell_fixture.h"

// The sounds of a first decoding, kept alive like every sound of the game.
std::vector<PrecachedMusic>* gKeptTracks = nullptr;

namespace {

class MusicTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    static bool registered = false;
    if (!registered) RegisterAllEmbeddedFiles();
    registered = true;
    EnterTempDir();
    std::filesystem::create_directory("Music");
  }
  // A real Ogg Vorbis track: one of the game's embedded effects.
  static void WriteTrack(const std::string& name) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(FindEmbeddedFile("incbin::Sfx/Gold.ogg", data, size));
    std::ofstream("Music/" + name, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  }
  static void WriteJunk(const std::string& name) { std::ofstream("Music/" + name) << "not a track"; }
  static const PrecachedMusic* Entry(const std::string& path) {
    for (const PrecachedMusic& e : Shell.MusicCacheList) {
      if (e.Path == path) return &e;
    }
    return nullptr;
  }
};

TEST_F(MusicTest, EveryNameContainingOggIsCached) {
  WriteTrack("Title.ogg");
  WriteTrack("Loud.OGG");
  WriteJunk("foggy.txt");
  WriteJunk("notes.mp3");
  PrecacheMusic(0);
  ASSERT_NE(Entry("Music/Title.ogg"), nullptr);
  ASSERT_NE(Entry("Music/Loud.OGG"), nullptr);
  ASSERT_NE(Entry("Music/foggy.txt"), nullptr);
  EXPECT_EQ(Entry("Music/notes.mp3"), nullptr);
  EXPECT_NE(Entry("Music/Title.ogg")->Music, nullptr);
  EXPECT_TRUE(Entry("Music/Title.ogg")->Music->looping);
  EXPECT_EQ(Entry("Music/foggy.txt")->Music, nullptr);   // listed, but plays nothing
  EXPECT_EQ(Shell.MusicCacheList.size(), 3u);

  // A second pass adds only new names; firstOnly stops after one.
  WriteTrack("a.ogg");
  WriteTrack("b.ogg");
  PrecacheMusic(1);
  EXPECT_EQ(Shell.MusicCacheList.size(), 4u);
  PrecacheMusic(0);
  EXPECT_EQ(Shell.MusicCacheList.size(), 5u);

  EXPECT_EQ(FindPrecachedMusic("music/title.OGG"), Entry("Music/Title.ogg")->Music);
  EXPECT_EQ(FindPrecachedMusic("Music/none.ogg"), nullptr);
}

TEST_F(MusicTest, TracksDecodedAheadFillTheCacheInListingOrder) {
  WriteTrack("Title.ogg");
  WriteJunk("bad.ogg");
  WriteTrack("Song1.ogg");
  PrecacheMusic(0);
  // Kept for good: the first decoding's sounds stay alive like every sound of the game.
  gKeptTracks = new std::vector<PrecachedMusic>(Shell.MusicCacheList);
  const std::vector<PrecachedMusic>& direct = *gKeptTracks;
  ResetShell();
  StartMusicDecode();
  PrecacheMusic(0);
  ASSERT_EQ(Shell.MusicCacheList.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_EQ(Shell.MusicCacheList[i].Path, direct[i].Path);
    EXPECT_EQ(Shell.MusicCacheList[i].Music == nullptr, direct[i].Music == nullptr);
    if (direct[i].Music) {
      EXPECT_EQ(Shell.MusicCacheList[i].Music->samples, direct[i].Music->samples);
    }
  }
}

TEST_F(MusicTest, MissingFolderLeavesTheGameSilent) {
  std::filesystem::remove("Music");
  PrecacheMusic(0);
  EXPECT_TRUE(Shell.MusicCacheList.empty());
  EXPECT_EQ(PlayMusic("Music/Title.ogg"), 0);
}

TEST_F(MusicTest, PlayMusicKeepsOneChannelForTheSamePath) {
  WriteTrack("Title.ogg");
  WriteTrack("Song1.ogg");
  PrecacheMusic(0);

  Channel first = PlayMusic("Music/Song1.ogg");
  ASSERT_NE(first, 0);
  EXPECT_EQ(PlayMusic("Music/Song1.ogg"), first);
  EXPECT_EQ(PlayMusic("Music/Song1.ogg"), first);
  EXPECT_TRUE(Playing(first));

  // Stopped from outside: the same path starts again on a new channel.
  Stop(first);
  Channel again = PlayMusic("Music/Song1.ogg");
  EXPECT_NE(again, 0);
  EXPECT_NE(again, first);
  EXPECT_TRUE(Playing(again));

  // Another path stops the track and starts the new one.
  Channel title = PlayMusic("Music/Title.ogg");
  EXPECT_NE(title, again);
  EXPECT_FALSE(Playing(again));
  EXPECT_TRUE(Playing(title));

  // The same track spelt in another case is found, but restarts.
  Channel lower = PlayMusic("music/title.ogg");
  EXPECT_NE(lower, title);
  EXPECT_FALSE(Playing(title));
  EXPECT_TRUE(Playing(lower));

  // An uncached path stops what played and plays nothing, twice over; a cached one
  // after it starts at once.
  EXPECT_EQ(PlayMusic("Music/"), 0);
  EXPECT_FALSE(Playing(lower));
  EXPECT_EQ(PlayMusic("Music/"), 0);
  EXPECT_NE(PlayMusic("Music/Title.ogg"), 0);
}

TEST_F(MusicTest, LevelMusicIsKeptAliveUnlessDyingExitingOrJingling) {
  WriteTrack("Song1.ogg");
  PrecacheMusic(0);
  World.MusicFile = "Song1.ogg";
  struct Case {
    int action, jingle;
    bool plays;
  };
  const Case cases[] = {{ActionNone, 0, true}, {ActionDie, 0, false}, {ActionExit, 0, false},
                        {ActionJump, 1, false}};
  for (const Case& c : cases) {
    World.MusicChannel = 0;
    World.Player->Action = c.action;
    World.AllGoldJingle = c.jingle;
    RenewLevelMusic();
    EXPECT_EQ(World.MusicChannel != 0, c.plays) << c.action;
  }
}

}  // namespace
