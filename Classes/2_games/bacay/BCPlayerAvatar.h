#pragma once

#include <array>
#include <cstdint>

#include "engine/node/Layer.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// What a Ba cây seat shows beside its player, one per display place: the stake coin with the seat's bet
// and the chips flying to it, the gold change at the end of a round, and the side bets (cược biên): the
// x10 and x20 invitation buttons, the reply badge of an invitation received (accept, decline) and the
// result badge of an accepted side bet.
//
// Stable names: "stakeCoin", "stakeLabel", "stakeChip", "btnInvite10", "btnInvite20", "replyBadge" with
// "btnAcceptBoder" and "btnDeclineBoder", "resultBadge", "goldChange".
class BCPlayerAvatar : public engine::Layer {
public:
    // Null for a place outside 0..6.
    static BCPlayerAvatar* createPlayerAvatar(int place);
    using engine::Layer::init;
    bool init(int place);

    void showUserMoney(int64_t amount);
    void showGoldRs(int64_t amount);
    // The invitation buttons aim at seat `position`; shown with `show` unless the avatar has a partner.
    void showInviteBoder(int position, bool show);
    // An invitation of `amount` from the inviter at seat `partner`.
    void showReplyBoder(int64_t amount, int partner, bool show);
    // An accepted side bet of `amount` with the seat `partner`.
    void showResultBoder(int64_t amount, int partner, bool show);
    void reset();

    int place() const { return place_; }
    int target() const { return target_; }
    int partner() const { return partner_; }
    engine::ui::Button* inviteButton(int times) const { return times == 20 ? invite20_ : invite10_; }
    engine::ui::Button* replyBadge() const { return reply_; }
    engine::ui::Button* resultBadge() const { return result_; }
    engine::Label* stakeLabel() const { return stakeLabel_; }

private:
    void invite(int times);

    int place_ = 0;
    int target_ = -1;
    int partner_ = -1;
    engine::Sprite* coin_ = nullptr;
    engine::Label* stakeLabel_ = nullptr;
    std::array<engine::Sprite*, 10> chips_{};
    engine::ui::Button* invite10_ = nullptr;
    engine::ui::Button* invite20_ = nullptr;
    engine::ui::Button* reply_ = nullptr;
    engine::ui::Button* result_ = nullptr;
};
