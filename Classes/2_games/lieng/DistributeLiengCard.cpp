/*
 * Runs the face-down side of a Lieng deal for five places, each with its own node under this
 * layer. start keeps the valid places and distributeCard flies three backs to each, while
 * showLayerCardUp puts the same three backs down at once, without flight. Both take their end
 * points from backPoint, so a hand looks the same either way. hideLayerCardUp empties a single
 * place, and reset does so for all five.
 */
#include "2_games/lieng/DistributeLiengCard.h"


#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "2_games/lieng/LiengConfig.h"

namespace {
constexpr float kBackScale = 0.8f;
constexpr int kHandSize = 3;
}  // namespace

DistributeLiengCard* DistributeLiengCard::createDistributeCard() {
    return engine::createAutoreleased<DistributeLiengCard>();
}

bool DistributeLiengCard::init() {
    if (!engine::Layer::init()) return false;
    for (auto& layer : layers_) {
        layer = engine::Node::create();
        layer->setVisible(false);
        addChild(layer);
    }
    return true;
}

// Logs each rejected place, unlike placeLayer, which quietly returns null for the same range.
bool DistributeLiengCard::validPlace(int place) {
    if (place >= 0 && place < 5) return true;
    engine::log("Lieng deal: place %d skipped, not a place of the table", place);
    return false;
}

// k is -1, 0 or 1, counted from the middle card. With a card width of 100 the step is 100 * 0.8 *
// 0.6 = 48, so the backs sit at -48, 0 and +48. The place must already be checked, as it indexes
// the table directly.
engine::Vec2 DistributeLiengCard::backPoint(int place, int k) {
    const engine::Vec2 middle = LiengConfig::__POSITION_MIDDLE_DEALCARD__[static_cast<std::size_t>(place)];
    return engine::Vec2(middle.x + game_config::__CARD_SIZE__.width * 0.8f * 0.6f * static_cast<float>(k),
                        middle.y);
}

engine::Node* DistributeLiengCard::placeLayer(int place) const {
    if (place < 0 || place >= 5) return nullptr;
    return layers_[static_cast<std::size_t>(place)];
}

void DistributeLiengCard::start(std::vector<int> places) {
    setVisible(true);
    places_.clear();
    for (int p : places)
        if (validPlace(p)) places_.push_back(p);
    distributeCard();
}

void DistributeLiengCard::distributeCard() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int r = 0; r < kHandSize; ++r) {
        for (int place : places_) {
            engine::Node* layer = layers_[static_cast<std::size_t>(place)];
            layer->setVisible(true);
            auto* back = engine::Sprite::createWithSpriteFrameName(kBackFrame);
            back->setScale(kBackScale);
            back->setPosition(window.width / 2, window.height / 2);
            layer->addChild(back);
            // Start and end scale are equal, so only the position changes in flight. Round r waits
            // 0.2 * r seconds, which makes the places receive their cards in step.
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f * static_cast<float>(r)),
                engine::Spawn::create(
                    engine::EaseSineIn::create(engine::MoveTo::create(0.2f, backPoint(place, r - 1))),
                    engine::ScaleTo::create(0.2f, kBackScale))));
        }
    }
    bool ownPlace = false;
    for (int place : places_) ownPlace = ownPlace || place == 0;
    // 0.6 s is when the third card lands: 0.4 s of delay plus 0.2 s of flight. Place 0 is then
    // hidden but keeps its backs as children. With a negative __MY_INDEX__ its backs stay in view
    // like the others.
    if (ownPlace && LiengConfig::__MY_INDEX__ >= 0) {
        engine::Node* own = layers_[0];
        runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                           engine::CallFunc::create([own] { own->setVisible(false); })));
    }
}

void DistributeLiengCard::showLayerCardUp(int place) {
    if (!validPlace(place)) return;
    engine::Node* layer = layers_[static_cast<std::size_t>(place)];
    // Clearing first keeps the hand at three backs when the place already holds some, so repeated
    // calls do not pile them up.
    layer->removeAllChildren();
    layer->setVisible(true);
    for (int k = -1; k <= 1; ++k) {
        auto* back = engine::Sprite::createWithSpriteFrameName(kBackFrame);
        back->setScale(kBackScale);
        back->setPosition(backPoint(place, k));
        layer->addChild(back);
    }
}

void DistributeLiengCard::hideLayerCardUp(int place) {
    if (!validPlace(place)) return;
    engine::Node* layer = layers_[static_cast<std::size_t>(place)];
    layer->removeAllChildren();
    layer->setVisible(false);
}

void DistributeLiengCard::reset() {
    setVisible(false);
    for (int place = 0; place < 5; ++place) hideLayerCardUp(place);
    places_.clear();
}
