/*
 * Checks placeholder pictures along their whole way, from a row of a text table to a sprite or
 * button on screen. The fixture makes a temporary folder for each test, with one part for real
 * resources and one for generated art. Generate() parses a table, writes its sheets and pictures
 * and registers their folder as a fallback, after which they load through the engine like any
 * other file. Real files are found first. The parser has a test of its own that works on text
 * alone, and the last test loads the rows of the repository's table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "artstubs/FrameTable.h"
#include "artstubs/StandInArt.h"
#include "artstubs/StandInSheets.h"
#include "5_services/images/atlas_cache.h"
#include "engine/engine.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/testing/FrameClock.h"
#include "engine/testing/Input.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so pictures come through byte for byte. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The app's test scene, with a resource root and a stand-in folder of this test.
class StandInArt : public apptest::AppFixture {
protected:
    void SetUp() override {
        apptest::AppFixture::SetUp();
        // mkdtemp writes the folder's final name over the six X characters, which is why the
        // pattern is a string of its own that can be changed.
        std::string pattern = (fs::temp_directory_path() / "artstubs-XXXXXX").string();
        folder_ = std::string(::mkdtemp(pattern.data())) + "/";
        fs::create_directories(resources());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources());
        // With no search paths, a name can be found in the resource root or in the fallback folder
        // that Generate() adds, and nowhere else.
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    void TearDown() override {
        apptest::AppFixture::TearDown();
        // Tests reuse names such as btnLogin.png and marquee.png with other sizes. Textures and
        // frames left in the caches would be served in place of the next test's files.
        director_->getTextureCache()->removeAllTextures();
        engine::SpriteFrameCache::destroyInstance();
        // With an error code passed in, a failed removal does not throw and so cannot fail a test
        // that has passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string resources() const { return folder_ + "resources/"; }
    std::string standIns() const { return folder_ + "standins/"; }

    // Writes the art for exactly the rows given; a second call in the same test also removes files
    // whose rows are gone. A failed ASSERT ends this helper but not the test that called it.
    void Generate(const std::string& table) {
        auto parsed = artstubs::ParseFrameTable(table, "frames.txt");
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(artstubs::WriteStandInArt(parsed, standIns(), warnings, error)) << error;
        EXPECT_TRUE(warnings.empty());
        // A fallback is searched after the resource root, which lets a real picture of the same
        // name win.
        engine::FileUtils::getInstance()->addFallbackSearchPath(standIns());
    }

    std::string folder_;
};

}  // namespace

TEST(FrameTable, ReadsRowsAndSkipsBadOnesWithTheirLine) {
    const auto table = artstubs::ParseFrameTable(
        "# a comment\n"
        "\n"
        "play.plist card_0.png 120 148   # a card\n"
        "play.plist btnLogin.png 200 80\n"
        "play.plist card_0.png 90 90\n"
        "play.plist short.png 10\n"
        "play.plist zero.png 0 10\n"
        "play.plist big.png 5000 10\n"
        "../up.plist a.png 1 1\n"
        "file /etc/x.png 1 1\n"
        "file loading/bg_loading.png 1280 720\n"
        "file marquee.png 64 64 150\n"
        "file dim_a.png 64 64 256\n"
        "file dim_b.png 64 64 -1\n"
        "file dim_c.png 64 64 150 1\n",
        "frames.txt");
    ASSERT_EQ(table.frames.size(), 4u);
    EXPECT_EQ(table.frames[0].alpha, 255);
    EXPECT_EQ(table.frames[3].frame, "marquee.png");
    EXPECT_EQ(table.frames[3].alpha, 150);
    EXPECT_EQ(table.frames[0].frame, "card_0.png");
    EXPECT_EQ(table.frames[0].width, 120);
    EXPECT_EQ(table.frames[0].height, 148);
    EXPECT_EQ(table.frames[0].line, 3);
    EXPECT_EQ(table.frames[2].sheet, "file");
    const std::vector<std::string> expected = {
        "frames.txt:5: card_0.png of play.plist is already listed on line 3",
        "frames.txt:6: expected \"sheet frame width height [alpha]\"",
        "frames.txt:7: width and height",
        "frames.txt:8: width and height",
        "frames.txt:9: names are relative paths",
        "frames.txt:10: names are relative paths",
        "frames.txt:13: alpha is a whole number of 0 to 255",
        "frames.txt:14: alpha is a whole number of 0 to 255",
        "frames.txt:15: expected \"sheet frame width height [alpha]\"",
    };
    // Must match before the loop, which indexes both lists. The loop compares the start of each
    // warning, so the wording after that part is free to change.
    ASSERT_EQ(table.warnings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(table.warnings[i].rfind(expected[i], 0), 0u) << table.warnings[i];
}

TEST_F(StandInArt, AListedFrameLoadsWithItsSizeAndTakesTaps) {
    Generate("taps.plist btnLogin.png 200 80\ntaps.plist card_0.png 120 148\nfile marquee.png 64 32\n");
    engine::SpriteFrame* frame = atlas_cache::getSpriteFrame("taps.plist", "btnLogin.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOriginalSize().width, 200);
    EXPECT_EQ(frame->getOriginalSize().height, 80);
    engine::Sprite* card = engine::Sprite::createWithSpriteFrame(atlas_cache::getSpriteFrame("taps.plist", "card_0.png"));
    EXPECT_EQ(card->getContentSize().width, 120);
    EXPECT_EQ(card->getContentSize().height, 148);
    engine::Sprite* plain = engine::Sprite::create("marquee.png");
    EXPECT_EQ(plain->getContentSize().width, 64);

    // A button of type PLIST finds its picture by frame name in the engine's cache, so the sheet
    // has to be loaded there before the button is created.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("taps.plist");
    auto* button = engine::ui::Button::create("btnLogin.png", "", "", engine::ui::Widget::TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    button->setPosition(engine::Vec2(640, 360));
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene_->addChild(button);
    engine::testing::stepFrames(1);
    EXPECT_EQ(button->getContentSize().width, 200);
    engine::testing::tap(button);
    // A button of 200 x 80 at (640, 360) covers x from 540 to 740 and y from 320 to 400. The tap
    // at x = 741 misses while (739, 399) hits; with the tap on the centre that makes two clicks.
    engine::testing::tapAt(engine::Vec2(640 + 101, 360));  // just right of its edge
    engine::testing::tapAt(engine::Vec2(640 + 99, 360 + 39));  // just inside its corner
    EXPECT_EQ(clicks, 2);
}

TEST_F(StandInArt, SheetsAreFlatColoursWithABorderMarkedAsStandIns) {
    Generate("colours.plist btnLogin.png 20 10\n");
    const auto sheet = engine::FileUtils::getInstance()->getValueMapFromFile("colours.plist");
    const auto& metadata = sheet.at("metadata").asValueMap();
    EXPECT_TRUE(metadata.at("standin").asBool());
    EXPECT_EQ(metadata.at("textureFileName").asString(), "colours.png");

    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile(standIns() + "colours.png"));
    const auto frame = sheet.at("frames").asValueMap().at("btnLogin.png").asValueMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{0,0},{20,10}}");
    // Returns the four bytes of one pixel, red first and alpha last. Rows follow each other, so in
    // an image 20 wide the pixel (10, 5) is number 5 * 20 + 10 = 110 and starts at byte 440.
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = image->getData() + (static_cast<std::size_t>(y) * image->getWidth() + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const artstubs::Rgb fill = artstubs::FrameColour("btnLogin.png");
    const artstubs::Rgb border = artstubs::BorderColour(fill);
    // (10, 5) lies inside the frame and shows the fill, while (0, 0) and (19, 9) are opposite
    // corners and show the border.
    EXPECT_EQ(pixel(10, 5), (std::vector<int>{fill.r, fill.g, fill.b, 255}));
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{border.r, border.g, border.b, 255}));
    EXPECT_EQ(pixel(19, 9), (std::vector<int>{border.r, border.g, border.b, 255}));
    image->release();

    // A translucent row is a dimmer: black at its alpha, so the screen under it stays in sight.
    Generate("file marquee.png 8 8 150\n");
    auto* dim = new engine::Image();
    ASSERT_TRUE(dim->initWithImageFile(standIns() + "marquee.png"));
    // Looks at a corner and at an inner pixel. Both must be the same, as a translucent picture has
    // no border.
    for (int at : {0, 4}) {
        const unsigned char* p = dim->getData() + (static_cast<std::size_t>(at) * dim->getWidth() + at) * 4;
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 0, 150})) << at;
    }
    dim->release();
    // Packs red and green into one number, so two names pass if they differ in either of these
    // channels.
    EXPECT_NE(artstubs::FrameColour("btnLogin.png").r * 65536 + artstubs::FrameColour("btnLogin.png").g,
              artstubs::FrameColour("btnRegister.png").r * 65536 + artstubs::FrameColour("btnRegister.png").g);
}

TEST_F(StandInArt, RealArtWinsAndDroppedRowsLeaveNoFile) {
    Generate("wins.plist a.png 20 10\nfile bg.png 8 8\nfile gone.png 4 4\n");
    {
        // The inner block closes the stream, so the file is complete on disk before the lookup
        // below. Its content is copied from gone.png, which the second Generate() removes.
        std::ofstream real(resources() + "bg.png", std::ios::binary);
        const std::string standIn = ReadFile(standIns() + "gone.png");
        real << standIn;  // a 4 x 4 picture under the stand-in's name
    }
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("bg.png"), resources() + "bg.png");
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("wins.plist"), standIns() + "wins.plist");

    Generate("wins.plist a.png 20 10\n");
    EXPECT_FALSE(fs::exists(standIns() + "gone.png"));
    EXPECT_FALSE(fs::exists(standIns() + "bg.png"));
    EXPECT_TRUE(fs::exists(standIns() + "wins.png"));
}

TEST_F(StandInArt, EveryRowOfTheRepositoryTableIsInTheBuild) {
    artstubs::useStandInArt();
    const auto table = artstubs::ParseFrameTable(ReadFile(ART_STUBS_TABLE), "frames.txt");
    for (const auto& row : table.frames) {
        SCOPED_TRACE(row.sheet + " " + row.frame);
        engine::Size size;
        // Rows of the plain-file sheet are pictures of their own and load as textures; the others
        // are frames and load through their sheet.
        if (row.sheet == artstubs::kPlainFileSheet) {
            engine::Texture2D* texture = director_->getTextureCache()->addImage(row.frame);
            ASSERT_NE(texture, nullptr);
            size = texture->getContentSize();
        } else {
            engine::SpriteFrame* frame = atlas_cache::getSpriteFrame(row.sheet, row.frame);
            ASSERT_NE(frame, nullptr);
            size = frame->getOriginalSize();
        }
        // A real file in Resources/ may replace the stand-in; then it has its own size.
        if (engine::FileUtils::getInstance()->fullPathForFilename(row.sheet == "file" ? row.frame : row.sheet)
                .rfind(artstubs::folder(), 0) == 0) {
            EXPECT_EQ(size.width, row.width);
            EXPECT_EQ(size.height, row.height);
        }
    }
}
