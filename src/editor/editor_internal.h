// Helpers shared by the editor's source files.
#pragma once

#include <cstdint>

namespace editor_internal {

// Writes a cell of the level grid; cells beyond the six by six rooms are left alone.
void SetLevelCell(int32_t col, int32_t row, int32_t code);
// A cell (c, r) of the room shown, read and written through the level grid.
void SetRoomCell(int32_t c, int32_t r, int32_t code);
int32_t RoomCell(int32_t c, int32_t r);
// The exit door shows the gold count (never a negative frame).
void SyncExitDoorFrame();
// DeleteRoom over all 36 rooms, rows outer.
void ClearWholeLevel();
// The black band over the bottom panel's information line, shown before a question.
void BlankInformationLine();

}  // namespace editor_internal
