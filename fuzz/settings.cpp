// "Country.ini", "prefs.ini" and "Played.Bin" from any bytes (the input is each file in
// turn, from its first, second and third byte on): whatever they hold, the language file
// chosen is one of the four and the video mode's label is one of its lines or none.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "shell/screens.h"
#include "shell/shell_state.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int32_t i = 0; i < kLangLines; ++i) Shell.LangText[i] = "line " + std::to_string(i);
  auto from = [&](size_t at) {
    return at < size ? std::vector<uint8_t>(data + at, data + size) : std::vector<uint8_t>();
  };
  TakeCountryBytes(from(0));
  const std::string path = LanguageFilePath(Shell.Language);
  FUZZ_CHECK(path == "Langs/Lang.txt" || path == "Langs/fr/Lang.txt" ||
             path == "Langs/gr/Lang.txt" || path == "Langs/it/Lang.txt");
  TakePrefsBytes(from(1));
  FUZZ_CHECK(Shell.VideoModeText.empty() || Shell.VideoModeText == Shell.LangText[11 + Shell.VideoMode]);
  TakePlayedBytes(from(2));
  for (int32_t n = 1; n <= kLevelCount; ++n)
    FUZZ_CHECK(World.PlayedLevels[n] == (static_cast<size_t>(n + 1) < size ? data[n + 1] : 0));
  return 0;
}
