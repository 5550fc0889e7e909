#pragma once

#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/node/Node.h"

namespace engine {

// Shapes drawn in the node's own coordinates. Each call adds a primitive; `clear` drops them all. The
// primitives are kept so that their geometry can be checked.
class DrawNode : public Node {
public:
    enum class Shape { DOT, SOLID_CIRCLE, CIRCLE, RECT, SOLID_RECT, SEGMENT, LINE, POLYGON };

    struct Primitive {
        Shape shape;
        std::vector<Vec2> points;  // centre for dots and circles, corners, or segment ends
        float radius = 0;          // dots, circles and segments
        float angle = 0;
        unsigned int segments = 0;
        Color4F fillColor;
        Color4F borderColor;
        float borderWidth = 0;
    };

    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    const std::vector<Primitive>& getPrimitives() const { return primitives_; }
    // The smallest rectangle holding every primitive (dots, circles and segments with their radius).
    Rect getDrawnBounds() const;
    // Whether a point of the node's own space lies on a filled primitive (dot, solid circle, solid rect,
    // polygon). Clipping uses this to tell where a stencil lets content through.
    bool containsPoint(const Vec2& point) const;

private:
    std::vector<Primitive> primitives_;
    BlendFunc blend_;
};

}  // namespace engine
