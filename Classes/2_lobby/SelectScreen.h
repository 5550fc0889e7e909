#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node/Layer.h"

class DialogFactory;
class ButtonMiniTaiXiu;
class JarLayer;
class connection_object;

namespace engine {
class Label;
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
class TextField;
class WebView;
}  // namespace ui
}  // namespace engine

// The lobby, and the start screen after loading: one layer that builds each of its sub-layers once and
// then only shows and hides them. It takes at most one queued response a frame (SelectScreenResponses.cpp),
// hides the busy overlay after 5 s at the latest, shows the money buttons once enough matches were played,
// and answers the back key.
//
// The sub-layers are filled by their own files, one folder each below 2_lobby/ (login, tables, bars, money,
// profile); each file defines the create, show and redraw operations of its layers declared here. Every
// show operation of a full-screen layer goes through showFullScreenLayer, which keeps the no-overlay flag.
class SelectScreen : public engine::Layer {
public:
    static constexpr const char* kSceneName = "SelectScreen";

    // Z-orders of the lobby's children.
    enum ZOrder {
        kZBase = 0,            // background, game tiles, table list, bottom bar, rule web view
        kZLoginChoice = 10,    // login choice strip
        kZLoginForm = 51,      // login and register forms
        kZMarquee = 50,        // the scrolling marquee's plate
        kZMenu = 99,           // expand menu, message layer, reconnect dialog
        kZRule = 199,          // rule layer
        kZFullLayer = 499,     // other full-screen layers
        kZTopBar = 500,        // top bar, gold transfer
        kZBusy = 501,          // busy overlay, buy-gold, transaction, daily gift
        kZPopup = 502,         // change password, make room
        kZCashoutNotice = 505, // the notice of a cash-out being processed
        kZFloating = 600,      // floating dice button, operator and amount choosers, message reading
        kZDialog = 999,        // jackpot dialog, back-key, lost-connection and paid-card dialogs
        kZToast = 1000,        // toast and spinner
        kZAlert = 1001,        // not-enough-gold and loading dialogs
        kZAdminNotice = 99999  // administrator notice
    };

    // Login types.
    enum LoginType { kLoginNone = 0, kLoginUserName = 2, kLoginSocial = 3, kLoginRegister = 4 };

    static constexpr float kBusyTimeoutSeconds = 5.0f;
    static constexpr const char* kLoadingAnimation = "LOADING_KEY";

    static engine::Scene* createScene();
    static SelectScreen* create();
    SelectScreen() = default;

    bool init() override;
    void update(float dt) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    // ---- The frame ---------------------------------------------------------------------------------------
    // The busy overlay; showing it restarts the 5 s after which update hides it with the spinner.
    void showMarquee(bool show);
    void setRotating(bool rotating);
    // Busy overlay and spinner off: what an answer does.
    void busyOff();
    bool isBusy() const;
    bool isSpinning() const;
    // Shows or hides a full-screen layer. The no-overlay flag is true while none of the layers shown this
    // way is still visible, so closing one layer over another does not clear the way under the other.
    void showFullScreenLayer(engine::Node* layer, bool show);
    bool hasNoOverlay() const;
    // A dialog of the lobby: title "NOTIFYCATION" unless another is given; buttons as DialogFactory's.
    DialogFactory* openDialog(int zOrder, const std::string& content, int buttons,
                              std::function<void(DialogFactory*)> positive,
                              std::function<void(DialogFactory*)> negative = nullptr,
                              const std::string& title = std::string());
    void onConfirmLogout(DialogFactory* dialog);
    void onConfirmQuit(DialogFactory* dialog);

    // ---- Response handling (SelectScreenResponses.cpp) --------------------------------------------------
    // True for each code the lobby handles; every other code stays queued for another consumer.
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    // The response handlers (SelectScreenResponses.cpp); each returns whether it took the response.
    bool onConnectionSuccess(const connection_object& obj);
    bool onConnectionError(const connection_object& obj);
    bool onLoginError(const connection_object& obj);
    bool onSocialOut(const connection_object& obj);
    bool onSocialError(const connection_object& obj);
    bool onAuth(const connection_object& obj);
    bool onServerError(const connection_object& obj);
    bool onAdminMessage(const connection_object& obj);
    bool onConnectionLost(const connection_object& obj);
    bool onDiceNotLoggedIn(const connection_object& obj);
    bool onPasswordChanged(const connection_object& obj);
    bool onMoneyUpdate(const connection_object& obj);
    bool onReceipts(const connection_object& obj);
    bool onLiked(const connection_object& obj);
    bool onShared(const connection_object& obj);
    bool onRated(const connection_object& obj);
    bool onLobbyJoin(const connection_object& obj);
    bool onLeaveLobby(const connection_object& obj);
    bool onRoomSize(const connection_object& obj);
    bool onRoomJoin(const connection_object& obj);
    bool onGameConfig(const connection_object& obj);
    bool onChatMessages(const connection_object& obj);
    bool onFreeCoin(const connection_object& obj);
    bool onLeaderboard(const connection_object& obj);
    bool onTopupConfig(const connection_object& obj);
    bool onTopupCredited(const connection_object& obj);
    bool onCashoutConfig(const connection_object& obj);
    bool onCashoutHistories(const connection_object& obj);
    bool onCardCashout(const connection_object& obj);
    bool onCardCashoutCancel(const connection_object& obj);
    bool onAgencies(const connection_object& obj);
    bool onTransferGold(const connection_object& obj);
    bool onMessages(const connection_object& obj);
    bool onNewMessage(const connection_object& obj);
    bool onMessageSeen(const connection_object& obj);
    bool onMessageDelete(const connection_object& obj);
    bool onAnnouncements(const connection_object& obj);
    bool onDailyGift(const connection_object& obj);


    // ---- Login, registration and password change (login/) ----------------------------------------------
    void createLoginLayer();
    void createDangNhapLayer();
    void createDangkyLayer();
    void createChangePassLayer();
    void showLoginLayer(bool show);
    void showDangNhapLayer(bool show);
    void showDangkyLayer(bool show);
    void showChangePassLayer(bool show);
    // What the lobby does on arrival: by lobby_info::__SHOW_DIALOG_DISCONNECT__ the automatic login, the
    // login form or the lost-connection dialog.
    void showDialogReconnect();
    // Busy on, then by the login type: none shows the login layers 1 s later; user name or social network
    // connects at once (the login follows "connection_success").
    void gameAuthen();
    void onShowLoginLayers();
    void onReconnect(DialogFactory* dialog);
    // The form buttons.
    void onLogin();
    void onLoginFacebook();
    void onRegister();
    void onOpenRegisterForm();
    void onOpenLoginForm();
    void onForgotPassword();
    void onSendForgotPasswordSms(DialogFactory* dialog);
    void onSendChangePassword();
    // True, with its own toast, when the password is too easy to guess.
    bool checkWeakPassword(const std::string& userName, const std::string& password);
    // False, with a toast and the login choice shown, while no metadata has named a server.
    bool hostKnown();
    // The register form's three fields, read when its button is tapped.
    std::string registerUserName() const { return registerUserName_; }
    std::string registerPassword() const { return registerPassword_; }
    std::string registerPhone() const { return registerPhone_; }
    // The login form's password field.
    void setLoginPasswordField(const std::string& password);

    // ---- Game tiles and table list (tables/) ------------------------------------------------------------
    void createSelectGameLayer();
    void createSelectTableLayer();
    void createMakeRoomLayer();
    void showSelectGameLayer(bool show);
    void showSelectTableLayer(bool show);
    // The table list's right-hand panel: banner, play now, make room.
    void showTablePanel(bool show);
    void showTableBanner(int gameType);
    void onSelectGameTile(int gameType);
    // The rows of lobby_info::roomSizeObj's "goldRooms", and the player total above the banner.
    void showSelectTable();
    void clearTableRows();
    // A press on a column header (table_sort::Column): the next sort mode, the rooms sorted and redrawn.
    void sortTables(int column);
    void sortByTableIndex();
    void sortByBetValue();
    void sortByPlayers();
    void sortByStatusTable();
    void onRefreshTables();
    void onPlayNow();
    void onJoinTable(int roomId);
    void showMakeRoomLayer(bool show);
    void onOpenMakeRoom();
    // A stake button: the popup goes and "pls" asks for a table of that stake index.
    void onChooseStake(int requestIndex);
    // The table scene of the joined room's game type.
    void openTableScene();

    // ---- Top bar, bottom bar, expand menu and marquee (bars/) -------------------------------------------
    void createMarqueeText();
    void createUserInfoLayer();
    void createOptionBotLayer();
    void createExpandLayer();
    void showTopBar(bool show);
    // The top bar's back button: closes an open full-screen layer, or asks for the game list from the
    // table list, or offers logout on the game list.
    void onBackButton();
    void createJarButton(engine::Node* bar);
    // Every frame: the jackpot label shows the jackpot plus a random amount below 5000, changed every
    // 0.5 to 1 s.
    void jitterJackpot(float dt);
    void addMessageBadge(engine::Node* messageButton);
    void scrollMarquee(float dt);
    // The bottom bar's icons (a login check comes first where one is needed).
    void openSettings();
    void openLeaderboard();
    void openTransfer();
    void openSupport();
    void openMessages();
    void openGifts();
    void showBottomBar(bool show);
    void showMarqueeStrip(bool show);
    void showExpandLayer(bool show);
    void setGoldLabels();
    void showJarButton(bool show);
    // The user's names, numbers and pictures on the top bar and the profile.
    void showUserLabels();
    void showTopupShortcut();
    // The buy-card, gold-transfer, support, message and gift buttons; the agencies tab with the deep link.
    void showMoneyButtons(bool withAgencies);

    // ---- Top-up, cash-out, transfer and history (money/) ------------------------------------------------
    void createChuyenVangLayer();
    void createChoiceTelcosLayer();
    void createChoiceCostLayer();
    void createBuyGoldLayer();
    void createTransactionLayer();
    void showTransactionLayer(bool show, int tab = 0);
    void showChuyenVangLayer(bool show, const std::string& receiver);
    void showBuyGoldLayer(bool show);
    void showTopupConfig();
    void showCashout();
    void showHistoriesCashout();
    void showDailyCashout();
    void showAgenciesTab();
    void onOpenBuyGold(DialogFactory* dialog);
    void onOpenCashoutHistory(DialogFactory* dialog);
    // The buy-gold layer's tabs, its card form and the telco popup shared with the cash-out layer.
    enum TopupTab { kTopupCard, kTopupSms, kTopupSmsPlus, kTopupIap, kTopupTabs };
    void selectTopupTab(int tab);
    void onSubmitTopupCard();
    // The card tab's value list and form, from the configuration's "card".
    void showTopupCards(const connection_object& config);
    // "+c": a prepaid card for the player's own account (the card form, and a paid cash-out card reused).
    void sendCardTopup(int telco, const std::string& code, const std::string& serial);
    void showChoiceTelcosLayer(bool show);
    void onChooseTelco(int telco);
    // The cash-out layer's tabs (the numbers of showTransactionLayer), its amount popup and request.
    enum CashoutTab { kCashoutCard, kCashoutAgencies, kCashoutHistory, kCashoutTabs };
    void selectCashoutTab(int tab, bool scaleTitles);
    void showChoiceCostLayer(bool show);
    void onChooseCardValue(int cardValue, int goldCost);
    void onRequestCashout();
    // The transfer form's send button and fee line.
    void onSendTransfer();
    void showTransferFee();
    int getTopupTelco() const { return topupTelco_; }
    int getCashoutTelco() const { return cashoutTelco_; }
    int getCashoutAmount() const { return cashoutAmount_; }

    // ---- Profile, settings, rules, messages, gifts and leaderboard (profile/) ---------------------------
    void createRuleLayer();
    void createInfomeLayer();
    void createSettingLayer();
    void createSupportLayer();
    void createGiftLayer();
    void createRankLayer();
    void createNotifycationLayer();
    void createMessageLayer();
    void createDailyGiftLayer();
    void setAccountButtons(bool userNameAccount);
    void showInfomeLayer(bool show);
    void showSettingLayer(bool show);
    void showSupportLayer(bool show);
    void showRankLayer(bool show);
    void showGiftLayer(bool show);
    void showLeaderboard();
    void showMessageList();
    void newMessage(std::shared_ptr<connection_object> message);
    void seenMessage(int id);
    void deleteMessage(int id);
    void showNotifycationList();
    void showNotifycationLayer(bool show, int tab);
    bool isNotifycationLayerShown() const;
    void showDailyGift(std::shared_ptr<connection_object> gift);
    // The rule web view on a game's rule page.
    void loadRulePage(int gameType);
    // Profile and avatar (profile/): its texts, avatar and buttons from user_info; the avatar change in its
    // three steps (the pick, then the upload of the picked file, then the service's answer).
    void showProfileLabels();
    void on_change_avatar();
    void onAvatarPicked(bool ok);
    void onAvatarUploaded(bool ok, const std::string& body);
    // Settings, support and rules (settings/).
    void showRuleLayer(bool show);
    void onToggleSound();
    void onToggleVibration();
    // Messages and announcements (messages/).
    void onSwitchMessageTab();
    void selectMessageTab(int tab);
    void onOpenMessage(std::shared_ptr<connection_object> message);
    void onDeleteMessage(int id);
    void onSelectAnnouncement(int index);
    void onOpenAnnouncementLink(int index);
    void showMessageLayer(bool show);
    // Gifts and the daily gift (gifts/).
    void onClaimGiftCode();
    void onLikePage();
    void onShareGame();
    void onRateApp();
    void showDailyGiftLayer(bool show);
    // The layers a lost connection closes.
    void hideAccountLayers();

    // ---- State read by the layers and the tests ---------------------------------------------------------
    int getLoginType() const { return loginType_; }
    void setLoginType(int type) { loginType_ = type; }
    int getSortMode() const { return sortMode_; }
    void setSortMode(int mode) { sortMode_ = mode; }
    const std::string& getRememberedUserName() const { return rememberedUserName_; }
    const std::string& getRememberedPassword() const { return rememberedPassword_; }
    void setPendingPassword(const std::string& password) { pendingPassword_ = password; }
    const std::string& getPendingPassword() const { return pendingPassword_; }

    // The sub-layers, null until built; named as their layer for scripts.
    engine::Node* loginLayer = nullptr;
    engine::Node* dangNhapLayer = nullptr;
    engine::Node* dangKyLayer = nullptr;
    engine::Node* changePassLayer = nullptr;
    engine::Node* selectGameLayer = nullptr;
    engine::Node* selectTableLayer = nullptr;
    engine::Node* tablePanel = nullptr;
    engine::Node* makeRoomLayer = nullptr;
    engine::Node* marqueeStrip = nullptr;
    engine::Node* userInfoLayer = nullptr;
    engine::Node* optionBotLayer = nullptr;
    engine::Node* expandLayer = nullptr;
    engine::Node* chuyenVangLayer = nullptr;
    engine::Node* choiceTelcosLayer = nullptr;
    engine::Node* choiceCostLayer = nullptr;
    engine::Node* buyGoldLayer = nullptr;
    engine::Node* transactionLayer = nullptr;
    engine::Node* ruleLayer = nullptr;
    engine::Node* infomeLayer = nullptr;
    engine::Node* settingLayer = nullptr;
    engine::Node* supportLayer = nullptr;
    engine::Node* giftLayer = nullptr;
    engine::Node* rankLayer = nullptr;
    engine::Node* notifycationLayer = nullptr;
    engine::Node* messageLayer = nullptr;
    engine::Node* dailyGiftLayer = nullptr;
    engine::ui::WebView* ruleWebView = nullptr;
    engine::ui::ScrollView* tableRows = nullptr;
    // Top bar.
    engine::ui::ImageView* avatarFrame = nullptr;
    engine::Sprite* avatarSprite = nullptr;
    engine::Label* initialLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* idLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::ui::Button* topupShortcut = nullptr;
    engine::ui::Button* jarButton = nullptr;
    engine::Label* jarValueLabel = nullptr;
    // Bottom bar.
    engine::Node* bottomBar = nullptr;
    engine::ui::Button* cashOutButton = nullptr;
    engine::Sprite* messageBadge = nullptr;
    engine::Label* messageCountLabel = nullptr;
    engine::Sprite* announcementBadge = nullptr;
    JarLayer* jarLayer = nullptr;
    // Profile.
    engine::ui::ImageView* profileAvatarFrame = nullptr;
    engine::Sprite* profileAvatarSprite = nullptr;
    engine::Label* profileInitialLabel = nullptr;
    // Message box and leaderboard.
    engine::Node* messagesPanel = nullptr;
    engine::Node* announcementsPanel = nullptr;
    engine::ui::ScrollView* messageList = nullptr;
    engine::Node* announcementArea = nullptr;
    engine::ui::ScrollView* announcementText = nullptr;
    engine::Node* rankPodium = nullptr;
    engine::ui::ScrollView* rankList = nullptr;
    // The gift layer's code field while the layer is open.
    engine::ui::TextField* giftCodeField = nullptr;
    // The floating Tài xỉu button (z kZFloating); its dice layer is hidden when the connection is lost.
    ButtonMiniTaiXiu* miniTaiXiu = nullptr;
    engine::Node* stakeButtons = nullptr;
    engine::ui::TextField* loginUserField = nullptr;
    engine::ui::TextField* loginPasswordField = nullptr;
    engine::ui::TextField* registerUserField = nullptr;
    engine::ui::TextField* registerPasswordField = nullptr;
    engine::ui::TextField* registerPhoneField = nullptr;
    engine::ui::TextField* oldPasswordField = nullptr;
    engine::ui::TextField* newPasswordField = nullptr;

protected:

    // A named, empty layer added at the z-order, shown or hidden.
    engine::Node* addLobbyLayer(const char* name, int zOrder, bool visible);
    // A named, hidden node in the parent (a widget its layer's file will draw), and the show or hide of a
    // named child; a missing parent or child does nothing.
    static engine::Node* addHiddenNode(engine::Node* parent, const char* name);
    static void showChild(engine::Node* parent, const char* name, bool show);

    // The received object itself, for the handlers that store it whole.
    std::shared_ptr<connection_object> current_;

    std::string rememberedUserName_;
    std::string rememberedPassword_;
    int loginType_ = kLoginNone;
    std::string pendingPassword_;
    int sortMode_ = 0;
    float busyTimer_ = 0;
    std::vector<engine::Node*> fullScreenLayers_;  // every layer shown through showFullScreenLayer
    float jarClock_ = 0;
    engine::Label* marqueeLabels_[2] = {nullptr, nullptr};
    engine::ui::ImageView* busyOverlay_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
    std::string registerUserName_;
    std::string registerPassword_;
    std::string registerPhone_;

    // The money layers (money/).
    int topupTelco_ = -1;
    int cashoutTelco_ = -1;
    int cashoutAmount_ = -1;
    engine::ui::Button* topupTabs_[kTopupTabs] = {};
    engine::ui::Layout* topupContents_[kTopupTabs] = {};
    engine::Label* topupNote_ = nullptr;
    engine::Label* topupTelcoLabel_ = nullptr;
    engine::ui::TextField* cardCodeField_ = nullptr;
    engine::ui::TextField* cardSerialField_ = nullptr;
    engine::ui::Button* cashoutTabs_[kCashoutTabs] = {};
    engine::ui::Layout* cashoutContents_[kCashoutTabs] = {};
    engine::Label* cashoutTelcoLabel_ = nullptr;
    engine::Label* cashoutAmountLabel_ = nullptr;
    engine::ui::ScrollView* historyList_ = nullptr;
    engine::Node* choiceCostPanel_ = nullptr;
    engine::ui::ScrollView* choiceCostList_ = nullptr;
    engine::ui::TextField* transferFields_[4] = {};
    engine::Label* transferFeeLabel_ = nullptr;
    // Shared with the callbacks that may outlive the lobby (the avatar upload): gone with the lobby.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
