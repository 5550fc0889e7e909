#pragma once

#include <array>
#include <cstdint>

#include "engine/node/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The decorations of one place at the Liêng table, around its seat: the last decision (raise, call, fold),
// the bet with its coin and the chips that fly to the pot, the hand's label or points, and the gold won or
// lost. The layer sits at the place's seat point and is hidden until something is shown.
class LiengPlayerAvatar : public engine::Layer {
public:
    enum Decision { RAISE = 1, CALL = 2, FOLD = 4 };
    static constexpr int kChips = 10;

    static LiengPlayerAvatar* createPlayerAvatar(int place);
    using engine::Layer::init;
    bool init(int place);

    // The decision image of d (RAISE, CALL, FOLD); any other d hides it.
    void showUserDecision(int d);
    // The seat's bet: the coin (when the amount is not negative), the short money text, and the chips
    // flying from around the seat to the pot.
    void showUserMoney(int32_t amount);
    // The hand's label: the category image for type 1 (Liêng), 2 (Ảnh) or 3 (Sáp); the points text when
    // points >= 0.
    void showSuite(int type, int points);
    // The gold result: "+amount" rising in the plus font, or the negative amount in the minus font.
    void showGoldRs(int64_t amount);
    void reset();

    int place() const { return place_; }
    engine::Sprite* decisionImage() const { return decision_; }
    engine::Sprite* betCoin() const { return coin_; }
    engine::Label* betLabel() const { return betLabel_; }
    engine::Sprite* pointPanel() const { return panel_; }
    engine::Sprite* categoryImage() const { return category_; }
    engine::Label* pointsLabel() const { return points_; }
    engine::Label* plusLabel() const { return plus_; }
    engine::Label* minusLabel() const { return minus_; }
    const std::array<engine::Sprite*, kChips>& chips() const { return chips_; }

private:
    int place_ = 0;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* category_ = nullptr;
    engine::Label* points_ = nullptr;
    engine::Sprite* decision_ = nullptr;
    engine::Sprite* coin_ = nullptr;
    engine::Label* betLabel_ = nullptr;
    engine::Label* plus_ = nullptr;
    engine::Label* minus_ = nullptr;
    std::array<engine::Sprite*, kChips> chips_{};
};
