#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/node/Node.h"

namespace engine {

// A picture cut into nine parts by its cap insets, so that it can be stretched to any content size while
// its corners keep their size. Without insets the middle third of each side stretches. With slicing off
// (`setScale9Enabled(false)`) the picture is simply scaled to the content size. An empty (missing)
// picture keeps whatever size it is given and shows nothing.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

    Scale9Sprite() = default;
    ~Scale9Sprite() override;
    bool init() override;

    // Replace the picture; the content size becomes the picture's unless `keepSize`.
    void setTexture(const std::string& file, bool keepSize = false);
    void setSpriteFrame(SpriteFrame* frame, bool keepSize = false);
    void setSpriteFrame(const std::string& frameName, bool keepSize = false);

    // A file, or a frame of the shared sprite-frame cache when `fromSheet`; the content size becomes the
    // picture's.
    void load(const std::string& name, bool fromSheet);
    // Covers `size`: sliced to it when scale-9 is enabled, else the picture scaled to it.
    void stretchTo(const Size& size);

    // The sprite holding the whole picture.
    Sprite* getSprite() const { return sprite_; }
    Size getOriginalSize() const;

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    // The insets given, or the middle third of the picture when none were.
    Rect getCapInsets() const;
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    // The nine drawn rectangles in content coordinates, row by row from the bottom left; the corners keep
    // the picture's size unless the content is smaller than the two caps together.
    void getSlices(Rect out[9]) const;

private:
    void adopt(bool keepSize);

    Sprite* sprite_ = nullptr;
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

namespace ui {
using Scale9Sprite = engine::Scale9Sprite;
}

}  // namespace engine
