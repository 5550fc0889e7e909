#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger on the screen, in the design coordinates of the scene (origin at the bottom left).
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // First report of a finger: start, previous and current location are the point.
    void setTouchInfo(int id, const Vec2& location);
    // A later report: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
