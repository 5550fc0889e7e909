/*
 * Runs the player's own 13-card hand on the Mau binh table, from the deal through dragging and
 * swapping to sending it, and draws the countdown and the marks beside each seat. The central
 * state is myCards_: an id's index in it is the card's slot, with 0-4 forming chi 1, 5-9 chi 2 and
 * 10-12 chi 3, and chi, z-order and position are derived from that slot. The overlay's visibility
 * doubles as the arranging flag that touches, buttons and the timer check. The arranging opens in
 * showMyCards, controlHandCards submits or reopens the hand, and update submits it when time runs
 * short.
 */
#include "2_games/maubinh/MBCardCommon.h"

#include <cstdio>
#include <utility>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "2_games/maubinh/MBCard.h"
#include "2_games/maubinh/MBConfig.h"
#include "2_games/maubinh/MBHandRules.h"
#include "2_games/maubinh/MBNet.h"
#include "3_table/card_code.h"

namespace {

constexpr float kDealMove = 0.5f;
constexpr float kSlotMove = 0.2f;
constexpr float kDropMove = 0.1f;
// Longer than kDropMove, so a released card has reached its slot before draggedId_ is cleared.
constexpr float kReleaseGuard = 0.12f;
constexpr float kSwapChiGuard = 0.5f;
constexpr float kDragThreshold = 10;
constexpr float kAutomaticSubmitSeconds = 2.0f;
constexpr int kDraggedZOrder = 350;
constexpr float kSwapChiDelays[5] = {0.15f, 0.1f, 0.05f, 0.1f, 0.15f};

const engine::Color3B kReadyTitle{9, 247, 246};
const engine::Color3B kArrangeTitle{254, 246, 0};

// The text key of a chi category's name; null for none.
const char* categoryKey(int type) {
    const ConstString* texts = ConstString::getInstance();
    switch (type) {
    case MBHandRules::kHighCard: return texts->HIGHCARD;
    case MBHandRules::kOnePair: return texts->PAIR;
    case MBHandRules::kTwoPairs: return texts->TWOPAIRS;
    case MBHandRules::kThreeOfAKind: return texts->THREEOFAKIND;
    case MBHandRules::kStraight: return texts->STRAIGHT;
    case MBHandRules::kFlush: return texts->FLUSH;
    case MBHandRules::kFullHouse: return texts->FULLHOUSE;
    case MBHandRules::kFourOfAKind: return texts->FOUROFAKIND;
    case MBHandRules::kStraightFlush: return texts->STRAIGHTFLUSH;
    default: return nullptr;
    }
}

engine::Sprite* frameSprite(const std::string& frame, engine::Node* parent, int zOrder, const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setName(name);
    sprite->setVisible(false);
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::ui::Button* frameButton(const std::string& normal, const std::string& disabled, const std::string& name) {
    engine::ui::Button* button =
        engine::ui::Button::create(normal, normal, disabled, engine::ui::Widget::TextureResType::PLIST);
    button->setName(name);
    button->setVisible(false);
    return button;
}

void setTitle(engine::ui::Button* button, const char* key, const engine::Color3B& colour) {
    button->setTitleText(ConstString::getInstance()->getString(key));
    button->setTitleColor(colour);
    button->setTitleFontSize(28);
}

// The button acts on the release of a touch that stayed on it.
void onRelease(engine::ui::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
}

void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

std::string seatNodeName(const char* pattern, int seat) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, seat);
    return name;
}

}  // namespace

MBCardCommon* MBCardCommon::createCardCommon() {
    return engine::createInitialized<MBCardCommon>([](MBCardCommon& layer) { return layer.init(); });
}

bool MBCardCommon::init() {
    if (!Layer::init()) return false;
    window_ = engine::Director::getInstance()->getWinSize();

    overlay_ = engine::ui::ImageView::create("marquee.png");
    overlay_->setScale9Enabled(true);
    overlay_->setContentSize(window_);
    overlay_->setPosition(engine::Vec2(window_.width / 2, window_.height / 2));
    // While visible, the overlay takes the touches meant for what lies under it; the cards and the
    // buttons have higher z-orders and stay reachable.
    overlay_->setTouchEnabled(true);
    overlay_->setSwallowTouches(true);
    overlay_->setName("mbOverlay");
    overlay_->setVisible(false);
    addChild(overlay_, 0);

    buildChiPanel();
    cardLayer_ = engine::Layer::create();
    addChild(cardLayer_, 2);
    // One card object is built per id and cards_ is indexed by id, so the same objects serve each
    // deal and a swap only moves ids within myCards_. A single card that cannot be built fails the
    // whole layer.
    for (int id = 0; id < card_id::kCount; ++id) {
        MBCard* card = MBCard::createMBCard(id);
        if (!card) return false;
        card->setName("mbCard" + std::to_string(id));
        card->addTouchEventListener([this, card](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            onCardTouch(card, type);
        });
        cardLayer_->addChild(card);
        cards_[static_cast<std::size_t>(id)] = card;
    }
    buildButtons();
    buildCountdown();
    buildSeatMarks();
    binhLung_ = frameSprite("binhlung.png", this, 5, "mbBinhLung");
    // In the two free slots of the top row, right of chi 3.
    binhLung_->setPosition(MBLayout::arrangingSlot(geometry(), 13, 1.0f) +
                           engine::Vec2(game_config::__CARD_SIZE__.width * 0.5f, 0));
    // Comes after the build steps because update uses the ring, the count label, the progress and
    // the done button without a null check.
    scheduleUpdate();
    return true;
}

void MBCardCommon::buildButtons() {
    readyButton_ = frameButton("button2.png", "button2_dis.png", "btnReady");
    setTitle(readyButton_, ConstString::getInstance()->READY, kReadyTitle);
    readyButton_->setPosition(engine::Vec2(window_.width / 2, window_.height / 2 - 60));
    onRelease(readyButton_, [this] {
        readyButton_->setVisible(false);
        MBNet::sendReady();
    });
    addChild(readyButton_, 3);

    arrangeDoneButton_ = frameButton("button1.png", "button1_dis.png", "btnArrangeDone");
    setTitle(arrangeDoneButton_, ConstString::getInstance()->ARRANGEDONE, kArrangeTitle);
    arrangeDoneButton_->setPosition(engine::Vec2(window_.width - 130, 90));
    onRelease(arrangeDoneButton_, [this] {
        if (isDragging()) return;
        play(SoundName::CARD_FLIP);
        controlHandCards(false);
    });
    addChild(arrangeDoneButton_, 3);

    swapChiButton_ = frameButton("doi_chi.png", "", "btnSwapChi");
    swapChiButton_->setPosition(engine::Vec2(window_.width - 130, 200));
    onRelease(swapChiButton_, [this] { doichiAction(); });
    addChild(swapChiButton_, 3);
}

void MBCardCommon::buildCountdown() {
    title_ = frameSprite("text_xepbai.png", this, 3, "mbTitle");
    ring_ = frameSprite("vong_tron.png", this, 3, "mbCountdown");
    ring_->setScale(0.8f);
    const engine::Size ringSize = ring_->getContentSize();
    progress_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("vong_thoi_gian.png"));
    progress_->setType(engine::ProgressTimer::Type::RADIAL);
    progress_->setMidpoint(engine::Vec2(0.5f, 0.5f));
    progress_->setPercentage(0);
    // Children use the ring's own unscaled coordinates, so half the content size is its centre
    // even though the ring is drawn at 0.8.
    progress_->setPosition(engine::Vec2(ringSize.width / 2, ringSize.height / 2));
    ring_->addChild(progress_, 1);
    countLabel_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "0");
    countLabel_->setName("mbCountdownLabel");
    countLabel_->setPosition(engine::Vec2(ringSize.width / 2, ringSize.height / 2));
    countLabel_->setVisible(false);
    ring_->addChild(countLabel_, 2);
}

void MBCardCommon::buildChiPanel() {
    // A stretched message plate at the lower left, below the left seat.
    chiPanel_ = engine::ui::ImageView::create("bg_masage.png", engine::ui::Widget::TextureResType::PLIST);
    chiPanel_->setScale9Enabled(true);
    chiPanel_->setContentSize(engine::Size(250, 170));
    chiPanel_->setName("mbChiPanel");
    chiPanel_->setVisible(false);
    chiPanel_->setPosition(engine::Vec2(135, 100));
    addChild(chiPanel_, 1);
    const engine::Size panel = chiPanel_->getContentSize();
    for (int row = 0; row < 3; ++row) {
        // With the panel 170 high the rows lie at 170 * 0.2 = 34, then 85 and 136.
        const float y = panel.height * (0.2f + 0.3f * row);  // chi 1 at the bottom, as the cards lie
        engine::Label* label = engine::Label::createWithTTF(std::to_string(row + 1) + ".",
                                                            game_config::__GAMEFONT_BOLD_TTF__, 24);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(15, y));
        label->setName("mbChiLabel" + std::to_string(row + 1));
        chiPanel_->addChild(label);
        chiLabels_[static_cast<std::size_t>(row)] = label;
        // The markers are children of this layer, not of the panel, so hiding the panel leaves
        // them on screen and they must be switched along with it.
        engine::Sprite* marker = frameSprite("chi" + std::to_string(row + 1) + ".png", this, 1,
                                             "mbChiMarker" + std::to_string(row + 1));
        marker->setPosition(engine::Vec2(window_.width / 2 - game_config::__CARD_SIZE__.width * 2.8f,
                                         game_config::__CARD_SIZE__.height * (0.5f + row)));
        chiMarkers_[static_cast<std::size_t>(row)] = marker;
    }
}

void MBCardCommon::buildSeatMarks() {
    for (int seat = 0; seat < kSeats; ++seat) {
        SeatMarks& marks = marks_[static_cast<std::size_t>(seat)];
        marks.glow = frameSprite("maubinh_special.png", this, 1, seatNodeName("mbGlow%d", seat));  // behind the cards
        marks.glow->setScale(1.2f);
        marks.result = frameSprite("binhlung.png", this, 6, seatNodeName("mbResult%d", seat));
        marks.status = frameSprite("text_dangxep.png", this, 6, seatNodeName("mbStatus%d", seat));
        marks.plate = frameSprite("bg_point_text.png", this, 7, seatNodeName("mbPlate%d", seat));
        const engine::Size plate = marks.plate->getContentSize();
        marks.category = engine::Sprite::createWithSpriteFrameName("mau_thau.png");
        marks.category->setPosition(engine::Vec2(plate.width / 2, plate.height / 2));
        marks.plate->addChild(marks.category);
    }
}

// ---- Queries -----------------------------------------------------------------------------------------

bool MBCardCommon::seated() const { return MBConfig::__MY_INDEX__ >= 0; }

bool MBCardCommon::isArranging() const { return overlay_->isVisible(); }

const std::vector<int>& MBCardCommon::getSeatCards(int seat) const {
    static const std::vector<int> none;
    return validSeat(seat) ? seatCards_[static_cast<std::size_t>(seat)] : none;
}

int MBCardCommon::positionOf(int id) const {
    for (std::size_t i = 0; i < myCards_.size(); ++i)
        if (myCards_[i] == id) return static_cast<int>(i);
    return -1;
}

MBCard* MBCardCommon::getCard(int id) const {
    return card_id::valid(id) ? cards_[static_cast<std::size_t>(id)] : nullptr;
}

engine::Sprite* MBCardCommon::getResultImage(int seat) const {
    return validSeat(seat) ? marks_[static_cast<std::size_t>(seat)].result : nullptr;
}
engine::Sprite* MBCardCommon::getStatusImage(int seat) const {
    return validSeat(seat) ? marks_[static_cast<std::size_t>(seat)].status : nullptr;
}
engine::Sprite* MBCardCommon::getGlow(int seat) const {
    return validSeat(seat) ? marks_[static_cast<std::size_t>(seat)].glow : nullptr;
}
engine::Sprite* MBCardCommon::getCategoryImage(int seat) const {
    return validSeat(seat) ? marks_[static_cast<std::size_t>(seat)].category : nullptr;
}

// Built anew on each call, so it uses the seat positions and sizes the configuration holds at that
// moment, while the window size stays the one read in init.
MBLayout::Geometry MBCardCommon::geometry() const {
    return {window_, game_config::__PLAYER_CONTENTSIZE__, game_config::__CARD_SIZE__, MBConfig::__POSITION__};
}

engine::Vec2 MBCardCommon::seatCentre(int seat) const {
    // The middle card of chi 2, where a seat's cards are centred.
    return MBLayout::seatSlot(geometry(), seat, 7, seatScale(seat), ownSeat(seat));
}

// The own hand is judged from myCards_, which follows each swap, the other seats from their stored
// lists; PairCount tells the rules which of the two lists they get.
int MBCardCommon::getMBToiTrang(int seat) const {
    if (!validSeat(seat)) return MBHandRules::kNoSpecial;
    if (ownSeat(seat)) return MBHandRules::getMBToiTrang(myCards_, MBHandRules::PairCount::kOwnArrangement);
    return MBHandRules::getMBToiTrang(seatCards_[static_cast<std::size_t>(seat)], MBHandRules::PairCount::kSeatList);
}

void MBCardCommon::controlStatusMe() {
    // A partial hand has no full arrangement to judge, so both marks keep their last state.
    if (myCards_.size() != static_cast<std::size_t>(MBHandRules::kHandSize)) return;
    const MBHandRules::ArrangementStatus status = MBHandRules::arrangementStatus(myCards_);
    SeatMarks& own = marks_[0];
    own.glow->setPosition(seatCentre(0));
    own.glow->setVisible(status.special != MBHandRules::kNoSpecial);
    binhLung_->setVisible(status.binhLung);  // it shows "binhlung.png" from its creation
}

// ---- Arranging -----------------------------------------------------------------------------------------

void MBCardCommon::showMyCards(const std::string& cards, float seconds) {
    // Set before the cards are decoded, because a call without cards still starts the countdown,
    // with the ring in the middle of the screen when more than one second is left.
    remaining_ = total_ = seconds;
    const std::vector<int> dealt = decode_card::list(cards, MBHandRules::kHandSize);
    if (dealt.empty()) {
        if (seconds > 1) {
            ring_->setPosition(engine::Vec2(window_.width / 2, window_.height / 2));
            ring_->setVisible(true);
            countLabel_->setVisible(true);
        }
        return;
    }
    // A deal replaces the hand before it, so a repeated deal never holds more than 13 cards.
    for (int id : myCards_) cards_[static_cast<std::size_t>(id)]->resetCard();
    // The new cards are reset too, as one may still carry a chi, a shade or a target frame from an
    // earlier use. Since resetCard hides them, they are made visible again below.
    for (int id : dealt) cards_[static_cast<std::size_t>(id)]->resetCard();
    myCards_ = dealt;
    submitted_ = false;
    controlXepxongBtn(true);
    title_->setSpriteFrame("text_xepbai.png");
    setTitle(arrangeDoneButton_, ConstString::getInstance()->ARRANGEDONE, kArrangeTitle);
    overlay_->setVisible(true);
    swapChiButton_->setVisible(true);
    swapChiButton_->setTouchEnabled(true);
    const engine::Vec2 centre(window_.width / 2, window_.height / 2);
    for (std::size_t i = 0; i < myCards_.size(); ++i) {
        MBCard* card = cards_[static_cast<std::size_t>(myCards_[i])];
        card->stopAllActions();
        card->setVisible(true);
        card->setPosition(centre);
    }
    placeArranging(kDealMove);
    // Waits for the 0.5 s deal move, so the chi names and marks appear only once the cards have
    // landed.
    scheduleOnce(
        [this](float) {
            showPropertyChi();
            controlStatusMe();
        },
        kDealMove, "mbDealShown");
}

// Sends each card of the hand to the slot of its index, both for the deal (0.5 s) and for the way
// back from the own seat (0.2 s). Chi and z-order change at once; a move already running is
// stopped, since it would fight the new one over the position.
void MBCardCommon::placeArranging(float duration) {
    const MBLayout::Geometry layout = geometry();
    for (std::size_t i = 0; i < myCards_.size(); ++i) {
        MBCard* card = cards_[static_cast<std::size_t>(myCards_[i])];
        const int position = static_cast<int>(i);
        card->setCMB_State(MBLayout::chiOfPosition(position));
        card->setLocalZOrder(MBLayout::handZOrder(position));
        card->stopAllActions();
        card->runAction(engine::MoveTo::create(duration, MBLayout::arrangingSlot(layout, position, card->getScale())));
    }
}

// The counterpart of placeArranging for a closed hand. It leaves the chi of each card as it is,
// since closing does not change the order. The spread goes into the slot formula: 1.0 after a
// submit by the button, 0.9 when controlHandCards is told to close.
void MBCardCommon::placeAtOwnSeat(float spread) {
    const MBLayout::Geometry layout = geometry();
    for (std::size_t i = 0; i < myCards_.size(); ++i) {
        MBCard* card = cards_[static_cast<std::size_t>(myCards_[i])];
        const int position = static_cast<int>(i);
        card->stopAllActions();
        card->setVisible(true);
        card->setLocalZOrder(MBLayout::handZOrder(position));
        card->runAction(
            engine::MoveTo::create(kSlotMove, MBLayout::seatSlot(layout, 0, position, card->getScale(), true, spread)));
    }
}

void MBCardCommon::controlReadyBtn(bool show) {
    const float cardHeight = game_config::__CARD_SIZE__.height;
    title_->setPosition(engine::Vec2(window_.width / 2 - 40, cardHeight * 3.2f));
    if (seated()) {
        // With a window 1280 wide and a title 300 wide, the title is centred at 600 and the ring
        // at 640 + 150 + 20 = 810. The height of 3.2 cards lies just above the three rows of one
        // card height each.
        ring_->setPosition(engine::Vec2(window_.width / 2 + title_->getContentSize().width / 2 + 20, cardHeight * 3.2f));
    } else {
        ring_->setPosition(engine::Vec2(window_.width / 2, window_.height / 2));
    }
    readyButton_->setVisible(show);
}

// The overlay and the swap button are not included, so callers switch those two themselves.
void MBCardCommon::controlXepxongBtn(bool show) {
    controlTimeCount(show);
    chiPanel_->setVisible(show);
    for (engine::Sprite* marker : chiMarkers_) marker->setVisible(show);
    arrangeDoneButton_->setVisible(show);
}

void MBCardCommon::controlTimeCount(bool show) {
    ring_->setVisible(show);
    countLabel_->setVisible(show);
    title_->setVisible(show);
}

void MBCardCommon::controlUserStatus(int seat, bool done, bool show) {
    if (!validSeat(seat)) return;
    engine::Sprite* status = marks_[static_cast<std::size_t>(seat)].status;
    status->setSpriteFrame(done ? "text_xepxong.png" : "text_dangxep.png");
    const engine::Vec2 seatPosition = MBConfig::__POSITION__[static_cast<std::size_t>(seat)];
    // Above the own seat widget; beside the others, on the side away from the screen's edge.
    const engine::Size player = game_config::__PLAYER_CONTENTSIZE__;
    // The new frame is set first because its width counts here: a seat 120 wide and a status 140
    // wide give 60 + 70 + 10 = 140, to the left for seats 1 and 2, to the right for seat 3.
    const float aside = player.width * 0.5f + status->getContentSize().width * 0.5f + 10;
    const engine::Vec2 offsets[kSeats] = {{0, player.height * 0.5f + 20}, {-aside, 0}, {-aside, 0}, {aside, 0}};
    status->setPosition(seatPosition + offsets[seat]);
    bool visible = show;
    // The own status shows only once the hand is done and the overlay is gone, even if show is
    // true.
    if (ownSeat(seat) && (isArranging() || !done)) visible = false;
    status->setVisible(visible);
}

void MBCardCommon::showPropertyChi() {
    for (int chi = 1; chi <= 3; ++chi) {
        const char* key = categoryKey(MBHandRules::getMBType(MBHandRules::chiOf(myCards_, chi)));
        const std::string name = key ? ConstString::getInstance()->getString(key) : "";
        chiLabels_[static_cast<std::size_t>(chi - 1)]->setString(std::to_string(chi) + ". " + name);
    }
}

void MBCardCommon::playCategorySound(int type) {
    static SoundName* const sounds[10] = {nullptr,
                                          &SoundName::XEPBAI_MAUTHAU_01,
                                          &SoundName::XEPBAI_DOI_01,
                                          &SoundName::XEPBAI_THU_01,
                                          &SoundName::XEPBAI_SAMCHI_01,
                                          &SoundName::XEPBAI_SANH_01,
                                          &SoundName::XEPBAI_THUNG_01,
                                          &SoundName::XEPBAI_CULU_01,
                                          &SoundName::XEPBAI_TUQUY_01,
                                          &SoundName::XEPBAI_THUNGPHASANH_01};
    // The type is the table index, so the table must keep the order of the category values; 0
    // would reach the null entry and 10 would run past the end.
    if (type > 0 && type < 10) play(*sounds[type]);
}

// ---- Dragging --------------------------------------------------------------------------------------------

void MBCardCommon::onCardTouch(MBCard* card, engine::ui::Widget::TouchEventType type) {
    const int id = card->getC_CARD_ID();
    using Type = engine::ui::Widget::TouchEventType;
    if (type == Type::BEGAN) {
        // An accepted touch fixes the dragged card and its home slot until the release. A refused
        // one leaves both ids as they were, so it cannot take over a drag that is under way.
        if (!isArranging() || isDragging()) return;
        if (MBHandRules::kHandSize != static_cast<int>(myCards_.size())) return;
        if (positionOf(id) < 0) return;
        touchedId_ = draggedId_ = id;
        dragStart_ = card->getPosition();
        card->setLocalZOrder(kDraggedZOrder);
        return;
    }
    // Both ids must match: a second finger on another card is ignored, and so is the rest of a
    // touch after cancelDrag has cleared touchedId_.
    if (touchedId_ != id || draggedId_ != id) return;
    if (type == Type::MOVED) {
        onCardMoved(card);
    } else {
        onCardReleased(card);
    }
}

void MBCardCommon::onCardMoved(MBCard* card) {
    const engine::Vec2 began = card->getTouchBeganPosition();
    const engine::Vec2 now = card->getTouchMovePosition();
    // The card moves by the finger's offset and does not jump to the finger: from a slot at (300,
    // 200), a touch moved by (30, -10) puts it at (330, 190). Offsets up to 10 units do not move
    // it, so a plain tap leaves it in its slot.
    if (began.distance(now) > kDragThreshold) card->setPosition(dragStart_ + (now - began));

    const engine::Rect dragged = card->getRectangle();
    MBCard* target = nullptr;
    for (int id : myCards_) {
        MBCard* other = cards_[static_cast<std::size_t>(id)];
        // The first overlapping card in hand order wins, not the nearest one, so there is one
        // target at most. The dragged card is left out because it would overlap itself.
        if (other == card || target) continue;
        if (other->getRectangle().intersectsRect(dragged)) target = other;
    }
    for (int id : myCards_) {
        MBCard* other = cards_[static_cast<std::size_t>(id)];
        if (other == target) continue;
        other->beTarget(false);
    }
    if (target) {
        targetPosition_ = target->getPosition();
        target->beTarget(true);
    }
}

void MBCardCommon::onCardReleased(MBCard* card) {
    touchedId_ = -1;
    card->stopAllActions();
    // The card first heads home; if a target is found below, swapCard stops this move and sends it
    // to the target's slot instead.
    card->runAction(engine::MoveTo::create(kDropMove, dragStart_));
    // Both values stay set for another 0.12 s; swapCard below still needs draggedId_ to tell that
    // the card's home is dragStart_ and not its present position.
    scheduleOnce(
        [this](float) {
            draggedId_ = -1;
            targetIndex_ = -1;
        },
        kReleaseGuard, "mbDragRelease");
    for (std::size_t i = 0; i < myCards_.size(); ++i) {
        MBCard* other = cards_[static_cast<std::size_t>(myCards_[i])];
        if (!other->getC_BE_TARGET()) continue;
        targetIndex_ = static_cast<int>(i);
        other->beTarget(false);
        if (isArranging()) swapCard(card->getC_CARD_ID(), other->getC_CARD_ID());
        break;
    }
    // Without a target no swap gives the card a new z-order, so the raised 350 from the start of
    // the touch is undone here.
    if (targetIndex_ < 0) card->setLocalZOrder(MBLayout::handZOrder(positionOf(card->getC_CARD_ID())));
}

void MBCardCommon::clearTargets() {
    for (MBCard* card : cards_) card->beTarget(false);
}

// Ends a drag without a swap. Once touchedId_ is cleared the finger's later events are ignored,
// and the hand keeps its order, so it can be submitted or moved right after.
void MBCardCommon::cancelDrag() {
    if (touchedId_ >= 0) {
        MBCard* card = cards_[static_cast<std::size_t>(touchedId_)];
        card->stopAllActions();
        card->runAction(engine::MoveTo::create(kDropMove, dragStart_));
        card->setLocalZOrder(MBLayout::handZOrder(positionOf(touchedId_)));
        touchedId_ = -1;
        scheduleOnce(
            [this](float) {
                draggedId_ = -1;
                targetIndex_ = -1;
            },
            kReleaseGuard, "mbDragRelease");
    }
    clearTargets();
}

void MBCardCommon::swapCard(int a, int b) {
    if (myCards_.size() != static_cast<std::size_t>(MBHandRules::kHandSize) || a == b) return;
    const int positionA = positionOf(a), positionB = positionOf(b);
    if (positionA < 0 || positionB < 0) return;
    MBCard* cardA = cards_[static_cast<std::size_t>(a)];
    MBCard* cardB = cards_[static_cast<std::size_t>(b)];
    // A dragged card's present position is wherever it was dropped, so the other card is sent to
    // the slot it left.
    const engine::Vec2 startOfA = a == draggedId_ ? dragStart_ : cardA->getPosition();
    cardA->stopAllActions();
    cardB->stopAllActions();
    cardA->runAction(engine::MoveTo::create(kDropMove, cardB->getPosition()));
    cardB->runAction(engine::MoveTo::create(kDropMove, startOfA));
    // From here positionA and positionB name the old slots: with a in slot 3 and b in slot 11, a
    // now has index 11 and chi 3, and b has index 3 and chi 1.
    std::swap(myCards_[static_cast<std::size_t>(positionA)], myCards_[static_cast<std::size_t>(positionB)]);
    cardA->setCMB_State(MBLayout::chiOfPosition(positionB));
    cardA->setLocalZOrder(MBLayout::handZOrder(positionB));
    cardB->setCMB_State(MBLayout::chiOfPosition(positionA));
    cardB->setLocalZOrder(MBLayout::handZOrder(positionA));
    playCategorySound(MBHandRules::getMBType(MBHandRules::chiOf(myCards_, MBLayout::chiOfPosition(positionB))));
    showPropertyChi();
    controlStatusMe();
}

void MBCardCommon::doichiAction() {
    if (isDragging() || !isArranging()) return;
    if (myCards_.size() != static_cast<std::size_t>(MBHandRules::kHandSize)) return;
    play(SoundName::CARD_FLIP);
    const MBLayout::Geometry layout = geometry();
    for (int k = 0; k < 5; ++k) {
        // Slot k of chi 1 trades with slot k + 5 of chi 2; chi 3 has just three cards and takes no
        // part. The middle pair, slots 2 and 7, leaves first after 0.05 s and the outer pairs last
        // after 0.15 s.
        std::swap(myCards_[static_cast<std::size_t>(k)], myCards_[static_cast<std::size_t>(k + 5)]);
        for (int position : {k, k + 5}) {
            MBCard* card = cards_[static_cast<std::size_t>(myCards_[static_cast<std::size_t>(position)])];
            card->setCMB_State(MBLayout::chiOfPosition(position));
            card->setLocalZOrder(MBLayout::handZOrder(position));
            card->stopAllActions();
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(kSwapChiDelays[k]),
                engine::MoveTo::create(kDropMove, MBLayout::arrangingSlot(layout, position, card->getScale()))));
        }
    }
    showPropertyChi();
    controlStatusMe();
    // The last cards land after 0.15 + 0.1 = 0.25 s, so the 0.5 s block keeps a second swap from
    // starting while they move.
    swapChiButton_->setTouchEnabled(false);
    scheduleOnce([this](float) { swapChiButton_->setTouchEnabled(true); }, kSwapChiGuard, "mbSwapChiAgain");
}

void MBCardCommon::controlHandCards(bool close) {
    if (close) {
        // Must come before the move to the seat, since it sends a held card back to its arranging
        // slot and would otherwise override that move.
        cancelDrag();
        placeAtOwnSeat(0.9f);
        binhLung_->setVisible(false);
        controlUserStatus(0, false, true);
        controlXepxongBtn(false);
        overlay_->setVisible(false);
        swapChiButton_->setVisible(false);
        return;
    }
    // The same button closes and reopens the hand. It stays visible after a submit, so the player
    // can rearrange until update hides it for the last 2 seconds.
    if (isArranging()) {
        binhLung_->setVisible(false);
        controlUserStatus(0, true, true);
        overlay_->setVisible(false);
        title_->setSpriteFrame("text_doixepbai.png");
        chiPanel_->setVisible(false);
        for (engine::Sprite* marker : chiMarkers_) marker->setVisible(false);
        setTitle(arrangeDoneButton_, ConstString::getInstance()->REARRANGE, kArrangeTitle);
        swapChiButton_->setVisible(false);
        placeAtOwnSeat(1.0f);
        // The send stands left of the ||, so it runs on each submit, and a failed send does not
        // erase an earlier success.
        submitted_ = MBNet::sendDoneHand(myCards_) || submitted_;
        return;
    }
    controlStatusMe();
    controlUserStatus(0, false, false);
    overlay_->setVisible(true);
    swapChiButton_->setVisible(true);
    chiPanel_->setVisible(true);
    for (engine::Sprite* marker : chiMarkers_) marker->setVisible(true);
    title_->setSpriteFrame("text_xepbai.png");
    setTitle(arrangeDoneButton_, ConstString::getInstance()->ARRANGEDONE, kArrangeTitle);
    placeArranging(kSlotMove);
    // Reopening takes back the submitted mark, so the timer sends the hand again if the player
    // does not.
    submitted_ = false;
    MBNet::sendReArrangeCard();
}

void MBCardCommon::automaticSubmit() {
    // Also stops update from calling this again on the next frame, as it does so only while the
    // button is visible.
    arrangeDoneButton_->setVisible(false);
    if (!isArranging()) return;  // already submitted by the button: nothing is sent again
    // A card still held goes back to its slot, and the hand is sent in the order of the last
    // finished swap.
    cancelDrag();
    overlay_->setVisible(false);
    swapChiButton_->setVisible(false);
    binhLung_->setVisible(false);
    if (!submitted_) submitted_ = MBNet::sendDoneHand(myCards_);
}

void MBCardCommon::update(float dt) {
    if (remaining_ > 0) {
        remaining_ -= dt;
        char text[16];
        // The cast cuts the fraction, so 4.9 shows as 4. With 20 of 30 s left the ring stands at
        // 20 * 100 / 30 = 66.7 percent.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(remaining_));
        countLabel_->setString(text);
        if (total_ > 0) progress_->setPercentage(remaining_ * 100 / total_);
    }
    if (remaining_ <= 0) {
        // Runs on each frame without time left, so a ring shown while no time is set is hidden
        // again at the next update.
        remaining_ = 0;
        ring_->setVisible(false);
        countLabel_->setVisible(false);
    }
    // The limit is compared with the time left, not with the time since the deal, so a hand dealt
    // with 2 seconds or less is submitted on the next update.
    if (arrangeDoneButton_->isVisible() && remaining_ <= kAutomaticSubmitSeconds) automaticSubmit();
}
