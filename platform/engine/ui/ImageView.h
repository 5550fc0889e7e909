#pragma once

#include <string>

#include "engine/draw/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture as a widget: a file or a sheet frame, optionally stretchable (scale-9). Touch is off by
// default; when turned on it behaves as every widget.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    ImageView() = default;
    ~ImageView() override;
    bool init() override;

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return file_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets) { renderer_->setCapInsets(insets); }
    Rect getCapInsets() const { return renderer_->getCapInsets(); }

    Size getVirtualRendererSize() const override { return renderer_->getOriginalSize(); }
    Node* getVirtualRenderer() override { return renderer_; }

protected:
    void onSizeChanged() override;

private:
    Scale9Sprite* renderer_ = nullptr;
    std::string file_;
    bool scale9Enabled_ = false;
};

}  // namespace ui
}  // namespace engine
