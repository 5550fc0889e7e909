/*
 * Stacks a card back, a badge and a count label into one widget, then changes only visibility and
 * text as counts arrive. The label is a child of the badge, so hiding the badge hides the number
 * too. Both setters first pass through hideWhenEmpty, which ends the call for a count below 1.
 */
#include "3_table/cards/CardUp.h"

#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "3_table/cards/Card.h"

namespace {

constexpr float kScale = 0.7f;
constexpr float kCountSize = 30;
constexpr int kCountOutline = 3;
const engine::Color3B kCountColor(180, 202, 203);
const engine::Color4B kCountOutlineColor(8, 84, 74, 255);

}  // namespace

CardUp* CardUp::initCardUp() {
    return engine::createInitialized<CardUp>([](CardUp& hand) { return hand.init(); });
}

bool CardUp::init() {
    if (!Layout::init()) return false;
    setContentSize(game_config::__CARD_SIZE__);
    setScale(kScale);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    back_ = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
    back_->setPosition(centre);
    const float backWidth = back_->getContentSize().width;
    // The back is fitted to the full card width; the 0.7 comes from the widget's own scale, which
    // also shrinks the badge and label.
    if (backWidth > 0) back_->setScale(size.width / backWidth);
    addChild(back_);

    badge_ = engine::Sprite::createWithSpriteFrameName("so_quan_bai.png");
    badge_->setPosition(centre);
    // The badge stays hidden until a setter has a count to show.
    badge_->setVisible(false);
    addChild(badge_);

    countLabel_ = engine::Label::createWithTTF("", game_config::__GAMEFONT_BOLD_TTF__, kCountSize);
    countLabel_->setColor(kCountColor);
    countLabel_->enableOutline(kCountOutlineColor, kCountOutline);
    const engine::Size badgeSize = badge_->getContentSize();
    // The position is in the badge's own coordinates: a 40 by 40 badge puts the label at (20, 20).
    countLabel_->setPosition(badgeSize.width / 2, badgeSize.height / 2);
    badge_->addChild(countLabel_);
    return true;
}

// The early return leaves count_ alone: after setCardNumber(3) and setCardNumber(0) the widget is
// hidden and getCardNumber still gives 3.
bool CardUp::hideWhenEmpty(int n) {
    if (n >= 1) return false;
    countLabel_->setString("");
    setVisible(false);
    return true;
}

void CardUp::setCardNumber(int n) {
    if (hideWhenEmpty(n)) return;
    badge_->setVisible(true);
    countLabel_->setString(std::to_string(n));
    setVisible(true);
    count_ = n;
}

void CardUp::setCardSamNumber(int n) {
    if (hideWhenEmpty(n)) return;
    const bool lastCard = n == 1;
    countLabel_->setVisible(lastCard);
    badge_->setVisible(lastCard);
    countLabel_->setString(std::to_string(n));
    setVisible(true);
    count_ = n;
}
