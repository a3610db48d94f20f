// Contact sheets: each picture cut into its frames, enlarged on a checkerboard with the
// frame numbers, one PNG per picture, for looking the art over.
#pragma once

#include <string>
#include <vector>

#include "pictures.h"

Canvas MakeContactSheet(const PictureFile& picture);
bool WriteContactSheets(const std::string& dir, const std::vector<PictureFile>& pictures);
