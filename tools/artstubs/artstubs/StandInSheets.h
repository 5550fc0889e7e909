#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artstubs/FrameTable.h"

namespace artstubs {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The flat colour of a stand-in frame, derived from its name (the same name always gets the same colour).
Rgb FrameColour(const std::string& frameName);
// The colour of its 1-pixel border: the frame's colour, darker.
Rgb BorderColour(const Rgb& fill);

// Writes the stand-in art of `table` into `folder`: for each sheet "name.plist" a texture "name.png" with
// every frame packed in it and the sheet's property list (format 2, its metadata marked "standin"), and
// for each row of the plain-file sheet an image of that name. Files of the folder that the table no longer
// makes are removed, so the folder holds exactly the table's art. False (with `error`) when a file cannot
// be written; problems of single sheets (too large to pack) go to `warnings` and the others are written.
bool WriteStandInArt(const FrameTable& table, const std::string& folder, std::vector<std::string>& warnings,
                     std::string& error);

}  // namespace artstubs
