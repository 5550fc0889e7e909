// The result side of the own-hand layer: every seat's cards laid out beside it, the chi highlights with
// their category plates, and the special-hand and result pictures.
#include <algorithm>
#include <string>

#include "5_services/ConstString.h"
#include "6_state/game_config.h"
#include "engine/actions/MoveActions.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "2_games/maubinh/MBCard.h"
#include "2_games/maubinh/MBCardCommon.h"
#include "2_games/maubinh/MBConfig.h"
#include "2_games/maubinh/MBHandRules.h"
#include "3_table/card_code.h"

namespace {

// Only the player's own cards slide to their slots in this time; the cards of other seats are
// placed at once.
constexpr float kResultMove = 0.2f;
// Must stay equal to the factor seatScale gives for a seat that is not the own one.
// updateCardUserData lays the slots out with this constant, while showHandCards scales the cards
// and showSprMB places the plate with seatScale; if the two differ, cards and plates no longer
// line up.
constexpr float kOtherSeatScale = 0.6f;

// The category pictures by chi category 1-9.
const char* const kCategoryImages[10] = {nullptr,      "mau_thau.png", "doi.png",   "thu.png",   "sam_co.png",
                                         "sanhmb.png", "thung.png",    "culu.png",  "tuquy.png", "tps.png"};

// The result pictures: 0 binh lung, 1-9 the special hands, 10-16 results the screen names.
const char* const kResultImages[17] = {
    "binhlung.png",  "3caisanh.png", "3caithung.png",  "lucphebon.png",  "5_doi_xam.png", "12cay.png",
    "12cay.png",     "13cay.png",    "sanhrong.png",   "rongcuon.png",   "tpst.png",      "tpschi2.png",
    "tuquy2.png",    "culuchi2.png", "samchicuoi.png", "text_saphet.png", "text_sap3chi.png"};

// The positions of a hand that lie in chi 1, 2 or 3, for a list of any length.
bool inChi(int position, int chi) { return MBLayout::chiOfPosition(position) == chi; }

}  // namespace

// Also the way back from compareChi: it restores the shade, z-order and scale of the seat's whole
// list. The ids index cards_ directly, which holds because updateCardUserData stores only valid
// ones. An empty list changes nothing.
void MBCardCommon::showHandCards(int seat) {
    if (!validSeat(seat)) return;
    const std::vector<int>& hand = seatCards_[static_cast<std::size_t>(seat)];
    for (std::size_t i = 0; i < hand.size(); ++i) {
        MBCard* card = cards_[static_cast<std::size_t>(hand[i])];
        card->setVisible(true);
        card->setShade(true);
        card->setLocalZOrder(MBLayout::handZOrder(static_cast<int>(i)));
        card->setScale(seatScale(seat));
    }
}

// Replaces the seat's list, which showHandCards and compareChi read later, so it has to run before
// them. The own seat also takes the list over as myCards_ and slides its cards; any other seat
// gets its special-hand picture and has its cards put in place without being made visible here.
void MBCardCommon::updateCardUserData(int seat, const std::vector<int>& cards) {
    if (!validSeat(seat)) return;
    std::vector<int>& hand = seatCards_[static_cast<std::size_t>(seat)];
    hand.clear();
    for (int id : cards)
        if (card_id::valid(id) && hand.size() < static_cast<std::size_t>(MBHandRules::kHandSize)) hand.push_back(id);
    const MBLayout::Geometry layout = geometry();
    if (ownSeat(seat)) {
        myCards_ = hand;
        for (std::size_t i = 0; i < myCards_.size(); ++i) {
            MBCard* card = cards_[static_cast<std::size_t>(myCards_[i])];
            const int position = static_cast<int>(i);
            // Ends a move still running, which would otherwise pull against the new one.
            card->stopAllActions();
            card->setVisible(true);
            card->setLocalZOrder(MBLayout::handZOrder(position));
            // The slot is worked out from the card's present scale, so a card shown smaller still
            // lands in a matching row.
            card->runAction(engine::MoveTo::create(
                kResultMove, MBLayout::seatSlot(layout, 0, position, card->getScale(), true)));
        }
        return;
    }
    // Reads the list just stored above, so it must come after the loop that fills it.
    const int special = getMBToiTrang(seat);
    // The test is needed because kNoSpecial is 0, and showSpecialMB takes code 0 as the binh lung
    // picture.
    if (special != MBHandRules::kNoSpecial) {
        SeatMarks& marks = marks_[static_cast<std::size_t>(seat)];
        marks.glow->setPosition(seatCentre(seat));
        marks.glow->setVisible(true);
        showSpecialMB(seat, special);
    }
    for (std::size_t i = 0; i < hand.size(); ++i) {
        MBCard* card = cards_[static_cast<std::size_t>(hand[i])];
        const int position = static_cast<int>(i);
        card->stopAllActions();
        card->setScale(kOtherSeatScale);
        card->setPosition(MBLayout::seatSlot(layout, seat, position, kOtherSeatScale, false));
        // Gives 3, 2 and 1 for chi 1, 2 and 3, so chi 1 lies in front where the rows overlap.
        card->setLocalZOrder(4 - MBLayout::chiOfPosition(position));
    }
}

// For each listed seat it lifts the cards of the chosen chi, turns the shade off on the rest and
// hands the chi's ids to showSprMB for the plate. Seats not listed keep their look, and so does a
// listed seat without cards, its plate included.
void MBCardCommon::compareChi(int chi, const std::vector<int>& seats) {
    if (chi < 1 || chi > 3) {
        // Restores the cards only; the category plates stay as they are until showSprMB, finish or
        // reset changes them.
        for (int seat = 0; seat < kSeats; ++seat) showHandCards(seat);
        return;
    }
    for (int seat : seats) {
        if (!validSeat(seat)) continue;
        const std::vector<int>& hand = seatCards_[static_cast<std::size_t>(seat)];
        if (hand.empty()) continue;
        std::vector<int> chiCards;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            MBCard* card = cards_[static_cast<std::size_t>(hand[i])];
            const int position = static_cast<int>(i);
            if (inChi(position, chi)) {
                card->setVisible(true);
                card->setShade(true);
                // Steps of 100 exceed the highest position, 12, so a later chi lies above one
                // raised before it: chi 1 gets 400-404, chi 2 505-509 and chi 3 610-612.
                card->setLocalZOrder(300 + 100 * chi + position);
                chiCards.push_back(hand[i]);
            } else {
                card->setShade(false);
            }
        }
        showSprMB(seat, chi, chiCards);
    }
}

void MBCardCommon::showSprMB(int seat, int chi, const std::vector<int>& cards) {
    if (!validSeat(seat) || chi < 1 || chi > 3) return;
    SeatMarks& marks = marks_[static_cast<std::size_t>(seat)];
    const int type = MBHandRules::getMBType(cards);
    // Leaves before the picture lookup, as entry 0 of kCategoryImages is null. A short list gets
    // here too, for instance when a seat has fewer than 13 cards and chi 3 is incomplete.
    if (type == MBHandRules::kNoChi) {
        marks.plate->setVisible(false);
        return;
    }
    marks.category->setSpriteFrame(kCategoryImages[type]);
    // Beside the row, on the side away from the seat widget: left of it at the right seat, else right of
    // it, and never past the screen's edge.
    const float scale = seatScale(seat);
    const MBLayout::Geometry layout = geometry();
    // Positions of the row's end cards in the hand: 5 and 9 for chi 2, 10 and 12 for the shorter
    // chi 3.
    const int first = (chi - 1) * 5;
    const int last = first + (chi == 3 ? 2 : 4);
    const float card = game_config::__CARD_SIZE__.width * scale;
    const float plate = marks.plate->getContentSize().width;
    engine::Vec2 position;
    if (seat == 1) {
        position = MBLayout::seatSlot(layout, seat, first, scale, false);
        // Half a card plus half a plate puts the two edge to edge: a card drawn 60 wide and a
        // plate of 120 move the centre by 90. The lower bound of half a plate keeps the plate's
        // left edge at 0 or more.
        position.x = std::max(position.x - card / 2 - plate / 2, plate / 2);
    } else {
        position = MBLayout::seatSlot(layout, seat, last, scale, ownSeat(seat));
        position.x = std::min(position.x + card / 2 + plate / 2, window_.width - plate / 2);
    }
    marks.plate->setPosition(position);
    marks.plate->setVisible(true);
}

void MBCardCommon::showSpecialMB(int seat, int code) {
    if (!validSeat(seat)) return;
    SeatMarks& marks = marks_[static_cast<std::size_t>(seat)];
    marks.result->setPosition(seatCentre(seat));
    if (code >= 0 && code <= 16) {
        marks.result->setSpriteFrame(kResultImages[code]);
        // Only codes 1-9 light the glow; binh lung and the results 10-16 leave it as it was.
        if (code >= MBHandRules::kThreeStraights && code <= MBHandRules::kThirteenOneSuit) {
            marks.glow->setPosition(seatCentre(seat));
            marks.glow->setVisible(true);
        }
    }
    marks.result->setVisible(true);
}

// Clears the seat lists but keeps myCards_, the cards and the result pictures, which stay until
// reset. After this, showHandCards and compareChi find no cards to change.
void MBCardCommon::finish() {
    overlay_->setVisible(false);
    binhLung_->setVisible(false);
    for (SeatMarks& marks : marks_) marks.plate->setVisible(false);
    for (std::vector<int>& hand : seatCards_) hand.clear();
}

// Unlike finish, this also drops the own arrangement, the drag state, the times and the submit
// flag, and resets all 52 cards, so the sprites must already exist.
void MBCardCommon::reset() {
    // Cancelled first, so that no timer left from the old round fires into the cleared state.
    unschedule("mbDealShown");
    unschedule("mbDragRelease");
    unschedule("mbSwapChiAgain");
    touchedId_ = draggedId_ = targetIndex_ = -1;
    overlay_->setVisible(false);
    controlXepxongBtn(false);
    swapChiButton_->setVisible(false);
    // Hiding does not undo a disabled touch state, so touch is switched on again for the next
    // round.
    swapChiButton_->setTouchEnabled(true);
    binhLung_->setVisible(false);
    arrangeDoneButton_->setTitleText(ConstString::getInstance()->getString(ConstString::getInstance()->ARRANGEDONE));
    remaining_ = total_ = 0;
    submitted_ = false;
    myCards_.clear();
    for (MBCard* card : cards_) card->resetCard();
    for (std::vector<int>& hand : seatCards_) hand.clear();
    for (SeatMarks& marks : marks_) {
        marks.result->setVisible(false);
        marks.glow->setVisible(false);
        marks.plate->setVisible(false);
    }
}
