// The language file's lines from any bytes: always 177, none holding a line end.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "shell/screens.h"
#include "shell/shell_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ParseLanguageLines(std::vector<uint8_t>(data, data + size));
  FUZZ_CHECK(lines.size() == static_cast<size_t>(kLangLines));
  size_t kept = 0;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.find_first_of(std::string("\n\r\0", 3)) == std::string::npos);
    kept += line.size();
  }
  FUZZ_CHECK(kept <= size);
  for (int32_t i = 0; i < kLangLines; ++i) Shell.LangText[i] = lines[i];
  return 0;
}
