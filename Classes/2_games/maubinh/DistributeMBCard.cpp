/*
 * Fades in face-down hands on one child layer per seat; init creates these layers before start and
 * reset index them. A call to start clears the old deal, drops unusable seat numbers and fills
 * dealt_ in step with the layers' children, and removeChiDistribute later hides cards by their
 * place in that list. The layers hold the cards as children while dealt_ keeps plain pointers, so
 * reset must empty both together.
 */
#include "2_games/maubinh/DistributeMBCard.h"

#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "2_games/maubinh/MBConfig.h"
#include "2_games/maubinh/MBHandRules.h"
#include "2_games/maubinh/MBLayout.h"
#include "3_table/cards/CardUp.h"

namespace {

constexpr float kScale = 0.6f;
constexpr float kFirstDelay = 0.3f;
// Added once per card index: card 0 starts at 0.3 s, card 12 at 0.3 + 12 * 0.08 = 1.26 s, and the
// whole deal is fully visible at 1.48 s.
constexpr float kRowDelay = 0.08f;
constexpr float kFadeIn = 0.22f;

}  // namespace

DistributeMBCard* DistributeMBCard::create() {
    return engine::createInitialized<DistributeMBCard>([](DistributeMBCard& layer) { return layer.init(); });
}

bool DistributeMBCard::init() {
    if (!Layer::init()) return false;
    for (int seat = 0; seat < kSeats; ++seat) {
        engine::Layer* layer = engine::Layer::create();
        layer->setName("mbDeal" + std::to_string(seat));
        addChild(layer);
        seatLayers_[static_cast<std::size_t>(seat)] = layer;
    }
    setVisible(false);
    return true;
}

const std::vector<CardUp*>& DistributeMBCard::getSeatCards(int seat) const {
    static const std::vector<CardUp*> none;
    return seat >= 0 && seat < kSeats ? dealt_[static_cast<std::size_t>(seat)] : none;
}

engine::Layer* DistributeMBCard::getSeatLayer(int seat) const {
    return seat >= 0 && seat < kSeats ? seatLayers_[static_cast<std::size_t>(seat)] : nullptr;
}

void DistributeMBCard::start(const std::vector<int>& seats) {
    reset();
    setVisible(true);
    const MBLayout::Geometry geometry{engine::Director::getInstance()->getWinSize(),
                                      game_config::__PLAYER_CONTENTSIZE__, game_config::__CARD_SIZE__,
                                      MBConfig::__POSITION__};
    std::vector<int> dealtTo;
    for (int seat : seats) {
        if (seat < 0 || seat >= kSeats) continue;
        bool repeated = false;
        // Keeps the first mention of a seat: {2, 5, 2, 0} becomes {2, 0}, so no seat is dealt two
        // hands.
        for (int earlier : dealtTo) repeated = repeated || earlier == seat;
        if (!repeated) dealtTo.push_back(seat);
    }
    for (int i = 0; i < MBHandRules::kHandSize; ++i) {
        for (int seat : dealtTo) {
            engine::Layer* layer = seatLayers_[static_cast<std::size_t>(seat)];
            // With the player seated, seat 0 still gets its cards; only their layer is hidden, so
            // getSeatCards(0) is filled either way.
            layer->setVisible(!(seat == 0 && MBConfig::__MY_INDEX__ >= 0));
            CardUp* card = CardUp::initCardUp();
            if (!card) continue;
            card->getBadge()->setVisible(false);
            card->getCountLabel()->setVisible(false);
            card->setScale(kScale);
            card->setPosition(MBLayout::seatSlot(geometry, seat, i, kScale, seat == 0));
            card->setCascadeOpacityEnabled(true);
            card->setOpacity(0);
            card->runAction(engine::Sequence::create(engine::DelayTime::create(kFirstDelay + kRowDelay * i),
                                                     engine::FadeIn::create(kFadeIn)));
            // Chi 1 gets z-order 3 and chi 3 gets 1, so a lower chi is drawn over a higher one.
            layer->addChild(card, 4 - MBLayout::chiOfPosition(i));
            dealt_[static_cast<std::size_t>(seat)].push_back(card);
        }
    }
}

void DistributeMBCard::reset() {
    setVisible(false);
    for (int seat = 0; seat < kSeats; ++seat) {
        seatLayers_[static_cast<std::size_t>(seat)]->removeAllChildren();
        dealt_[static_cast<std::size_t>(seat)].clear();
    }
}

void DistributeMBCard::removeChiDistribute(int chi) {
    if (chi < 1 || chi > 3) return;
    for (auto& cards : dealt_) {
        // An index stands for a slot only in a full hand, since start leaves no gap for a card
        // that could not be created.
        if (cards.size() != static_cast<std::size_t>(MBHandRules::kHandSize)) continue;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (MBLayout::chiOfPosition(static_cast<int>(i)) == chi) cards[i]->setVisible(false);
    }
}
