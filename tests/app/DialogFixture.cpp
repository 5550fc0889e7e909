/*
 * Prepares what dialogs need before one is built. The pictures are written first, then the sheet
 * that cuts one of them into frames, then the text table is copied in and read, each step relying
 * on the files before it.
 */
#include "DialogFixture.h"

#include <filesystem>

#include "5_services/ConstString.h"
#include "engine/label/Label.h"

namespace apptest {

void DialogFixture::SetUp() {
    UiAppFixture::SetUp();
    writePng("marquee.png", 8, 8);
    writePng("dialog2.png", 100, 50);
    writePng("parts.png", 256, 64);
    const char* frames[] = {"bar.png",       "tieu_de.png",     "button1.png",     "button1_dis.png",
                            "button2.png",   "button2_dis.png", "button3.png",     "button3_dis.png",
                            "bg_masage.png", "input.png",       "avatar_play.png", "avatar_play2.png",
                            "newcoin.png",   "close_tx.png"};
    std::vector<SheetFrame> sheetFrames;
    // Frames lie side by side, 16 pixels each: the 14 names take 224 of the picture's 256 pixels,
    // which leaves room for two more before it must be widened.
    int x = 0;
    for (const char* frame : frames) {
        sheetFrames.push_back({frame, "{{" + std::to_string(x) + ",0},{16,16}}", false, "{0,0}", "{16,16}"});
        x += 16;
    }
    writeSheet("parts.plist", "parts.png", sheetFrames);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts.plist");
    // copy_file without options fails if the target exists, so the folder must not hold a table
    // yet.
    std::filesystem::copy_file(std::string(APP_RESOURCES_DIR) + "/cross/strings_vn.plist",
                               path("strings_vn.plist"));
    ConstString::getInstance()->setup();
}

std::vector<std::string> DialogFixture::texts(engine::Node* node) {
    std::vector<std::string> found;
    for (engine::Label* label : find<engine::Label>(node)) found.push_back(label->getString());
    return found;
}

}  // namespace apptest
