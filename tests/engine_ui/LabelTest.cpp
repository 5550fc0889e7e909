#include <algorithm>
#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "engine/label/FontFace.h"
#include "engine/label/Utf8.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelTest : public uitest::UiFixture {
protected:
    void copyFont() {
        std::ifstream in("data/digits.fnt", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        writeFile("fonts/digits.fnt", content.str());
    }
};

TEST_F(LabelTest, TrueTypeLabelsMeasureWithTheirFontFileOrTheDefaultFont) {
    // A font the resources carry is the one measured: in a monospaced face every letter is as wide.
    std::ifstream mono("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    ASSERT_TRUE(mono) << "the DejaVu fonts are installed by scripts/setup";
    std::stringstream monoBytes;
    monoBytes << mono.rdbuf();
    writeFile("fonts/mono.ttf", monoBytes.str());
    EXPECT_FLOAT_EQ(Label::createWithTTF("iiii", "fonts/mono.ttf", 30)->getContentSize().width,
                    Label::createWithTTF("WWWW", "fonts/mono.ttf", 30)->getContentSize().width);
    // A file that is no font, and a missing one, measure in the default (proportional) face, as system
    // fonts do; the missing file is logged once.
    writeFile("fonts/helveticaneue.ttf", "not a font");
    Label* label = Label::createWithTTF("Xóc đĩa", "fonts/helveticaneue.ttf", 30);
    EXPECT_EQ(label->getStringLength(), 7);
    const Size measured = label->getContentSize();
    EXPECT_EQ(measured, Label::createWithSystemFont("Xóc đĩa", "Arial", 30)->getContentSize());
    EXPECT_LT(Label::createWithTTF("iiii", "fonts/helveticaneue.ttf", 30)->getContentSize().width,
              Label::createWithTTF("WWWW", "fonts/helveticaneue.ttf", 30)->getContentSize().width);
    Label* missing = Label::createWithTTF("Xóc đĩa", "fonts/absent.ttf", 30);
    Label::createWithTTF("again", "fonts/absent.ttf", 30);
    EXPECT_EQ(missing->getContentSize(), measured);
    EXPECT_EQ(
        std::count_if(logLines_.begin(), logLines_.end(),
                      [](const std::string& l) { return l.find("fonts/absent.ttf") != std::string::npos; }),
        1);

    // True widths: a longer text is wider, a larger size wider and taller; a line is taller than the size.
    EXPECT_GT(Label::createWithTTF("Xóc đĩa Tài xỉu", "fonts/absent.ttf", 30)->getContentSize().width,
              measured.width);
    EXPECT_GT(Label::createWithTTF("Xóc đĩa", "fonts/absent.ttf", 40)->getContentSize().width, measured.width);
    EXPECT_GT(measured.height, 30);
    EXPECT_LT(measured.height, 45);

    // An outline grows the box on every side; disabling effects takes it back.
    label->enableOutline(engine::Color4B(77, 117, 116, 255), 1);
    EXPECT_EQ(label->getContentSize(), Size(measured.width + 2, measured.height + 2));
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), measured);
}

TEST_F(LabelTest, WithoutAnyFontFileTextMeasuresWithTheFallbackLoggedOnce) {
    const std::string installed = engine::FontFace::defaultFontFile();
    engine::FontFace::setDefaultFontFile(path("fonts/none.ttf"));
    EXPECT_EQ(Label::createWithSystemFont("abcd", "Arial", 20)->getContentSize(), Size(4 * 10, 24));
    EXPECT_EQ(Label::createWithTTF("ab", "fonts/absent.ttf", 20)->getContentSize(), Size(2 * 10, 24));
    engine::FontFace::setDefaultFontFile(installed);
    EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(),
                            [](const std::string& l) { return l.find("fallback metrics") != std::string::npos; }),
              1);
}

TEST_F(LabelTest, WrapsVietnameseTextAtTheMaximumLineWidth) {
    // 0.8 of a 1280 window, as a long toast does.
    const std::string text =
        "Bạn đã COPY mã thẻ thành công! Vui lòng nạp lại vào tài khoản của bạn trong vòng 24 giờ tới.";
    Label* label = Label::createWithTTF(text, "fonts/helveticaneue.ttf", 30);
    const float oneLine = label->getContentSize().width;
    const float lineHeight = label->getContentSize().height;
    ASSERT_GT(oneLine, 1024);
    label->setMaxLineWidth(1280 * 0.8f);
    EXPECT_GE(label->getStringNumLines(), 2);
    EXPECT_LE(label->getContentSize().width, 1024);
    EXPECT_FLOAT_EQ(label->getContentSize().height, lineHeight * static_cast<float>(label->getStringNumLines()));
    // Lines break between words: together they give the text back.
    std::string joined;
    for (const engine::TextLine& line : label->getTextLayout().lines) {
        EXPECT_LE(line.width, 1024);
        joined += (joined.empty() ? "" : " ") + engine::codePointsToUtf8(line.text);
    }
    EXPECT_EQ(joined, text);

    // Fixed dimensions give the box; the alignment places the lines inside it.
    label->setMaxLineWidth(0);
    label->setString("Đăng nhập");
    const float textWidth = label->getTextLayout().width;
    label->setDimensions(300, 100);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
    EXPECT_FLOAT_EQ(label->getLineOffsetX(0), (300 - textWidth) / 2.0f);
    EXPECT_FLOAT_EQ(label->getTextOffsetY(), (100 - lineHeight) / 2.0f);

    label->setDimensions(0, 0);
    label->setLineHeight(50);
    label->setString("a\nb");
    EXPECT_FLOAT_EQ(label->getContentSize().height, 100);
}

TEST_F(LabelTest, BitmapFontLabelsReadTheirMetricsFromTheFntFile) {
    copyFont();
    Label* gold = Label::createWithBMFont("fonts/digits.fnt", "10 AV");
    EXPECT_EQ(gold->getContentSize(), Size(12 + 20 + 10 + 24 - 4 + 24, 40));
    EXPECT_TRUE(gold->isBitmapFont());
    EXPECT_FLOAT_EQ(gold->getRenderingFontSize(), 32);

    Label* wrapped = Label::createWithBMFont("fonts/digits.fnt", "1010 1010", TextHAlignment::LEFT, 70);
    EXPECT_EQ(wrapped->getStringNumLines(), 2);
    EXPECT_EQ(wrapped->getContentSize(), Size(64, 80));

    // An unreadable font measures as the default font at the documented size, with a log line.
    writeFile("fonts/sf_title.fnt", "\x89PNG not a font");
    Label* title = Label::createWithBMFont("fonts/sf_title.fnt", "THÔNG TIN");
    EXPECT_EQ(title->getContentSize(),
              Label::createWithSystemFont("THÔNG TIN", "", Label::kUnreadableBitmapFontSize)->getContentSize());
    EXPECT_TRUE(logged("fonts/sf_title.fnt"));
    Label* absent = Label::createWithBMFont("fonts/none.fnt", "x");
    EXPECT_EQ(absent->getContentSize().height,
              Label::createWithSystemFont("x", "", Label::kUnreadableBitmapFontSize)->getContentSize().height);
}

TEST_F(LabelTest, ButtonTitleCanUseABitmapFont) {
    copyFont();
    auto* button = engine::ui::Button::create();
    button->setTitleFontName("fonts/digits.fnt");
    button->setTitleText("10");
    EXPECT_TRUE(button->getTitleRenderer()->isBitmapFont());
    EXPECT_EQ(button->getContentSize(), Size(32, 40));  // no picture: the title's size
}

}  // namespace
