#include <fstream>
#include <sstream>

#include "UiFixture.h"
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

TEST_F(LabelTest, TrueTypeLabelsMeasureWithTheFallbackMetrics) {
    writeFile("fonts/helveticaneue.ttf", "not parsed");
    Label* label = Label::createWithTTF("Xóc đĩa", "fonts/helveticaneue.ttf", 30);
    EXPECT_EQ(label->getContentSize(), Size(7 * 15, 36));
    EXPECT_EQ(label->getStringLength(), 7);

    // An outline grows the box on every side; disabling effects takes it back.
    label->enableOutline(engine::Color4B(77, 117, 116, 255), 1);
    EXPECT_EQ(label->getContentSize(), Size(7 * 15 + 2, 38));
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), Size(7 * 15, 36));

    // A missing font file measures the same and is logged once.
    Label* missing = Label::createWithTTF("Xóc đĩa", "fonts/absent.ttf", 30);
    Label::createWithTTF("again", "fonts/absent.ttf", 30);
    EXPECT_EQ(missing->getContentSize(), Size(7 * 15, 36));
    EXPECT_EQ(
        std::count_if(logLines_.begin(), logLines_.end(),
                      [](const std::string& l) { return l.find("fonts/absent.ttf") != std::string::npos; }),
        1);
}

TEST_F(LabelTest, WrapsVietnameseTextAtTheMaximumLineWidth) {
    // 0.8 of a 1280 window, as a long toast does, at size 30: 15 per character, 68 characters a line.
    const std::string text =
        "Bạn đã COPY mã thẻ thành công! Vui lòng nạp lại vào tài khoản của bạn trong vòng 24 giờ tới.";
    Label* label = Label::createWithTTF(text, "fonts/helveticaneue.ttf", 30);
    label->setMaxLineWidth(1280 * 0.8f);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_LE(label->getContentSize().width, 1024);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 72);
    EXPECT_EQ(engine::codePointsToUtf8(label->getTextLayout().lines[1].text), "bạn trong vòng 24 giờ tới.");

    // Fixed dimensions give the box; the alignment places the lines inside it.
    label->setMaxLineWidth(0);
    label->setString("Đăng nhập");
    label->setDimensions(300, 100);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
    EXPECT_FLOAT_EQ(label->getLineOffsetX(0), (300 - 9 * 15) / 2.0f);
    EXPECT_FLOAT_EQ(label->getTextOffsetY(), (100 - 36) / 2.0f);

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

    // An unreadable font measures as a TrueType font of the documented size, with a log line.
    writeFile("fonts/sf_title.fnt", "\x89PNG not a font");
    Label* title = Label::createWithBMFont("fonts/sf_title.fnt", "THÔNG TIN");
    EXPECT_EQ(title->getContentSize(),
              Size(9 * Label::kUnreadableBitmapFontSize / 2, Label::kUnreadableBitmapFontSize * 1.2f));
    EXPECT_TRUE(logged("fonts/sf_title.fnt"));
    Label* absent = Label::createWithBMFont("fonts/none.fnt", "x");
    EXPECT_EQ(absent->getContentSize().height, Label::kUnreadableBitmapFontSize * 1.2f);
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
