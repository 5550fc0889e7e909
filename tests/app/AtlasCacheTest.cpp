// Frames by sheet and name, from whole sheets and from sheets split into numbered parts.

#include <string>

#include "../engine_ui/UiFixture.h"
#include "5_services/images/atlas_cache.h"

namespace apptest {
namespace {

class AtlasCacheTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Each test has its own folder, so each uses sheet names of its own: the holder lives for the
        // process.
        prefix_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // A sheet with one 8 x 8 frame per name, each frame at its own x so that frames can be told apart.
    std::string sheet(const std::string& name, const std::vector<std::string>& frames, int x = 0) {
        const std::string file = prefix_ + name;
        writePng(file + ".png", 64, 64);
        std::vector<SheetFrame> sheetFrames;
        for (const std::string& frame : frames) {
            sheetFrames.push_back({frame, "{{" + std::to_string(x) + ",0},{8,8}}", false, "{0,0}", "{8,8}"});
            x += 8;
        }
        writeSheet(file, file + ".png", sheetFrames);
        return file;
    }

    std::string prefix_;
};

float xOf(engine::SpriteFrame* frame) {
    return frame ? frame->getRect().origin.x : -1;
}

TEST_F(AtlasCacheTest, SameFrameNameInTwoSheetsGivesEachSheetsOwnFrame) {
    const std::string play = sheet("play.plist", {"button.png"}, 0);
    const std::string text = sheet("text.plist", {"button.png"}, 40);
    engine::SpriteFrame* fromPlay = atlas_cache::getSpriteFrame(play, "button.png");
    engine::SpriteFrame* fromText = atlas_cache::getSpriteFrame(text, "button.png");
    ASSERT_NE(fromPlay, nullptr);
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(xOf(fromPlay), 0);
    EXPECT_EQ(xOf(fromText), 40);
    // The engine's shared cache is left alone.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("button.png"), nullptr);
}

TEST_F(AtlasCacheTest, SplitSheetIsSearchedPartByPartSkippingMissingParts) {
    sheet("play0.plist", {"a.png", "shared.png"}, 0);
    sheet("play1.plist", {"b.png", "shared.png"}, 16);
    sheet("play3.plist", {"d.png"}, 40);  // part 2 is missing
    const std::string play = prefix_ + "play.plist";
    EXPECT_EQ(xOf(atlas_cache::getSpriteFrame(play, "b.png")), 16);
    EXPECT_EQ(xOf(atlas_cache::getSpriteFrame(play, "d.png")), 40);
    // The lowest-numbered part that has the frame wins.
    EXPECT_EQ(xOf(atlas_cache::getSpriteFrame(play, "shared.png")), 8);
    EXPECT_EQ(atlas_cache::getSpriteFrame(play, "nowhere.png"), nullptr);
}

TEST_F(AtlasCacheTest, MissingSheetFrameOrPartsGiveNull) {
    const std::string play = sheet("play.plist", {"a.png"});
    EXPECT_EQ(atlas_cache::getSpriteFrame(play, "missing.png"), nullptr);
    EXPECT_EQ(atlas_cache::getSpriteFrame(prefix_ + "absent.plist", "a.png"), nullptr);
    EXPECT_FALSE(atlas_cache::__holder().contains(prefix_ + "absent.plist"));
    EXPECT_EQ(atlas_cache::getSpriteFrame(prefix_ + "no-extension", "a.png"), nullptr);
}

TEST_F(AtlasCacheTest, SheetIsReadOnceAndItsCacheKept) {
    const std::string play = sheet("play.plist", {"a.png"});
    engine::SpriteFrame* first = atlas_cache::getSpriteFrame(play, "a.png");
    AdvanceSpriteFrameCache* cache = atlas_cache::__holder().at(play);
    ASSERT_NE(cache, nullptr);
    // Gone from disk: a second lookup must not need the file again.
    std::filesystem::remove(path(play));
    EXPECT_EQ(atlas_cache::getSpriteFrame(play, "a.png"), first);
    atlas_cache::reserve(play);
    EXPECT_EQ(atlas_cache::__holder().at(play), cache);
    // The holder's reference keeps the cache past the end of the frame.
    engine::testing::stepFrames(1);
    EXPECT_EQ(atlas_cache::getSpriteFrame(play, "a.png"), first);
}

TEST_F(AtlasCacheTest, UnreadableSheetKeepsAnEmptyCache) {
    writeFile(prefix_ + "broken.plist", "not a property list");
    EXPECT_EQ(atlas_cache::getSpriteFrame(prefix_ + "broken.plist", "a.png"), nullptr);
    AdvanceSpriteFrameCache* cache = atlas_cache::__holder().at(prefix_ + "broken.plist");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST(ReplaceStringTest, ReplacesEveryOccurrenceAndResumesAfterTheReplacement) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"play.plist", ".plist", "0.plist", "play0.plist"},
        {"a.plist.plist", ".plist", "1.plist", "a1.plist1.plist"},
        {"aaa", "a", "aa", "aaaaaa"},  // the replacement is not searched again
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},  // nothing to find: no change, no endless loop
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        atlas_cache::replace_string(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
    }
}

}  // namespace
}  // namespace apptest
