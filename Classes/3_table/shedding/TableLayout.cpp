/*
 * Derives every point from the window, seat (p) and card (c) sizes, so the layout follows the
 * window; only the table centre has a fixed offset, 10 points.
 */
#include "3_table/shedding/TableLayout.h"

namespace shedding {

TableLayout tableLayout(const engine::Size& window, const engine::Size& p, const engine::Size& c) {
    const float W = window.width, H = window.height;
    TableLayout layout;
    // For a window of 800 x 480 and a seat of 100 x 120 these are (400, 62.4), (740, 240), (400,
    // 414) and (60, 240).
    layout.seats = {engine::Vec2(W * 0.5f, p.height * 0.52f), engine::Vec2(W - p.width * 0.6f, H * 0.5f),
                    engine::Vec2(W * 0.5f, H - p.height * 0.55f), engine::Vec2(p.width * 0.6f, H * 0.5f)};
    layout.ownSeat = engine::Vec2(p.width * 0.6f, p.height * 0.52f);
    const auto& s = layout.seats;
    // The counters of the bottom and top seats stand to their right, those of the side seats above
    // them.
    layout.counters = {engine::Vec2(s[0].x + p.height * 0.5f + c.width * 0.4f, s[0].y),
                       engine::Vec2(s[1].x, s[1].y + p.height * 0.5f + c.height * 0.4f),
                       engine::Vec2(s[2].x + p.width * 0.5f + c.width * 0.4f, s[2].y),
                       engine::Vec2(s[3].x, s[3].y + p.height * 0.5f + c.height * 0.4f)};
    layout.tableCentre = engine::Vec2(W * 0.5f, H * 0.5f - 10);
    return layout;
}

}  // namespace shedding
