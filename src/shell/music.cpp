// Music: every track of the folder "Music" decoded once into a looping sound, and
// PlayMusic, which keeps a track going while the same one is asked for again.
#include "shell/screens.h"
#include "world/state.h"

int32_t PrecacheMusic(int32_t firstOnly) {
  for (const std::string& name : ListDir("Music", 1)) {
    if (ToLowerCase(name).find("ogg") == std::string::npos) continue;
    std::string path = "Music/" + name;
    bool cached = false;
    for (const PrecachedMusic& entry : Shell.MusicCacheList) cached = cached || entry.Path == path;
    if (cached) continue;
    PrecachedMusic entry;
    entry.Path = path;
    entry.Music = LoadSound(path, kSoundLoop);
    Shell.MusicCacheList.push_back(entry);
    if (firstOnly != 0) return 0;
  }
  return 0;
}

Sound* FindPrecachedMusic(const std::string& path) {
  std::string wanted = ToLowerCase(path);
  for (const PrecachedMusic& entry : Shell.MusicCacheList) {
    if (ToLowerCase(entry.Path) == wanted) return entry.Music;
  }
  return nullptr;
}

Channel PlayMusic(const std::string& path) {
  if (path == Shell.CurrentMusicPath && Shell.MusicCacheChannel != 0 &&
      Playing(Shell.MusicCacheChannel)) {
    SetVolume(Shell.MusicCacheChannel, 1.0f);
    return Shell.MusicCacheChannel;
  }
  if (Shell.CurrentMusicSound) Stop(Shell.MusicCacheChannel);
  if (path != Shell.CurrentMusicPath) {
    Shell.CurrentMusicPath = path;
    Shell.CurrentMusicSound = FindPrecachedMusic(path);
  }
  if (!Shell.CurrentMusicSound) return 0;
  Shell.MusicCacheChannel = Play(Shell.CurrentMusicSound);
  return Shell.MusicCacheChannel;
}

void RenewLevelMusic() {
  const bbPlayers& player = *World.Player;
  if (player.Action == ActionDie || player.Action == ActionExit || World.AllGoldJingle != 0) return;
  World.MusicChannel = PlayMusic("Music/" + World.MusicFile);
  if (World.MusicChannel) SetVolume(World.MusicChannel, World.MusicVolume);
}
