/*
 * Finds the resting point by comparing the distances to two edges.
 */
#include "3_table/taixiu/ButtonSnap.h"

namespace tx_snap {

Point edgeTarget(Point p, float W, float H, float w) {
    const Point left{w / 2, p.y}, right{W - w / 2, p.y}, bottom{p.x, w / 2}, top{p.x, H - w / 2};
    const bool rightHalf = p.x >= W / 2;
    const bool upperHalf = p.y >= H / 2;
    // Ties go to the side edge. In an 800 x 600 window, (300, 100) with width 80 gives (300, 40).
    if (!rightHalf && !upperHalf) return p.x <= p.y ? left : bottom;
    if (rightHalf && !upperHalf) return W - p.x > p.y ? bottom : right;
    if (rightHalf && upperHalf) return W - p.x > H - p.y ? top : right;
    return p.x > H - p.y ? top : left;
}

}  // namespace tx_snap
