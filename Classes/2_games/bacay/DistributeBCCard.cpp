/*
 * Animates face-down cards from the screen centre to the dealt places and then holds them there.
 * One node per place is built in init and kept for the object's life; start filters the places and
 * distributeCard fills their nodes with backs. No separate count is kept: a node's children are
 * the cards still face down. Because start adds to what the nodes already hold, reset has to run
 * between two deals.
 */
#include "2_games/bacay/DistributeBCCard.h"

#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "2_games/bacay/BaCayConfig.h"
#include "2_games/bacay/BacayPlaces.h"
#include "3_table/cards/Card.h"

namespace {

constexpr int kHandSize = 3;

// Only place 0 shows full-size cards, and only while BaCayConfig::seated() holds; otherwise it
// gets 0.6 like the rest.
float placeScale(int place) { return place == 0 && BaCayConfig::seated() ? 1.0f : 0.6f; }

}  // namespace

DistributeBCCard* DistributeBCCard::createDistributeCard() {
    return engine::createAutoreleased<DistributeBCCard>();
}

bool DistributeBCCard::init() {
    if (!engine::Layer::init()) return false;
    for (std::size_t place = 0; place < layers_.size(); ++place) {
        engine::Node* layer = engine::Node::create();
        layer->setVisible(false);
        layer->setName("dealPlace" + std::to_string(place));
        addChild(layer);
        layers_[place] = layer;
    }
    return true;
}

engine::Node* DistributeBCCard::placeLayer(int place) const {
    // The check comes before the cast, since a negative place would turn into a huge index. The
    // null result is also how start and the other methods recognise a bad place.
    if (!bacay_places::validPosition(place)) return nullptr;
    return layers_[static_cast<std::size_t>(place)];
}

void DistributeBCCard::start(std::vector<int> places) {
    setVisible(true);
    places_.clear();
    for (int place : places) {
        if (placeLayer(place))
            places_.push_back(place);
        else
            engine::log("Ba cay deal: place %d skipped, not a place of the table", place);
    }
    distributeCard();
}

void DistributeBCCard::distributeCard() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float CW = game_config::__CARD_SIZE__.width;
    for (int r = 0; r < kHandSize; ++r) {
        for (int place : places_) {
            engine::Node* layer = layers_[static_cast<std::size_t>(place)];
            layer->setVisible(true);
            const float s = placeScale(place);
            const engine::Vec2 middle = BaCayConfig::__POSITION_MIDDLE_DEALCARD__[static_cast<std::size_t>(place)];
            auto* back = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
            back->setScale(0.5f);
            back->setPosition(window.width / 2, window.height / 2);
            back->setName("cardBack");
            layer->addChild(back, r);
            // r - 1 runs -1, 0, 1, so the middle card lands on the place's point. At scale 0.6 the
            // neighbours lie 0.48 card widths to either side.
            const engine::Vec2 to(middle.x + 0.8f * CW * static_cast<float>(r - 1) * s, middle.y);
            // Cards of one round fly together to all places; the rounds start at 0, 0.2 and 0.4 s,
            // so the last lands at 0.6 s.
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f * static_cast<float>(r)),
                engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(0.2f, to)),
                                      engine::ScaleTo::create(0.2f, s))));
        }
    }
}

void DistributeBCCard::hideLayerCardUp(int place, bool all) {
    engine::Node* layer = placeLayer(place);
    if (!layer) return;
    if (all) {
        layer->removeAllChildren();
        layer->setVisible(false);
        return;
    }
    // Taking the last card this way leaves the node visible but empty, and a further call does
    // nothing.
    if (!layer->getChildren().empty()) layer->getChildren().front()->removeFromParent();
}

int DistributeBCCard::getCountCardUp(int place) const {
    engine::Node* layer = placeLayer(place);
    return layer ? static_cast<int>(layer->getChildren().size()) : 0;
}

void DistributeBCCard::reset() {
    setVisible(false);
    for (engine::Node* layer : layers_) {
        layer->removeAllChildren();
        layer->setVisible(false);
    }
    places_.clear();
}
