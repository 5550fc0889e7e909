#pragma once

#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/Texture2D.h"
#include "engine/node/Node.h"

namespace engine {

// One corner of a sprite's quad: where it is drawn (in the sprite's own coordinates), its colour and the
// texture coordinate it shows.
struct QuadVertex {
    Vec2 position;
    float z = 0;
    Color4B color = Color4B::WHITE;
    Vec2 texCoords;
};

struct Quad {
    QuadVertex topLeft;
    QuadVertex bottomLeft;
    QuadVertex topRight;
    QuadVertex bottomRight;
};

// A textured rectangle: a whole image file, a rectangle of a texture, or a frame of a sheet. Its content
// size is the frame's original size (the untrimmed picture), its quad covers the trimmed rectangle at the
// frame's offset. The quad can be rewritten (flip and bend animations do this); any change of texture,
// frame, rectangle or flip rebuilds it.
//
// A sprite asked to show a missing file or frame stays (or becomes) an empty sprite of size zero and logs
// what was missing.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the shared sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Sprite() = default;
    ~Sprite() override;
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Shows a whole image file; a missing file empties the sprite.
    virtual void setTexture(const std::string& file);
    // Shows the texture; a sprite without a rectangle yet takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the trimmed rectangle sits inside the content, from the content's bottom-left corner.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the shared cache; a missing name empties the sprite.
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame shown last; null for sprites made from a file or a texture.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == frame_; }
    void setDisplayFrame(SpriteFrame* frame) override { setSpriteFrame(frame); }
    SpriteFrame* getDisplayFrame() const override { return frame_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    const Quad& getQuad() const { return quad_; }
    void setQuad(const Quad& quad) { quad_ = quad; }

    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    // True when the sprite shows nothing (no texture, or a missing file or frame).
    bool isEmpty() const { return texture_ == nullptr; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

private:
    void clearPicture();
    void setFrameRetained(SpriteFrame* frame);
    void setTextureRetained(Texture2D* texture);
    void rebuildQuad();
    void updateQuadColor();

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Quad quad_;
    BlendFunc blend_;
};

}  // namespace engine
