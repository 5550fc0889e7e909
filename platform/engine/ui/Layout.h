#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A container widget of a given size, with an optional background picture or colour. With clipping on,
// its children are shown (and can be touched) only inside its rectangle. Children are placed by their
// own positions.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    Layout() = default;
    ~Layout() override;
    bool init() override;

    // A picture centred on the layout: stretched over all of it when scale-9 is enabled, else at its own
    // size.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return backgroundFile_; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return backgroundScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets);
    void removeBackGroundImage();
    Scale9Sprite* getBackGroundImage() const { return background_; }
    Size getBackGroundImageTextureSize() const;

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    const Color3B& getBackGroundEndColor() const { return backgroundEndColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

protected:
    void onSizeChanged() override;

private:
    Scale9Sprite* background_ = nullptr;
    std::string backgroundFile_;
    bool backgroundScale9_ = false;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_ = Color3B::WHITE;
    Color3B backgroundEndColor_ = Color3B::WHITE;
    uint8_t backgroundOpacity_ = 255;
    bool clippingEnabled_ = false;
};

}  // namespace ui
}  // namespace engine
