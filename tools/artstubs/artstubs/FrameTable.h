#pragma once

#include <string>
#include <vector>

namespace artstubs {

// The sheet name of rows that stand for plain image files loaded by name (the frame is the file name).
constexpr const char* kPlainFileSheet = "file";

// One row of the stand-in table: a frame of a sheet (or a plain image file), its size in points at the
// design resolution and its alpha (255 opaque; lower for pictures that dim what lies under them).
struct StandInFrame {
    std::string sheet;
    std::string frame;
    int width = 0;
    int height = 0;
    int alpha = 255;
    int line = 0;
};

// The rows of a table, in order, and what was wrong with the rows left out.
struct FrameTable {
    std::vector<StandInFrame> frames;
    std::vector<std::string> warnings;
};

// Largest side of a stand-in frame, in points.
constexpr int kMaxFrameSide = 4096;

// Parses "sheet frame width height [alpha]" rows; '#' starts a comment, blank lines are skipped. A malformed
// row, a size outside 1..kMaxFrameSide, an alpha outside 0..255, a name that leaves the folder (absolute, "..") or a frame listed again
// is left out with a warning that names `fileName` and the line (the first listing of a frame wins): the
// table grows by the union of many hands, so one bad row must not stop the others.
FrameTable ParseFrameTable(const std::string& text, const std::string& fileName);

}  // namespace artstubs
