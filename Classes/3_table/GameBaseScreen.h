#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class JarLayer;
class UserInfo;
class connection_object;

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
class TextField;
}  // namespace ui
}  // namespace engine

// The base of every table screen: the furniture all tables share (background, back button, title bar,
// chat, jackpot button and jar dialog, toast, dim overlay, spinner, centre turn ring) and the operations
// the screens call. It does not read the response queue itself. A table screen:
//   1. in its init calls GameBaseScreen::init() first, then builds its own seats and widgets and calls
//      scheduleUpdate();
//   2. on its room state calls setRoomInfo(room_info::gameType, stake, room_info::roomNumber),
//      setRotating(false) and setMarquee(false) (the overlay blocks the table until then);
//   3. in update(dt) calls updateSpinnerTimer(dt), then
//      GameTransition::getInstance()->consumeResponseFor(this);
//   4. in its own onUpdateResponseQueue(cmd, obj) first returns true when handleCommonResponse(cmd, obj)
//      took the entry, then handles its game's codes.
// The seats the common handling looks at are the UserInfo widgets in the screen's tree (getTableSeats);
// a screen that keeps seats elsewhere overrides it.
//
// Stable names: "btnBack", "btnChat", "btnJar", "jarLabel", "titleLabel", "stakeLabel", "tableLabel",
// "marquee" (the dim overlay), "spinner", "turnRing" with "turnCount" and "turnTitle"; the chat layer
// "chatLayer" with "chatField", "btnSendChat", "btnEmotion", "btnQuickChat", "emotionPanel" ("emo1" ..
// "emo20"), "quickChatPanel" with "quickChatList" ("quick0", "quick1" ...), "chatHistory"; the bubble
// layer "bubbleLayer"; the jar dialog "jar"; the win overlay "jackpotOverlay".
class GameBaseScreen : public engine::Layer {
public:
    static constexpr const char* kSceneName = "GameBaseScreen";
    static engine::Scene* createScene();
    static GameBaseScreen* create();
    bool init() override;

    // Accepts nothing: every table screen has its own.
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    virtual bool getG_INAMATCH() const { return inMatch_; }
    virtual void setG_INAMATCH(bool inMatch) { inMatch_ = inMatch; }

    // ---- Common responses ------------------------------------------------------------------------------
    // Handles "connection_lost", "lj", "rlo", "rlc", "ombrupdate", "pm" and "je" as every table does;
    // true when the code was one of them (the entry is then taken).
    bool handleCommonResponse(const char* cmd, const std::shared_ptr<connection_object>& obj);
    // "connection_lost": back to the lobby's game list with the lost-connection dialog.
    void onConnectionLost();
    // "lj": the leave was granted; back to the lobby's table list.
    void onLobbyJoined();
    // "rlo" (cancelled false) and "rlc" (true): the leave at the match's end was registered or cancelled.
    void onLeaveRegistered(bool cancelled);
    // "ombrupdate": the own seat shows user_info::gold.
    void onMoneyUpdate();
    // "pm": the sender's bubble and the history.
    void onRoomMessage(const connection_object& obj);
    // "je": the jar value, and the win overlay for everyone or only for the winner.
    void onJarExploded(const connection_object& obj);
    // Whether every player sees the jackpot win overlay (the default) or only the winner.
    virtual bool jarWinShownToEveryone() const { return true; }

    // The seats of the table: by default every UserInfo in the screen's tree, in draw order. An override
    // may list seats anywhere (null entries are skipped).
    virtual std::vector<UserInfo*> getTableSeats();
    UserInfo* seatAtPosition(int position);
    UserInfo* seatOfUser(int userId);

    // ---- Common operations -----------------------------------------------------------------------------
    // The spinner; showing it restarts its 5 s timeout.
    void setRotating(bool show);
    // The per-frame timeout of the spinner (step 3 of a screen's update).
    void updateSpinnerTimer(float dt);
    // The dim overlay that blocks the table.
    void setMarquee(bool show);
    // The centre turn timer: shown counting down from seconds with the title, or hidden.
    void setTimeRound(float seconds, std::string title, bool show);
    // The title bar (game, stake, table number) and the game's quick phrases.
    void setRoomInfo(int gameType, int64_t stake, int tableNumber);
    // Counts a finished match in the settings store ("enable_count_match").
    void updateCountMatch();
    // Leaving: the back button and the back key show the spinner and send "lr" to the room.
    void onBackPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    // ---- Chat and emotions -----------------------------------------------------------------------------
    void showChatLayer(bool show);
    void createChatLayer();
    void addHistoryChat(std::string name, std::string text);
    void resetUserChat();
    void loadChatByGame(int gameType);
    void showChatAtUser(std::string name, int userId, engine::Vec2 position, engine::Size size,
                        std::string message);
    int getHistoryLineCount() const { return historyLines_; }

    // ---- Jackpot ---------------------------------------------------------------------------------------
    // The jar label shows lobby_info::__JAR__.
    void updateJar();
    // The win overlay: the amount won, the new jar value and the winner's name, for 5 s.
    void showNohu(int64_t first, int64_t second, std::string name);
    JarLayer* getJarLayer() const { return jarLayer_; }

    float getSpinnerTimer() const { return spinnerTimer_; }

protected:
    // The button feel of the base's buttons: pressed small, springing back; `action` on release.
    static void addPressFeel(engine::ui::Button* button, std::function<void()> action);

    engine::Size window_;
    bool inMatch_ = false;
    float spinnerTimer_ = 0;
    float roundRemaining_ = 0;
    float roundTotal_ = 0;

    engine::ui::ImageView* marquee_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
    engine::ui::ImageView* background_ = nullptr;
    engine::ui::Button* backButton_ = nullptr;
    engine::ui::Button* chatButton_ = nullptr;
    engine::ui::Button* jarButton_ = nullptr;
    engine::Label* jarLabel_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* stakeLabel_ = nullptr;
    engine::Sprite* coinIcon_ = nullptr;
    engine::Label* tableLabel_ = nullptr;
    engine::Sprite* turnRing_ = nullptr;
    engine::ProgressTimer* turnProgress_ = nullptr;
    engine::Label* turnCount_ = nullptr;
    engine::Label* turnTitle_ = nullptr;

    engine::Layer* chatLayer_ = nullptr;
    engine::ui::TextField* chatField_ = nullptr;
    engine::ui::ScrollView* chatHistory_ = nullptr;
    int historyLines_ = 0;
    engine::ui::ScrollView* quickChatList_ = nullptr;
    engine::ui::Button* emotionToggle_ = nullptr;
    engine::ui::Button* quickChatToggle_ = nullptr;
    engine::ui::Layout* emotionPanel_ = nullptr;
    engine::ui::Layout* quickChatPanel_ = nullptr;
    engine::Layer* bubbleLayer_ = nullptr;

    JarLayer* jarLayer_ = nullptr;
    engine::Layer* jackpotOverlay_ = nullptr;
    float jarJitterTime_ = 0;

private:
    void buildTitleBar();
    void buildTurnRing();
    void buildJackpotButton();
    void enableJackpot();
    void sendLeave();
    void sendChat(const std::string& text);
    void sendEmotion(int index);
    void sendQuickChat(const std::vector<std::string>& phrases, int n);
    void sendTypedChat();
    void onChatFieldDetach();
    void showJarHistory();
    void jarDisplayJitter(float dt);
    void buildEmotionPanel(const engine::Size& panelSize);
};
