#pragma once

#include "engine/ui/Layout.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Another player's hand as one face-down card with a badge counting the cards, at 0.7 of a card's size.
// A count below 1 hides it.
class CardUp : public engine::ui::Layout {
public:
    static CardUp* initCardUp();
    bool init() override;

    // The badge shows n.
    void setCardNumber(int n);
    // Sâm: the back alone, the badge with its count only when one card is left.
    void setCardSamNumber(int n);
    // The last count shown (0 before any).
    int getCardNumber() const { return count_; }

    engine::Sprite* getBadge() const { return badge_; }
    engine::Label* getCountLabel() const { return countLabel_; }

private:
    // Hides the widget and clears the label for a count below 1; returns whether it did.
    bool hideWhenEmpty(int n);

    engine::Sprite* back_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    int count_ = 0;
};
