/*
 * Keeps the typed text apart from what the label shows: the setters and the typing methods change
 * the fields, and `refresh` derives the label's string, colour and size from them. A tap that ends
 * on the field attaches it to the input method, and a touch it doesn't claim detaches it. One
 * file-wide pointer records the attached field, so attaching one field first detaches another.
 * Listeners hear of typing and of attaching or detaching, but not of text set in code.
 */
#include "engine/ui/TextField.h"

#include "engine/files/FileUtils.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace ui {
namespace {

// Not retained, so a field must clear it when it detaches, leaves the screen or is destroyed.
TextField* attachedField = nullptr;

}  // namespace

TextField* TextField::create() {
    return createAutoreleased<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::~TextField() {
    if (attachedField == this) attachedField = nullptr;
    if (renderer_) renderer_->release();
}

bool TextField::init() {
    renderer_ = Label::create();
    if (!renderer_) return false;
    renderer_->retain();
    addChild(renderer_, -1);
    if (!Widget::init()) return false;
    // Set before `refresh`, so the field takes its first size from the label.
    ignoreSize_ = true;
    setTouchEnabled(true);
    refresh();
    return true;
}

std::string TextField::limited(const std::string& text) const {
    if (!maxLengthEnabled_) return text;
    // Cuts by code points, not bytes, so a multi-byte character isn't split. `setMaxLength` keeps
    // the limit at 1 or more, so the cast can't wrap a negative number.
    return utf8Prefix(text, static_cast<std::size_t>(maxLength_));
}

int TextField::getStringLength() const {
    return static_cast<int>(utf8Length(text_));
}

void TextField::setString(const std::string& text) {
    text_ = limited(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    // A name that is an existing file is loaded as a TrueType font; any other is taken as a system
    // font name. The flag is kept so that `setFontSize` takes the same path.
    trueTypeFont_ = !fontName.empty() && FileUtils::getInstance()->isFileExist(fontName);
    if (trueTypeFont_) {
        renderer_->setTTFConfig(TTFConfig(fontName, fontSize_));
    } else {
        renderer_->setSystemFontName(fontName);
        renderer_->setSystemFontSize(fontSize_);
    }
    refresh();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    if (trueTypeFont_) {
        renderer_->setTTFConfig(TTFConfig(fontName_, size));
    } else {
        renderer_->setSystemFontSize(size);
    }
    refresh();
}

void TextField::setTextAreaSize(const Size& size) {
    renderer_->setDimensions(size.width, size.height);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Setting the text again applies the limit at once. Characters cut here are gone and don't
    // return when the limit is raised or turned off.
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length < 1 ? 1 : length;
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mark) {
    // One character only, like the device's keyboard fields.
    const std::string one = utf8Prefix(mark, 1);
    // An empty mark keeps the old one; a longer one such as "#x" becomes "#".
    if (!one.empty()) passwordMark_ = one;
    refresh();
}

void TextField::refresh() {
    if (!renderer_) return;
    // Tested before password mode, so the placeholder is shown readable and not as marks.
    if (text_.empty()) {
        renderer_->setString(placeholder_);
        renderer_->setTextColor(placeholderColor_);
    } else if (passwordEnabled_) {
        std::string marks;
        // One mark per code point, not per byte: "né" is three bytes in UTF-8 but shows two marks.
        for (std::size_t i = utf8Length(text_); i > 0; --i) marks += passwordMark_;
        renderer_->setString(marks);
        renderer_->setTextColor(textColor_);
    } else {
        renderer_->setString(text_);
        renderer_->setTextColor(textColor_);
    }
    updateContentSizeFromRenderer();
}

void TextField::onSizeChanged() {
    if (!renderer_) return;
    // While sizes are ignored the field's size comes from the label, so it isn't fed back as the
    // label's box.
    if (!ignoreSize_) renderer_->setDimensions(getContentSize().width, getContentSize().height);
    renderer_->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void TextField::report(EventType type) {
    EventCallback callback = eventCallback_;
    retain();
    if (callback) callback(this, type);
    release();
}

void TextField::attachWithIME() {
    if (attached_) return;
    // The other field detaches first, so its DETACH_WITH_IME arrives before this field's
    // ATTACH_WITH_IME.
    if (attachedField && attachedField != this) attachedField->detachWithIME();
    attachedField = this;
    attached_ = true;
    report(EventType::ATTACH_WITH_IME);
}

TextField* TextField::getAttachedField() {
    return attachedField;
}

void TextField::detachWithIME() {
    if (!attached_) return;
    // Cleared before the report, so a listener already sees the field as detached and may attach
    // it again.
    attached_ = false;
    if (attachedField == this) attachedField = nullptr;
    report(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!isEnabled() || text.empty()) return;
    const std::string before = text_;
    // With a limit of 5, adding "xy" to "abcd" gives "abcdx". When the field is already full the
    // text comes out unchanged, and nothing is reported.
    text_ = limited(text_ + text);
    if (text_ == before) return;
    refresh();
    report(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!isEnabled() || text_.empty()) return;
    // Drops all bytes of the last code point, so "né" becomes "n" and no half character is left.
    text_.resize(text_.size() - utf8LastCharacterBytes(text_));
    refresh();
    report(EventType::DELETE_BACKWARD);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (!claimed && attached_) detachWithIME();
    return claimed;
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which clears the highlight. A finger that slid off the field
    // doesn't attach it.
    const bool onField = isHighlighted();
    Widget::onTouchEnded(touch, event);
    if (onField) attachWithIME();
}

void TextField::onExit() {
    // Leaving the screen closes the keyboard without reporting it as the user's doing.
    if (attached_) {
        attached_ = false;
        if (attachedField == this) attachedField = nullptr;
    }
    Widget::onExit();
}

}  // namespace ui
}  // namespace engine
