#pragma once

#include <array>
#include <string>

#include "engine/node/Layer.h"

class LiengCard;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The face-up cards of the Liêng table and its pot: one card per id, shown where a hand lies (the
// player's own after the deal, every hand at the end), and the pot coin with its amount at the centre.
class LiengCardCommon : public engine::Layer {
public:
    static LiengCardCommon* createCardCommon();
    bool init() override;

    // The pot: its short money text, and the coin shown.
    void setDecision(int amount);
    // The player's own hand after the deal, fading in card by card at place 0; the pot coin follows.
    void showAnimationCardInHand(const std::string& cards);
    // A hand shown face up at a place (a return to a running match, or the end of a match).
    void showReconnect(const std::string& cards, int place);
    void reset();

    // The card of an id 0..51, or null.
    LiengCard* card(int id) const;
    engine::Sprite* potCoin() const { return potCoin_; }
    engine::Label* potLabel() const { return potLabel_; }

private:
    struct Spread {
        float scale;
        float gap;    // between card centres, in card widths
        float delay;  // before the first card; each next card waits as long again
        float fade;
    };
    void lay(const std::string& cards, int place, const Spread& spread);

    engine::Node* cardLayer_ = nullptr;
    std::array<LiengCard*, 52> cards_{};
    engine::Sprite* potCoin_ = nullptr;
    engine::Label* potLabel_ = nullptr;
};
