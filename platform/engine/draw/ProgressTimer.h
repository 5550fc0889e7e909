#pragma once

#include "engine/draw/Sprite.h"
#include "engine/node/Node.h"

namespace engine {

// Shows part of a sprite: a bar that grows from its midpoint along the axes of its change rate, or a
// radial sweep around the midpoint, clockwise from twelve o'clock. Reversed, a radial sweep runs
// counter-clockwise and a bar grows from the mirrored midpoint (the right end instead of the left).
// Its content size is the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer() = default;
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Components clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // Bar: the shown part of the sprite in content coordinates. Radial: the whole content.
    Rect getFilledRect() const;
    // Radial: the swept angle in degrees, positive clockwise (negative when reversed). Bar: 0.
    float getSweepDegrees() const;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1, 1);
    bool reverse_ = false;
};

}  // namespace engine
