// Writes the stand-in sprite sheets and images of a frame table: art_stubs_gen FRAMES_FILE FOLDER.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "artstubs/FrameTable.h"
#include "artstubs/StandInSheets.h"

// Exits with 2 for wrong usage, 1 when reading or writing fails, and 0 otherwise, even if rows or
// sheets were left out with warnings.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <frames table> <output folder>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    artstubs::FrameTable table = artstubs::ParseFrameTable(text.str(), argv[1]);
    std::string error;
    // The writer appends to the parser's warnings, so one loop prints both, before the failure
    // check so that they show either way.
    const bool written = artstubs::WriteStandInArt(table, argv[2], table.warnings, error);
    for (const auto& warning : table.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
