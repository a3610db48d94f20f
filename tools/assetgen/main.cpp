// assetgen: writes every picture and effect of the game under its registered name, and
// the two music tracks; or renders the contact sheets for checking the art by eye.
//
//   assetgen --out DIR [--music DIR] [--pictures-only]
//   assetgen --contact-sheets DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "contact_sheet.h"
#include "pictures.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 so that main can pass it on as the exit code, distinct from 1 for failed writing.
int Usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DIR [--music DIR] [--pictures-only]\n"
               "       assetgen --contact-sheets DIR\n");
  return 2;
}

bool WritePictures(const std::string& outDir) {
  for (const PictureFile& p : MakeAllPictures()) {
    fs::path path = fs::path(outDir) / p.name;
    // With an error code the call does not throw. The code is not checked here; a missing folder
    // shows up as a failed WritePng, which ends the run and leaves earlier pictures in place.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!WritePng(path.string(), p.image, p.alpha)) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

// An option that needs a value but comes last matches no branch with i + 1 < argc and falls
// through to the usage text.
int main(int argc, char** argv) {
  std::string outDir, musicDir, sheetDir;
  bool picturesOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--music" && i + 1 < argc) {
      musicDir = argv[++i];
    } else if (arg == "--contact-sheets" && i + 1 < argc) {
      sheetDir = argv[++i];
    } else if (arg == "--pictures-only") {
      picturesOnly = true;
    } else {
      return Usage();
    }
  }
  // Contact sheets take precedence: when their folder is given, the other options have no effect.
  if (!sheetDir.empty()) {
    std::error_code ec;
    fs::create_directories(sheetDir, ec);
    return WriteContactSheets(sheetDir, MakeAllPictures()) ? 0 : 1;
  }
  if (outDir.empty()) return Usage();
  if (!WritePictures(outDir)) return 1;
  // Leaves before the effects and also before the music, even if --music was given.
  if (picturesOnly) return 0;
  std::error_code ec;
  // Only the subfolder is made here; GenerateEffects is still handed the output root.
  fs::create_directories(fs::path(outDir) / "Sfx", ec);
  if (!GenerateEffects(outDir)) {
    std::fprintf(stderr, "assetgen: writing the effects failed\n");
    return 1;
  }
  if (!musicDir.empty()) {
    fs::create_directories(musicDir, ec);
    if (!GenerateMusic(musicDir)) {
      std::fprintf(stderr, "assetgen: writing the music failed\n");
      return 1;
    }
  }
  return 0;
}
