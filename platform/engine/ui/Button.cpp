/*
 * Draws a button as three sprites and a title label, with the press state deciding which one
 * sprite is on view. Loading a picture or changing the title's text or font alters a child and
 * then asks the base class to update the size. The press-state callbacks pick a sprite and hand it
 * to show, which refits the children before zooming. The loaded flags join the two halves: loading
 * sets them, and the choice of sprite and of natural size reads them. init must have run before
 * pictures or titles are set.
 */
#include "engine/ui/Button.h"

#include "engine/files/FileUtils.h"

namespace engine {
namespace ui {
namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the sizes are unsigned: for a one-letter text and
    // ".fnt", 1 - 4 would wrap to a huge start position and compare would throw.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::~Button() {
    for (Node* node : {static_cast<Node*>(normal_), static_cast<Node*>(pressed_),
                       static_cast<Node*>(disabled_), static_cast<Node*>(title_)}) {
        // The pointers are still null when init never ran.
        if (node) node->release();
    }
}

bool Button::init() {
    normal_ = Scale9Sprite::create();
    pressed_ = Scale9Sprite::create();
    disabled_ = Scale9Sprite::create();
    title_ = Label::create();
    if (!normal_ || !pressed_ || !disabled_ || !title_) return false;
    for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) {
        // The button's own reference, beside its parent-child one, keeps the pointer valid even if
        // the sprite is taken out of the child list.
        renderer->retain();
        renderer->setScale9Enabled(false);
        // Order -2 keeps the pictures behind the title at -1, and both behind children added at
        // zero.
        addChild(renderer, -2);
    }
    title_->retain();
    title_->setSystemFontSize(titleFontSize_);
    addChild(title_, -1);
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    setTouchEnabled(true);
    return true;
}

// An empty name leaves the sprite and its flag as they were, so passing "" keeps an earlier
// picture instead of clearing it. `loaded` refers to the flag of the same sprite and turns false
// when the load leaves the sprite empty, which brings back the fallback to the normal picture.
void Button::load(Scale9Sprite* renderer, const std::string& file, TextureResType type, bool& loaded) {
    if (file.empty()) return;
    renderer->load(file, type == TextureResType::PLIST);
    loaded = !renderer->getSprite()->isEmpty();
    updateContentSizeFromRenderer();
    setBright(isBright());
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    load(normal_, file, type, normalLoaded_);
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    load(pressed_, file, type, pressedLoaded_);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    load(disabled_, file, type, disabledLoaded_);
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) renderer->setScale9Enabled(enabled);
    adaptSizeRuleToScale9(enabled);
}

void Button::setCapInsets(const Rect& insets) {
    for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) renderer->setCapInsets(insets);
}

// The natural size comes from the normal picture, else from a non-empty title, else it is zero.
// The pressed and disabled pictures have no say, so changing state does not change it.
Size Button::getVirtualRendererSize() const {
    if (normalLoaded_) return normal_->getOriginalSize();
    if (!title_->getString().empty()) return title_->getContentSize();
    return Size::ZERO;
}

// Brightness is tested before the highlight, so a button that is both dimmed and highlighted
// reports the disabled picture.
Node* Button::getVirtualRenderer() {
    if (!isBright()) return disabledLoaded_ ? disabled_ : normal_;
    if (isHighlighted()) return pressedLoaded_ ? pressed_ : normal_;
    return normal_;
}

void Button::show(Scale9Sprite* renderer, float zoom) {
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) r->setVisible(r == renderer);
    // The refit has to precede the zoom, which multiplies the scale the sprite has by then: a
    // fitted scale of 2 with zoom 1.1 ends at 2.2.
    onSizeChanged();
    renderer->setScale(renderer->getScaleX() * zoom, renderer->getScaleY() * zoom);
    title_->setScale(zoom);
}

void Button::onPressStateChangedToNormal() {
    if (normal_) show(normal_, 1);
}

void Button::onPressStateChangedToPressed() {
    if (!normal_) return;
    // The default zoomScale_ of 0.1 gives 1.1, and it applies to the normal picture too when that
    // stands in for a missing pressed one.
    const float zoom = zoomOnPress_ ? 1 + zoomScale_ : 1;
    show(pressedLoaded_ ? pressed_ : normal_, zoom);
}

void Button::onPressStateChangedToDisabled() {
    if (normal_) show(disabledLoaded_ ? disabled_ : normal_, 1);
}

void Button::onSizeChanged() {
    // A size change can arrive before init has made the sprites.
    if (!normal_) return;
    const Size& size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) {
        renderer->setPosition(centre);
        renderer->stretchTo(size);
    }
    title_->setPosition(centre);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    updateContentSizeFromRenderer();
}

void Button::setTitleColor(const Color3B& color) {
    title_->setColor(color);
}

void Button::setTitleFontSize(float size) {
    // Stored whichever branch runs, since setTitleFontName applies it again when it switches to a
    // TrueType or system font.
    titleFontSize_ = size;
    if (title_->isBitmapFont()) {
        // Bitmap fonts keep their drawn size and scale to the one asked for.
        const float nominal = title_->getRenderingFontSize();
        // Size 21 over a drawn size of 14 gives a scale of 1.5; a drawn size of zero or less gives
        // 1 and avoids the division.
        title_->setScale(nominal > 0 ? size / nominal : 1);
    } else if (titleFontName_.empty() || !FileUtils::getInstance()->isFileExist(titleFontName_)) {
        title_->setSystemFontSize(size);
    } else {
        // This is a copy, so the new size takes effect only when the whole configuration is handed
        // back; its other settings are kept.
        TTFConfig config = title_->getTTFConfig();
        config.fontSize = size;
        title_->setTTFConfig(config);
    }
    updateContentSizeFromRenderer();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFontName_ = fontName;
    // The suffix decides before the file check, so a ".fnt" name is taken as a bitmap font even if
    // no such file exists. The match is case-sensitive.
    if (endsWith(fontName, ".fnt")) {
        title_->setBMFontFilePath(fontName);
    } else if (!fontName.empty() && FileUtils::getInstance()->isFileExist(fontName)) {
        TTFConfig config = title_->getTTFConfig();
        config.fontFilePath = fontName;
        config.fontSize = titleFontSize_;
        title_->setTTFConfig(config);
    } else {
        title_->setSystemFontName(fontName);
        title_->setSystemFontSize(titleFontSize_);
    }
    updateContentSizeFromRenderer();
}

void Button::setTitleAlignment(TextHAlignment hAlignment) {
    title_->setAlignment(hAlignment);
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    title_->setAlignment(hAlignment, vAlignment);
}

// Null is refused, so the title pointer stays usable, and passing the current label does nothing.
// The new label is retained before the old one is let go.
void Button::setTitleLabel(Label* label) {
    if (!label || label == title_) return;
    label->retain();
    title_->removeFromParent();
    title_->release();
    title_ = label;
    addChild(title_, -1);
    updateContentSizeFromRenderer();
}

}  // namespace ui
}  // namespace engine
