/*
 * Computes table positions from sizes alone and keeps no state. A hand position is split into a
 * column and a row, and both slot functions turn these into offsets measured in scaled card sizes,
 * so the spacing follows the card's scale.
 */
#include "2_games/maubinh/MBLayout.h"

namespace MBLayout {

namespace {

// Each row's column: 0-4 for chi 1 and 2, 0-2 for chi 3.
float column(int position) { return static_cast<float>(position % 5); }

// The row counted from the bottom: 0 chi 1, 1 chi 2, 2 chi 3.
float row(int position) { return static_cast<float>(chiOfPosition(position) - 1); }

}  // namespace

int chiOfPosition(int position) { return position < 5 ? 1 : position < 10 ? 2 : 3; }

int handZOrder(int position) { return (4 - chiOfPosition(position)) * 100 + position; }

std::array<engine::Vec2, 4> seatPositions(const engine::Size& screen, const engine::Size& player) {
    const float W = screen.width, H = screen.height, w = player.width, h = player.height;
    return {engine::Vec2{W / 2 - 150, h * 0.52f}, engine::Vec2{W - w * 0.6f, H / 2 + 50},
            engine::Vec2{W / 2 + 150, H - h * 0.6f}, engine::Vec2{w * 0.6f, H / 2 - 50}};
}

// Column 2 is the screen's centre line. Position 7 has column 2 and row 1, so it stands at half
// the screen width and 1.5 card heights up.
engine::Vec2 arrangingSlot(const Geometry& geometry, int position, float scale) {
    const float c = geometry.card.width * scale, d = geometry.card.height * scale;
    return {geometry.screen.width / 2 + c * (column(position) - 2), d * (0.5f + row(position))};
}

engine::Vec2 seatSlot(const Geometry& geometry, int seat, int position, float scale, bool ownCards,
                      float spread) {
    const float c = geometry.card.width * scale, d = geometry.card.height * scale;
    const float w = geometry.player.width, h = geometry.player.height;
    // The mask keeps the index inside the array: a seat of -1 reads entry 3 and, through the
    // default branch, is laid out like seat 3.
    const engine::Vec2 P = geometry.seat[static_cast<std::size_t>(seat & 3)];
    // Neighbours are 0.6 of a card width apart, so they overlap; column 4 gives 0.6 * 4.5 = 2.7
    // widths.
    const float step = 0.6f * c * (column(position) + 0.5f);
    const float rise = 0.5f * d * row(position);  // chi 2 half a card above chi 1, chi 3 a whole card
    switch (seat) {
    case 0:
        if (ownCards) return {P.x + 0.55f * w + spread * step, 0.5f * d + rise};
        return {P.x + 0.5f * w + 10 + step, 0.5f * d + rise};
    case 1:
        return {geometry.screen.width - 10 - 3.4f * c + step, P.y - 50 - 1.6f * d + rise};
    case 2:
        return {P.x + 0.5f * w + 10 + step, geometry.screen.height - 10 - 1.5f * d + rise};
    default:
        return {20 + step, P.y + 0.5f * h + 10 + 0.5f * d + rise};
    }
}

}  // namespace MBLayout
