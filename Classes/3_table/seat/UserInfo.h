#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Layout.h"

class connection_object;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace engine

// The seat of one player at a table: the round avatar in its frame, the name plate with name and gold,
// the turn ring with a light circling it, the banker and pot marks, a status image, a rank image and the
// floating gold result. A tap on the avatar opens the player's profile popup. Gold is 64-bit throughout.
//
// Children have stable names for scripts and tests: "avatarFrame", "nameLabel", "goldLabel", "initial",
// "turnRing", "statusPanel", "rankImage", "bankerIcon", "potIcon", "goldResult" (each floating result).
class UserInfo : public engine::ui::Layout {
public:
    static UserInfo* initUserInfo(int position, int userId, std::string username, int64_t gold,
                                  int64_t coin, std::string avatar, long long fbId, std::string fullname,
                                  int winCount, int loseCount);
    // A seat from a player object as the room messages carry it ("position", "userid", "username", "gold",
    // "coin", "avatar", "fbId", "fullname", "winCount", "loseCount"); the caller checks the position.
    static UserInfo* fromPlayerObject(const connection_object& player);
    using engine::ui::Layout::init;
    bool init(int position, int userId, std::string username, int64_t gold, int64_t coin, std::string avatar,
              long long fbId, std::string fullname, int winCount, int loseCount);

    virtual bool getU_FINISH_MATCH() const { return finishMatch_; }
    virtual void setU_FINISH_MATCH(bool finished) { finishMatch_ = finished; }

    // The server's seat position.
    int getSeatPosition() const { return position_; }
    int getUserId() const { return userId_; }
    const std::string& getUserName() const { return username_; }
    const std::string& getFullName() const { return fullname_; }
    // The full name when there is one, else the user name.
    std::string getNameUser() const;
    // The address the picture comes from ("" for none), decided at creation.
    const std::string& getAvatarAddress() const { return avatar_; }
    long long getFbId() const { return fbId_; }
    int64_t getGold() const { return gold_; }
    int64_t getGoldOrigin() const { return goldOrigin_; }
    void setGoldOrigin(int64_t gold) { goldOrigin_ = gold; }
    bool getIsPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing) { isPlaying_ = playing; }

    // The gold and its label; the two are one operation.
    void setGold(int64_t gold);
    void updateMoney(int64_t gold);
    // Replaces the name label's text. (Named apart from Node::setName, which names the seat node.)
    void setNameLabel(const std::string& text);

    // Starts the turn ring for that many seconds; 0 or less stops it at the next frame.
    void setTimerUser(float seconds);
    float getTimeRemaining() const { return remaining_; }
    // The banker mark (icon and frame).
    void becomeSuperlize(bool on);
    // The pot-contribution mark.
    void becomeNomarlize(bool on);
    // The status image for 3 s.
    void setTextImage(const std::string& image);
    // The status image until changed; "" hides it.
    void setViewerImage(const std::string& image);
    void setVisibleTextImage(bool visible);
    // The rank image at a scale; "" hides it.
    void showRankImage(const std::string& image, float scale);
    // The floating result of a match: "+15K", "+500", "0", "-500", "-15K".
    void showGoldRs(int64_t amount);
    static std::string goldResultText(int64_t amount);

    // The picture address of a player: the social picture for a social id, else the avatar service's
    // address of the avatar name, else "".
    static std::string avatarAddressOf(long long fbId, const std::string& avatar);

    void update(float dt) override;

    engine::ui::ImageView* getAvatarFrame() const { return frame_; }
    engine::Label* getGoldLabel() const { return goldLabel_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::ProgressTimer* getTurnRing() const { return ring_; }

private:
    void buildAvatar();
    void buildNamePlate();
    void buildMarks();
    void openProfile();
    std::string frameImage(bool banker) const;

    int position_ = -1;
    int userId_ = 0;
    std::string username_;
    std::string fullname_;
    int64_t gold_ = 0;
    int64_t goldOrigin_ = 0;
    int64_t coin_ = 0;
    int winCount_ = 0;
    int loseCount_ = 0;
    std::string avatar_;
    long long fbId_ = 0;
    bool isPlaying_ = false;
    bool finishMatch_ = false;
    float remaining_ = 0;
    float total_ = 0;

    engine::ui::ImageView* frame_ = nullptr;
    engine::ProgressTimer* ring_ = nullptr;
    engine::Sprite* ringBackdrop_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* goldLabel_ = nullptr;
    engine::Label* initial_ = nullptr;
    engine::ui::Layout* statusPanel_ = nullptr;
    engine::ui::ImageView* rankImage_ = nullptr;
    engine::Sprite* bankerIcon_ = nullptr;
    engine::Sprite* potIcon_ = nullptr;
};
