#pragma once

// Where the floating dice button comes to rest after a drag: on one of the two screen edges nearest to
// the release point, in the quadrant of that point (a point on a dividing line counts to the right or
// upper side).
namespace tx_snap {

struct Point {
    float x;
    float y;
};

// `width` x `height` is the window, `button` the button's unscaled content width.
Point edgeTarget(Point release, float width, float height, float button);

}  // namespace tx_snap
