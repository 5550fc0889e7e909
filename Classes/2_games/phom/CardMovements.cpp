// The card movements of the Phom table: the deal of my hand, draws, throws, takes, melds laid down, lay-offs,
// the finish display and the rebuilding of a seat when I join a running match. The lists change at the
// call; only a card that joins my hand at the end of a draw or a take joins it on arrival.

#include <algorithm>
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "2_games/phom/BoardLayout.h"
#include "2_games/phom/CardCommon.h"
#include "2_games/phom/TalaCard.h"
#include "2_games/phom/TalaConfig.h"
#include "3_table/card_code.h"

namespace {

using phom_rules::CardList;

constexpr float kPileScale = 0.7f;

engine::Vec2 windowCentre() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2, window.height / 2};
}

float cardWidth() { return game_config::__CARD_SIZE__.width; }
float cardHeight() { return game_config::__CARD_SIZE__.height; }

void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

}  // namespace

// Appends each card to table.handCards at once while its widget flies out from the centre. Slots
// count from 0 and nothing here empties the list, so it must be empty before the call.
void CardCommon::showAnimationCardInHand(const CardList& cards) {
    play(SoundName::SOUND_DEAL_10);
    arrangeButton->setVisible(true);
    // The lambda holds its own copy of the cards because it runs after this call has returned. For
    // the tenth card 0.05 * 9 + 0.6 gives 1.05, just inside this 1.1. An empty deal starts no
    // timer.
    if (!cards.empty()) after(1.1f, [this, cards] { onDealShown(cards); });
    const engine::Vec2 centre = windowCentre();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        TalaCard* card = cardWidgets[cards[i]];
        table.handCards.push_back(cards[i]);
        card->stopAllActions();
        card->setC_SELECT(false);
        card->setCascadeOpacityEnabled(true);
        card->setVisible(true);
        card->setPosition(centre);
        card->setLocalZOrder(static_cast<int>(i) + 1);
        card->setCTL_State(TalaCard::IN_HAND);
        const int slot = static_cast<int>(i);
        card->actionDealCard(0.05f * static_cast<float>(i), centre,
                             engine::Vec2(TalaConfig::handSlot(slot).x, loweredY()), 0.6f);
    }
}

// Ten cards mean that my seat opens with a throw and needs no draw, so throw mode, arrow and throw
// button come on. With another count just the option layer appears.
void CardCommon::onDealShown(const CardList& cards) {
    // A deal that carried the finish has already put the controls away.
    if (get_tl_is_finish_match()) return;
    optionLayer->setVisible(true);
    if (cards.size() != 10) return;
    throwMode = true;
    placeArrow(pointAbove(throwButton), false);
    throwButton->setVisible(true);
    arrangeButton->setPositionY(cardHeight() / 2 - arrangeButton->getContentSize().height / 2 - 10);
}

// A valid card for my own seat flies as its real widget and joins the hand on arrival. Any other
// draw, including one for my seat without a valid card id, is shown with drawSprite and changes no
// list.
void CardCommon::pickCard(int seat, int card) {
    if (!PhomBoard::validSeat(seat)) return;
    play(SoundName::PHOM_RUT_BAI);
    const engine::Vec2 centre = windowCentre();
    if (card_id::valid(card) && isMine(seat)) {
        removeHightlight();
        hintArrow->setVisible(false);
        TalaCard* drawn = cardWidgets[card];
        // The index the card will have once it is pushed: with nine cards in hand it flies to slot
        // 9.
        const int slot = static_cast<int>(table.handCards.size());
        const engine::Vec2 to(TalaConfig::handSlot(slot).x, loweredY());
        drawn->stopAllActions();
        drawn->showFace();
        drawn->setVisible(true);
        drawn->setPosition(centre);
        drawn->setLocalZOrder(slot);
        drawn->setScale(1.0f);
        // The card enters the hand list in the last step, so stopping the widget's actions during
        // the flight would also cancel that entry. Dividing by 1300 keeps the speed constant: 650
        // units take 0.5 seconds.
        drawn->runAction(engine::Sequence::create(
            engine::MoveTo::create(centre.distance(to) / 1300, to), engine::CallFunc::create([this, card] {
                table.handCards.push_back(card);
                cardWidgets[card]->setCTL_State(TalaCard::IN_HAND);
                reArrangeCardInHand();
            })));
        return;
    }
    const engine::Vec2 to = TalaConfig::__POSITION_CARD_UP__[seat];
    const float speed = seat == 0 || seat == 2 ? 950 : 1400;
    const float duration = centre.distance(to) / speed;
    // One sprite serves all these draws. An earlier flight must be stopped first, or its closing
    // step would hide the sprite in the middle of the new one.
    drawSprite->stopAllActions();
    drawSprite->setScale(1.0f);
    drawSprite->setPosition(centre);
    drawSprite->setVisible(true);
    drawSprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(duration, to), engine::ScaleTo::create(duration, 0.8f)),
        engine::CallFunc::create([this] {
            drawSprite->setVisible(false);
            drawSprite->setScale(0.6f);
        })));
}

// Records the throw before animating it: lastThrowerSeat is what a later takeCard starts from, and
// the pile must already hold the card when reArrangeCardOnBoard runs. The unnamed argument is
// ignored.
void CardCommon::fightCard(int seat, int, int card) {
    if (!PhomBoard::validSeat(seat) || !card_id::valid(card)) return;
    play(SoundName::DANH_BAI);
    lastThrowerSeat = seat;
    table.thrownCards[seat].push_back(card);
    TalaCard* thrown = cardWidgets[card];
    thrown->showFace();
    const engine::Vec2 pile = TalaConfig::__POSITION_CARD_ON_BOARD__[seat];
    if (!isMine(seat)) {
        static constexpr float kSpeeds[4] = {650, 650, 900, 1150};
        const engine::Vec2 from = TalaConfig::__POSITION_CARD_UP__[seat];
        const float duration = from.distance(pile) / kSpeeds[seat];
        thrown->setFighting(duration, from, pile, 0);
        // Runs 0.01 seconds before the flight time is up, when reArrangeCardOnBoard stops the
        // pile's actions and slides the cards into place. The max keeps a very short flight from
        // giving a negative delay.
        after(std::max(duration - 0.01f, 0.0f), [this] { reArrangeCardOnBoard(); });
        return;
    }
    selectedCardId = -1;
    throwMode = false;
    hintArrow->setVisible(false);
    changeCardsInHand(card, 0, false);
    // Comes after changeCardsInHand so that the check sees the hand without the thrown card.
    if (table.takenCards[0].size() == 1) checkPhom1(table.takenCards[0].front());
    reArrangeCardInHand();
    thrown->setFighting(0.28f, thrown->getPosition(), pile, 0);
    after(0.27f, [this] { reArrangeCardOnBoard(); });
}

// The card leaves its pile and enters takenCards at once, but for my own seat it enters the hand
// only when its flight ends. A valid moveCard then shifts one more thrown card between two piles.
void CardCommon::takeCard(int seat, int card, int moveFromSeat, int moveToSeat, int moveCard) {
    if (!PhomBoard::validSeat(seat) || !card_id::valid(card)) return;
    play(SoundName::AN_QUAN);
    const int from = table.takeFromPile(card, lastThrowerSeat);
    if (from >= 0) lastThrowerSeat = from;
    // Has to come before the push below, because an empty list is how my first take is recognised.
    if (isMine(seat) && table.takenCards[0].empty()) checkPhom1(card);
    table.takenCards[seat].push_back(card);
    TalaCard* taken = cardWidgets[card];
    taken->setHighLight(true);
    if (!isMine(seat)) {
        reArrangeTakeCard(seat);
        // The card is already in the list, so the size minus one is its index and cannot wrap
        // below zero. The first taken card lies on the anchor, the second 0.35 of a card height
        // along the seat's direction, the third 0.7.
        const float fan = static_cast<float>(table.takenCards[seat].size() - 1) * cardHeight() * 0.35f;
        const engine::Vec2 target = TalaConfig::__POSITION_CARD_UP__[seat] + phom_layout::getSignWithTake(seat) * fan;
        taken->setVisible(true);
        taken->setTakeCard(0.5f, target);
    } else {
        hintArrow->setVisible(false);
        taken->setVisible(true);
        taken->setLocalZOrder(0);
        taken->setSymbol(true, false);
        taken->setCTL_State(TalaCard::TAKEN);
        taken->stopAllActions();
        const engine::Vec2 to(TalaConfig::handSlot(0).x, loweredY());
        const float duration = taken->getPosition().distance(to) / 1200;
        // The arrange button takes no touches during the flight, since the hand list does not hold
        // the card yet. On landing the card is entered with index 0, matching the slot it flew to,
        // before actionArrangeCard runs.
        taken->runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { arrangeButton->setTouchEnabled(false); }),
            engine::Spawn::create(engine::MoveTo::create(duration, to), engine::ScaleTo::create(duration, 1.0f)),
            engine::CallFunc::create([this, card] {
                arrangeButton->setTouchEnabled(true);
                table.changeCardsInHand(card, 0, true);
                actionArrangeCard();
            })));
    }
    if (card_id::valid(moveCard) && table.moveBetweenPiles(moveCard, moveFromSeat, moveToSeat)) {
        // A passing layout of 30 units per card, so a third card heads for 60 from the anchor.
        // Soon after this 0.55 second move, reArrangeCardOnBoard applies the pile's regular
        // spacing.
        const float offset = static_cast<float>(phom_layout::getSignOnBoard(moveToSeat) * 30) *
                             static_cast<float>(table.thrownCards[moveToSeat].size() - 1);
        cardWidgets[moveCard]->runAction(engine::MoveTo::create(
            0.55f, TalaConfig::__POSITION_CARD_ON_BOARD__[moveToSeat] + engine::Vec2(offset, 0)));
        after(0.6f, [this] { reArrangeCardOnBoard(); });
    }
}

// Adds to sendableCodes without clearing it, so codes from earlier calls stay. The cards start
// rising together but settle one after another, after 0.15, 0.20, 0.25 seconds and so on.
void CardCommon::upCardSender(const CardList& cards) {
    sendableCodes += encode_card::codes(cards);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        TalaCard* card = cardWidgets[cards[i]];
        card->setC_SELECT(true);
        card->runAction(engine::EaseBackOut::create(engine::MoveTo::create(
            0.15f + 0.05f * static_cast<float>(i), engine::Vec2(card->getPositionX(), raisedY()))));
    }
}

// Places all melds of the seat again, because a position depends on how many there are. Going from
// last to first gives the first meld the highest z: with two melds of three from 101, meld 1 gets
// 101 to 103 and meld 0 gets 104 to 106.
void CardCommon::layMelds(int seat, int firstZ, bool animate) {
    const std::vector<PhomInfo>& melds = table.revealedPhoms[seat];
    const int meldCount = static_cast<int>(melds.size());
    const engine::Vec2 anchor = TalaConfig::__POSITION__[seat];
    int z = firstZ;
    for (int m = meldCount - 1; m >= 0; --m) {
        for (std::size_t k = 0; k < melds[m].cards.size(); ++k) {
            const int id = melds[m].cards[k];
            TalaCard* card = cardWidgets[id];
            if (seat == 0) changeCardsInHand(id, 0, false);
            card->stopAllActions();
            card->showFace();
            card->setVisible(true);
            card->setScale(kPileScale);
            card->setC_SELECT(false);
            card->setLocalZOrder(z++);
            // Passing k - 1 makes the second card the origin: a meld of three uses -1, 0 and 1.
            const engine::Vec2 to =
                anchor + phom_layout::getSignForPhoms(seat, m, static_cast<int>(k) - 1, meldCount);
            if (!animate) {
                card->setCTL_State(TalaCard::IN_MELD);
                card->setPosition(to);
                continue;
            }
            // A newly laid card of another seat starts at the card-up point, while one laid
            // earlier slides from where it lies. The state tells them apart, so it may be set to
            // IN_MELD only after this test.
            if (seat != 0 && card->getCTL_State() != TalaCard::IN_MELD) {
                card->setPosition(TalaConfig::__POSITION_CARD_UP__[seat]);
            } else {
                hintArrow->setVisible(false);
            }
            card->setCTL_State(TalaCard::IN_MELD);
            card->runAction(engine::MoveTo::create(0.4f, to));
        }
    }
}

// The melds come by value, so they can be sorted and moved into the table without touching the
// caller's list. The hand is rearranged last, after layMelds has taken seat 0's cards out of it.
void CardCommon::revealPhoms(int seat, std::vector<PhomInfo> melds) {
    if (!PhomBoard::validSeat(seat)) return;
    play(SoundName::HAPHOM);
    for (PhomInfo& meld : melds) {
        phom_rules::getSortByValue(meld.cards);
        // A meld the seat has laid down already (the finish repeats them) is not laid twice.
        if (meld.cards.empty() || table.alreadyLaid(seat, meld.cards)) continue;
        table.revealedPhoms[seat].push_back(std::move(meld));
    }
    // With this list empty, a later throw of mine skips checkPhom1, which fightCard calls for
    // exactly one taken card.
    table.takenCards[seat].clear();
    // Starting at 101 keeps the moving melds above the piles, whose z starts at 4, and above melds
    // at rest, which start at 11.
    layMelds(seat, 101, true);
    if (seat == 0) {
        set_tl_is_time_reveal(false);
        setButtonActive(revealButton, false);
    }
    reArrangeCardInHand();
}

void CardCommon::sendCards(int senderSeat, int targetSeat, int phomId, const CardList& cards) {
    if (!PhomBoard::validSeat(senderSeat) || !PhomBoard::validSeat(targetSeat)) return;
    play(SoundName::GUIBAI);
    PhomInfo* meld = table.findMeld(targetSeat, phomId);
    if (!meld) return;
    // findMeld points into the seat's meld vector, so subtracting its start gives the index.
    // Adding or removing a meld while the pointer is held could invalidate it; growing meld->cards
    // does not.
    const int meldIndex = static_cast<int>(meld - table.revealedPhoms[targetSeat].data());
    const int meldCount = static_cast<int>(table.revealedPhoms[targetSeat].size());
    for (int id : cards) {
        meld->cards.push_back(id);
        TalaCard* card = cardWidgets[id];
        engine::Vec2 start = TalaConfig::__POSITION_CARD_UP__[senderSeat];
        if (isMine(senderSeat)) {
            setButtonActive(sendButton, false);
            hintArrow->setVisible(false);
            changeCardsInHand(id, 0, false);
            reArrangeCardInHand();
            start = card->getPosition();
        }
        card->stopAllActions();
        card->showFace();
        card->setC_SELECT(false);
        // Gives the offset layMelds would use: a fourth card makes the size 4 and k 2, the same as
        // index 3 minus 1.
        const int k = static_cast<int>(meld->cards.size()) - 2;
        card->setSendCard(0.5f, start,
                          TalaConfig::__POSITION__[targetSeat] +
                              phom_layout::getSignForPhoms(targetSeat, meldIndex, k, meldCount));
    }
    after(0.5f, [this, targetSeat] { reArrangePhoms(targetSeat); });
}

// Other seats get their cards turned up and laid out around the card-up point. For my own seat
// only the points badge is placed and the cards are left alone.
void CardCommon::showHandCard(int seat, const CardList& cards, bool showPoint) {
    if (!PhomBoard::validSeat(seat)) return;
    engine::Sprite* background = pointBackgrounds[seat];
    background->setVisible(showPoint);
    char text[64];
    std::snprintf(text, sizeof text, "%d %s", getPoint(encode_card::codes(cards)), ConstString::getInstance()->getString("POINT").c_str());
    pointLabels[seat]->setString(text);
    engine::Vec2 at = TalaConfig::__POSITION_CARD_UP__[seat];
    if (cards.size() > 3) at.y += cardHeight() * 0.3f;
    if (seat == 2) at += engine::Vec2(cardHeight() * 0.3f, -30);
    background->setPosition(at);
    if (!isMine(seat)) {
        background->setScale(0.5f);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            TalaCard* card = cardWidgets[cards[i]];
            const int k = static_cast<int>(i);
            card->stopAllActions();
            card->showFace();
            card->setC_SELECT(false);
            card->setScale(0.6f);
            card->setVisible(true);
            card->setPosition(TalaConfig::__POSITION_CARD_UP__[seat] + phom_layout::getSignForResultCard(seat, k));
            card->setLocalZOrder(phom_layout::resultCardZ(k));
        }
        return;
    }
    const int n = static_cast<int>(cards.size());
    // Centres the badge on my hand: nine cards use slot 4, four cards the midpoint of slots 1 and
    // 2. With no cards neither branch runs and the badge stays at the card-up point.
    if (n % 2 == 1) {
        background->setPosition(TalaConfig::handSlot(n / 2).x, loweredY());
    } else if (n >= 2) {
        background->setPosition((TalaConfig::handSlot(n / 2 - 1).x + TalaConfig::handSlot(n / 2).x) / 2, loweredY());
    }
}

// The hand comes first because the deal marks its cards IN_HAND, which the TAKEN and IN_MELD
// states set later must override. Thrown and taken cards are appended, so those lists must start
// empty, while the melds replace what the seat had.
void CardCommon::reconnectRoom(int seat, const CardList& thrown, const CardList& taken, std::vector<PhomInfo> melds,
                               const CardList& hand) {
    if (!PhomBoard::validSeat(seat)) return;
    if (isMine(seat)) showAnimationCardInHand(hand);
    const engine::Vec2 pile = TalaConfig::__POSITION_CARD_ON_BOARD__[seat];
    for (int id : thrown) {
        table.thrownCards[seat].push_back(id);
        TalaCard* card = cardWidgets[id];
        const float offset = static_cast<float>(phom_layout::getSignOnBoard(seat)) * cardWidth() * 0.48f *
                             static_cast<float>(table.thrownCards[seat].size() - 1);
        card->showFace();
        card->setCTL_State(TalaCard::THROWN);
        card->setScale(kPileScale);
        card->setVisible(true);
        card->setPosition(pile + engine::Vec2(offset, 0));
    }
    reArrangeCardOnBoard();
    for (int id : taken) {
        table.takenCards[seat].push_back(id);
        TalaCard* card = cardWidgets[id];
        card->setVisible(true);
        card->setHighLight(true);
        if (isMine(seat)) {
            card->setScale(1.0f);
            card->setCTL_State(TalaCard::TAKEN);
            continue;
        }
        const float fan = static_cast<float>(table.takenCards[seat].size() - 1) * cardHeight() * 0.35f;
        card->showFace();
        card->setCTL_State(TalaCard::TAKEN);
        card->setScale(kPileScale);
        card->setPosition(TalaConfig::__POSITION_CARD_UP__[seat] + phom_layout::getSignWithTake(seat) * fan);
    }
    if (!isMine(seat)) reArrangeTakeCard(seat);
    if (isMine(seat) && table.takenCards[0].size() == 1) checkPhom1(table.takenCards[0].front());
    for (PhomInfo& meld : melds) phom_rules::getSortByValue(meld.cards);
    table.revealedPhoms[seat] = std::move(melds);
    layMelds(seat, 11, false);
}

// Puts the newest card of a pile on the anchor and each older one 0.48 of a card width further
// left: of three cards, the first lies 0.96 away. It stops running actions, so callers time it
// near the end of a flight.
void CardCommon::reArrangeCardOnBoard() {
    for (int seat = 0; seat < 4; ++seat) {
        const CardList& pile = table.thrownCards[seat];
        const engine::Vec2 anchor = TalaConfig::__POSITION_CARD_ON_BOARD__[seat];
        for (std::size_t k = 0; k < pile.size(); ++k) {
            TalaCard* card = cardWidgets[pile[k]];
            card->setLocalZOrder(static_cast<int>(k) + 4);
            card->stopAllActions();
            const float older = static_cast<float>(pile.size() - 1 - k);
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.05f * static_cast<float>(k)),
                engine::EaseBackOut::create(engine::MoveTo::create(
                    0.5f, engine::Vec2(anchor.x - cardWidth() * 0.48f * older, anchor.y)))));
        }
    }
}

// Sets highlight and stacking, not positions. For seats 1 and 3 z falls with the index, 4, 3, 2,
// so the first taken card lies on top; for seat 2 it rises. Seat 0 keeps the z it has.
void CardCommon::reArrangeTakeCard(int seat) {
    if (!PhomBoard::validSeat(seat)) return;
    const CardList& taken = table.takenCards[seat];
    for (std::size_t k = 0; k < taken.size(); ++k) {
        TalaCard* card = cardWidgets[taken[k]];
        card->setHighLight(true);
        const int i = static_cast<int>(k);
        if (seat == 1 || seat == 3) card->setLocalZOrder(4 - i);
        if (seat == 2) card->setLocalZOrder(i);
    }
}

// Uses the back-to-front order of layMelds but moves nothing. With a first meld of four cards and
// a second of three, the second gets 11 to 13 and the first 14 to 17.
void CardCommon::reArrangePhoms(int seat) {
    if (!PhomBoard::validSeat(seat)) return;
    const std::vector<PhomInfo>& melds = table.revealedPhoms[seat];
    int z = 11;
    for (auto meld = melds.rbegin(); meld != melds.rend(); ++meld) {
        for (int id : meld->cards) cardWidgets[id]->setLocalZOrder(z++);
    }
}
