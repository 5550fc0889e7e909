/*
 * Turns the text of a frame table into checked rows. Each line loses its comment, is split at
 * white space and then passes the checks for field count, size, alpha, names and repeats in that
 * order. The first check that fails adds one warning and drops the row, so a kept row has passed
 * them all.
 */
#include "artstubs/FrameTable.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

namespace artstubs {
namespace {

// The name is judged part by part between slashes: "ui/a..b.png" passes, while "ui/../b.png" and
// "ui//b.png" do not.
bool StaysInFolder(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "..") return false;
    }
    return true;
}

bool WholeNumber(const std::string& text, long low, long high, int& out) {
    // strtol sets errno on overflow but never clears it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // `end` must have reached the end of the text, which turns away "12px". `out` is written only
    // on success.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool Side(const std::string& text, int& out) { return WholeNumber(text, 1, kMaxFrameSide, out); }

}  // namespace

FrameTable ParseFrameTable(const std::string& text, const std::string& fileName) {
    FrameTable table;
    std::map<std::pair<std::string, std::string>, int> firstLine;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the numbers in warnings match the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.empty()) continue;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        StandInFrame row;
        row.line = number;
        if (fields.size() != 4 && fields.size() != 5) {
            table.warnings.push_back(where + "expected \"sheet frame width height [alpha]\"; row skipped");
            continue;
        }
        row.sheet = fields[0];
        row.frame = fields[1];
        if (!Side(fields[2], row.width) || !Side(fields[3], row.height)) {
            table.warnings.push_back(where + "width and height are whole numbers of 1 to " +
                                     std::to_string(kMaxFrameSide) + "; row skipped");
            continue;
        }
        if (fields.size() == 5 && !WholeNumber(fields[4], 0, 255, row.alpha)) {
            table.warnings.push_back(where + "alpha is a whole number of 0 to 255; row skipped");
            continue;
        }
        if (!StaysInFolder(row.sheet) || !StaysInFolder(row.frame)) {
            table.warnings.push_back(where + "names are relative paths without \"..\"; row skipped");
            continue;
        }
        const auto key = std::make_pair(row.sheet, row.frame);
        const auto known = firstLine.find(key);
        if (known != firstLine.end()) {
            table.warnings.push_back(where + row.frame + " of " + row.sheet + " is already listed on line " +
                                     std::to_string(known->second) + "; this row is skipped");
            continue;
        }
        // Only accepted rows are remembered, so a rejected row does not block a later, correct
        // listing of the same frame.
        firstLine[key] = number;
        table.frames.push_back(row);
    }
    return table;
}

}  // namespace artstubs
