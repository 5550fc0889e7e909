#pragma once

#include <functional>
#include <string>

#include "engine/label/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A one-field text input. A tap on it attaches it to the input method (the soft keyboard); typed text
// arrives through `insertText` and `deleteBackward`, which is what the keyboard calls and what tests call.
// Only one field is attached at a time. With a maximum length, the text never holds more characters
// (code points) than that, however it is set. In password mode the field shows one mark per character;
// `getString` still gives the text. The field shows its placeholder while it is empty.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    TextField() = default;
    ~TextField() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (code points) in the text.
    int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    void setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, 255)); }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment) {
        renderer_->setHorizontalAlignment(alignment);
    }
    void setTextVerticalAlignment(TextVAlignment alignment) { renderer_->setVerticalAlignment(alignment); }
    // The box the text wraps in when sizes are not ignored.
    void setTextAreaSize(const Size& size);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // At least 1.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    void setPasswordStyleText(const std::string& mark);
    const std::string& getPasswordStyleText() const { return passwordMark_; }

    // ---- Input method ----------------------------------------------------------------------------------
    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return attached_; }
    // The field the keyboard types into now, or null when the keyboard is closed.
    static TextField* getAttachedField();
    // Typing: appends as much of the text as the maximum length allows; reports INSERT_TEXT when
    // something was added. Ignored unless the field is enabled.
    void insertText(const std::string& text);
    // Removes the last character; reports DELETE_BACKWARD when there was one.
    void deleteBackward();
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // What the field shows now: the text, its password marks or the placeholder.
    const std::string& getDisplayedText() const { return renderer_->getString(); }
    Label* getVirtualRenderer() override { return renderer_; }
    Size getVirtualRendererSize() const override { return renderer_->getContentSize(); }

    // A touch that begins elsewhere (and reaches the field) closes the keyboard.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    void onSizeChanged() override;

private:
    std::string limited(const std::string& text) const;
    void refresh();
    void report(EventType type);

    Label* renderer_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    bool trueTypeFont_ = false;
    float fontSize_ = 20;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_ = Color4B::GRAY;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool passwordEnabled_ = false;
    std::string passwordMark_ = "*";
    bool attached_ = false;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
