// The picture loader on any bytes: whole, and cut into the game's cell sizes.
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Image> whole(LoadImageFromMemory(data, size, 0, 0, 1));
  if (!whole) return 0;
  FUZZ_CHECK(whole->width > 0 && whole->height > 0);
  FUZZ_CHECK(whole->frames.size() == 1);
  FUZZ_CHECK(whole->frames[0].size() == static_cast<size_t>(whole->width) * whole->height);
  // A strip of 24 x 24 cells, as the tiles and items are cut.
  std::unique_ptr<Image> cells(LoadImageFromMemory(data, size, 24, 24, 0));
  FUZZ_CHECK(cells != nullptr);
  FUZZ_CHECK(cells->frameCount >= 1 &&
             static_cast<size_t>(cells->frameCount) == cells->frames.size());
  FUZZ_CHECK(ImagesOverlap(cells.get(), 0, 0, 0, whole.get(), 0, 0, 0) >= 0);
  return 0;
}
