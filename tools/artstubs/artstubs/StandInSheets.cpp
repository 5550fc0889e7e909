/*
 * Draws the rows of a frame table as flat coloured boxes and writes them as images and sprite
 * sheets. Rows of the plain-file sheet become one picture each; the others are grouped by sheet,
 * packed into one texture, painted into an RGBA buffer and saved with a property list that gives
 * each frame's place. Each path made is noted in a set, and once all the writing has succeeded,
 * that set decides which old files are deleted.
 */
#include "artstubs/StandInSheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/image/Image.h"

namespace artstubs {
namespace {

namespace fs = std::filesystem;

// Room between packed frames, so that a frame drawn with filtering takes no colour from its neighbour.
constexpr int kGap = 2;

// Borrows its row from the frame table, which must outlive it. `x` and `y` are the top left pixel
// in the texture.
struct Placed {
    const StandInFrame* frame;
    int x = 0;
    int y = 0;
};

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// "ui/cards.plist" gives "ui/cards.png"; a sheet without that ending just gets ".png" added.
std::string TextureNameOf(const std::string& sheet) {
    const std::string suffix = ".plist";
    if (sheet.size() > suffix.size() && sheet.compare(sheet.size() - suffix.size(), suffix.size(), suffix) == 0)
        return sheet.substr(0, sheet.size() - suffix.size()) + ".png";
    return sheet + ".png";
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Shelf packing, tallest first. False when the sheet would exceed the engine's image limits.
bool Pack(const std::vector<const StandInFrame*>& frames, std::vector<Placed>& placed, int& width, int& height) {
    std::vector<const StandInFrame*> order = frames;
    // A stable sort keeps frames of equal height in table order, so the same table gives the same
    // layout each time.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->height > b->height; });
    double area = 0;
    int widest = 1;
    for (const auto* frame : order) {
        area += double(frame->width + kGap) * (frame->height + kGap);
        widest = std::max(widest, frame->width);
    }
    // Doubles from 64 until a square of that side would hold the total area, gaps included. Two
    // frames of 100 by 50 cover 2 * 102 * 52 = 10608, whose root is about 103, so the width is
    // 128. A single wide frame can raise it to a value that is no power of two.
    width = 64;
    while (width < std::sqrt(area) && width < engine::Image::kMaxSide) width *= 2;
    width = std::min(std::max(width, widest), engine::Image::kMaxSide);
    int x = 0, y = 0, shelf = 0;
    placed.clear();
    for (const auto* frame : order) {
        // The gap is not counted after the last frame of a shelf. In a 128 wide texture the second
        // 100 by 50 frame would end at 102 + 100 = 202, so it starts a new shelf at y = 52 and the
        // height becomes 102.
        if (x > 0 && x + frame->width > width) {
            y += shelf + kGap;
            x = 0;
            shelf = 0;
        }
        placed.push_back({frame, x, y});
        x += frame->width + kGap;
        shelf = std::max(shelf, frame->height);
    }
    height = std::max(1, y + shelf);
    // The product is taken in size_t, since two large sides could overflow an int.
    return height <= engine::Image::kMaxSide &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= engine::Image::kMaxPixels;
}

void Paint(std::vector<unsigned char>& rgba, int stride, const Placed& at) {
    // A translucent frame is a dimmer: black at its alpha, so what lies under it stays in sight, darker.
    const bool dimmer = at.frame->alpha < 255;
    const Rgb fill = dimmer ? Rgb{} : FrameColour(at.frame->frame);
    const Rgb border = dimmer ? Rgb{} : BorderColour(fill);
    for (int row = 0; row < at.frame->height; ++row) {
        for (int column = 0; column < at.frame->width; ++column) {
            // A frame only one or two pixels wide or high is all border.
            const bool edge =
                row == 0 || column == 0 || row == at.frame->height - 1 || column == at.frame->width - 1;
            const Rgb& colour = edge ? border : fill;
            // `stride` counts pixels, not bytes; the factor 4 comes last. At x = 0, y = 52 in a
            // 128 wide texture the first byte is 52 * 128 * 4 = 26624.
            unsigned char* pixel = &rgba[(static_cast<std::size_t>(at.y + row) * stride + at.x + column) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = static_cast<unsigned char>(at.frame->alpha);
        }
    }
}

bool SavePicture(const std::vector<Placed>& placed, int width, int height, const std::string& path,
                 std::string& error) {
    // Zeros mean transparent, which is what the gaps and unused corners keep.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (const Placed& at : placed) Paint(rgba, width, at);
    fs::create_directories(fs::path(path).parent_path());
    auto* image = new engine::Image();
    const bool saved = image->initWithRGBAData(std::move(rgba), width, height, true) && image->saveToFile(path, false);
    // Balances the `new` on success and on failure alike; the outcome is already held in `saved`.
    image->release();
    if (!saved) error = "cannot write " + path;
    return saved;
}

// The frames are stored whole and unturned, so the offset is zero and the source size equals the
// frame size. A 100 by 50 frame at (0, 52) is written as {{0,52},{100,50}}. Names come from the
// table and are escaped, or an "&" in one would break the XML.
std::string SheetText(const std::vector<Placed>& placed, const std::string& textureName, int width, int height) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "  <key>frames</key>\n  <dict>\n";
    for (const Placed& at : placed) {
        const int w = at.frame->width, h = at.frame->height;
        out << "    <key>" << XmlEscaped(at.frame->frame) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << at.x << "," << at.y << "},{" << w << "," << h << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << w << "," << h << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>{" << width << "," << height << "}</string>\n"
        << "    <key>standin</key><true/>\n"
        << "    <key>textureFileName</key><string>" << XmlEscaped(textureName) << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

}  // namespace

Rgb FrameColour(const std::string& frameName) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The unsigned type matters: a signed char above 127 would be sign-extended and change the
    // upper bits of the hash.
    for (unsigned char c : frameName) hash = (hash ^ c) * 16777619u;
    // Mid-range channels: never black or white, so the border and a drawn name stay readable.
    return {static_cast<std::uint8_t>(64 + (hash & 0xff) % 160), static_cast<std::uint8_t>(64 + (hash >> 8 & 0xff) % 160),
            static_cast<std::uint8_t>(64 + (hash >> 16 & 0xff) % 160)};
}

Rgb BorderColour(const Rgb& fill) {
    return {static_cast<std::uint8_t>(fill.r / 3), static_cast<std::uint8_t>(fill.g / 3),
            static_cast<std::uint8_t>(fill.b / 3)};
}

bool WriteStandInArt(const FrameTable& table, const std::string& folder, std::vector<std::string>& warnings,
                     std::string& error) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The paths in `written` are later compared as text with those of the folder walk, so both
    // need the same prefix with a single slash after it.
    const std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The pointers refer to rows of `table.frames`, which stays unchanged throughout. The map
    // makes the sheets come out in name order.
    std::map<std::string, std::vector<const StandInFrame*>> sheets;
    std::set<std::string> written;
    for (const StandInFrame& row : table.frames) {
        if (row.sheet == kPlainFileSheet) {
            const std::vector<Placed> one = {{&row, 0, 0}};
            if (!SavePicture(one, row.width, row.height, root + row.frame, error)) return false;
            written.insert(root + row.frame);
        } else {
            sheets[row.sheet].push_back(&row);
        }
    }
    for (const auto& [sheet, frames] : sheets) {
        std::vector<Placed> placed;
        int width = 0, height = 0;
        // A sheet that does not fit is not added to `written`, so files left from an earlier run
        // of it are removed below.
        if (!Pack(frames, placed, width, height)) {
            warnings.push_back(sheet + ": its frames do not fit in one texture; sheet not written");
            continue;
        }
        const std::string texture = TextureNameOf(sheet);
        // Works because the plain files were written first. After the warning the sheet's texture
        // still overwrites the picture of that name.
        if (written.count(root + texture)) {
            warnings.push_back(sheet + ": its texture " + texture + " is also listed as a plain file");
        }
        if (!SavePicture(placed, width, height, root + texture, error) ||
            !WriteText(root + sheet, SheetText(placed, BaseName(texture), width, height), error)) {
            return false;
        }
        written.insert(root + texture);
        written.insert(root + sheet);
    }
    // What an earlier table made and this one does not.
    std::vector<fs::path> stale;
    // The paths are gathered first and deleted afterwards, because deleting during the walk could
    // disturb it. Files whose names begin with a dot are kept, and so are directories.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.is_regular_file() && !written.count(entry.path().string()) &&
            entry.path().filename().string()[0] != '.') {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale) fs::remove(path, ignored);
    return true;
}

}  // namespace artstubs
