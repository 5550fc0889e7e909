/*
 * Keeps an optional background sprite fitted to a container of fixed size. The sprite is created
 * by the first non-empty image name, reused by later ones and dropped by removeBackGroundImage; a
 * null pointer means there is none.
 */
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

Layout::~Layout() {
    if (background_) background_->release();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Set after Widget::init so that these values replace whatever the base class chose.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    ignoreContentAdaptWithSize(false);
    return true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    if (!background_) {
        background_ = Scale9Sprite::create();
        background_->retain();
        // Applies a scale-9 choice made before the picture existed.
        background_->setScale9Enabled(backgroundScale9_);
        Node::addChild(background_, -1);  // not through a subclass that redirects its children
    }
    backgroundFile_ = file;
    if (type == TextureResType::PLIST) {
        background_->setSpriteFrame(file);
    } else {
        background_->setTexture(file);
    }
    onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    backgroundScale9_ = enabled;
    if (background_) background_->setScale9Enabled(enabled);
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    if (background_) background_->setCapInsets(insets);
}

void Layout::removeBackGroundImage() {
    if (!background_) return;
    background_->removeFromParent();
    background_->release();
    // Cleared so that the next image name builds a new sprite.
    background_ = nullptr;
    backgroundFile_.clear();
}

Size Layout::getBackGroundImageTextureSize() const {
    return background_ ? background_->getOriginalSize() : Size::ZERO;
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    backgroundColor_ = start;
    backgroundEndColor_ = end;
}

void Layout::onSizeChanged() {
    if (!background_) return;
    const Size& size = getContentSize();
    background_->setPosition(Vec2(size.width / 2, size.height / 2));
    if (backgroundScale9_) {
        // The scale goes back to 1 so that the preferred size alone decides the drawn size; a 200
        // by 100 layout then gets a 200 by 100 picture centred at (100, 50).
        background_->setScale(1);
        background_->setPreferredSize(size);
    } else {
        background_->setContentSize(background_->getOriginalSize());
    }
}

}  // namespace ui
}  // namespace engine
