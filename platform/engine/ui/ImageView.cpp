/*
 * Shows one picture through a single sprite child that is centred and stretched to the widget's
 * size whenever that size changes. init creates the sprite, so it must run before a picture is
 * loaded.
 */
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* view = create();
    if (view) view->loadTexture(file, type);
    return view;
}

ImageView::~ImageView() {
    if (renderer_) renderer_->release();
}

bool ImageView::init() {
    renderer_ = Scale9Sprite::create();
    if (!renderer_) return false;
    renderer_->retain();
    renderer_->setScale9Enabled(false);
    addChild(renderer_, -1);
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    // An empty name keeps both the present picture and its recorded file name.
    if (file.empty()) return;
    file_ = file;
    renderer_->load(file, type == TextureResType::PLIST);
    updateContentSizeFromRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    renderer_->setScale9Enabled(enabled);
    adaptSizeRuleToScale9(enabled);
}

void ImageView::onSizeChanged() {
    // The size may be set before init has created the sprite.
    if (!renderer_) return;
    const Size& size = getContentSize();
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
    renderer_->stretchTo(size);
}

}  // namespace ui
}  // namespace engine
