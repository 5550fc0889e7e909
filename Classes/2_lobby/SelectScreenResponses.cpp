// The lobby's consumer of the response queue: one handler for each code the lobby takes.
#include <cstdio>
#include <unordered_map>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/settings/UserDefault.h"
#include "2_lobby/SelectScreen.h"

#include "3_table/taixiu/ButtonMiniTaiXiu.h"
#include "2_lobby/config_freecoin.h"
#include "6_state/lobby_info.h"
#include "2_lobby/money/cashout_rows.h"
#include "2_lobby/raw_string.h"
#include "2_lobby/responses/cashout_history.h"
#include "2_lobby/responses/lobby_updates.h"
#include "2_lobby/responses/tree_reading.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using Handler = bool (SelectScreen::*)(const connection_object&);

// Passed to Toast by the helper below, so each short notice raised through it stays up for the
// same two seconds.
constexpr float kToastSeconds = 2.0f;
constexpr float kTableSwitchDelaySeconds = 0.2f;
// The button codes are what openDialog() takes as its third argument, not a count: 0 asks for one
// button and 1 for two.
constexpr int kOneButton = 0;
constexpr int kTwoButtons = 1;
constexpr int kNotEnoughGold = 2;
// The three states a card cash-out can arrive in. onCardCashout() branches on them, and a status
// outside the three is still put into the history, just without a notice.
constexpr int kCashoutWaiting = 1;
constexpr int kCashoutPaid = 2;
constexpr int kCashoutCancelled = 3;
// onAuth() joins the prefix, the stored social id and the query into one picture address, so the
// prefix has to end with a slash and the query has to start with one.
constexpr const char* kSocialPicturePrefix = "https://graph.facebook.com/";
constexpr const char* kSocialPictureQuery = "/picture?width=100&height=100";
constexpr const char* kMessageTitle = "Tin nhắn";
constexpr const char* kCashoutCancelledText =
    "Yêu cầu của bạn đã bị hủy. Vào mục lịch sử để xem thông tin giao dịch!";

void toast(const std::string& text) {
    Toast::getInstance()->toast(text.c_str(), kToastSeconds, false);
}

std::string constText(const char* key) {
    return ConstString::getInstance()->getString(key);
}

// The handler of each code; built on first use from the command globals.
const std::unordered_map<std::string, Handler>& handlers() {
    using namespace extcmd;
    // A function-local static is built once, at the first call, and not during static
    // initialisation, where the order against globals of other source files is undefined. Keys
    // must differ: of two entries with equal command strings the map would keep just one.
    static const std::unordered_map<std::string, Handler> table = {
        {__CONNECTION_SUCCESS__, &SelectScreen::onConnectionSuccess},
        {__CONNECTION_ERROR__, &SelectScreen::onConnectionError},
        {__LOGIN_ERR__, &SelectScreen::onLoginError},
        {__FB_OUT__, &SelectScreen::onSocialOut},
        {__FB_ERR__, &SelectScreen::onSocialError},
        {__AUTH__, &SelectScreen::onAuth},
        {__ER__, &SelectScreen::onServerError},
        {__ADMIN_MESSAGE__, &SelectScreen::onAdminMessage},
        {__CONNECTION_LOST__, &SelectScreen::onConnectionLost},
        {__TAI_XIU_NOT_LOGIN__, &SelectScreen::onDiceNotLoggedIn},
        {__CHANGEPASS__, &SelectScreen::onPasswordChanged},
        {__UPDATE_MONEY__, &SelectScreen::onMoneyUpdate},
        {__DOLA__, &SelectScreen::onReceipts},
        {__FB_LIKE__, &SelectScreen::onLiked},
        {__FB_SHARE__, &SelectScreen::onShared},
        {__FB_RATE__, &SelectScreen::onRated},
        {__LOBBY_JOIN__, &SelectScreen::onLobbyJoin},
        {__LEAVE_LOBBY__, &SelectScreen::onLeaveLobby},
        {__ROOM_SIZE__, &SelectScreen::onRoomSize},
        {__ROOM_JOIN__, &SelectScreen::onRoomJoin},
        {__GAME_CONFIG__, &SelectScreen::onGameConfig},
        {__CHAT_MESSAGE__, &SelectScreen::onChatMessages},
        {__FREECOIN_CF__, &SelectScreen::onFreeCoin},
        {__LEADBOARD__, &SelectScreen::onLeaderboard},
        {__TOPUP_CONFIG__, &SelectScreen::onTopupConfig},
        {__TOPUP_HISTORY__, &SelectScreen::onTopupCredited},
        {__CASHOUT_CONFIG__, &SelectScreen::onCashoutConfig},
        {__CASHOUT_HISTORIES__, &SelectScreen::onCashoutHistories},
        {__CARD_CASHOUT__, &SelectScreen::onCardCashout},
        {__CARD_CASHOUT_CANCEL__, &SelectScreen::onCardCashoutCancel},
        {__AGENCIES__, &SelectScreen::onAgencies},
        {__TRANFER_GOLD__, &SelectScreen::onTransferGold},
        {__MESSAGES__, &SelectScreen::onMessages},
        {__NEW_MESSAGE__, &SelectScreen::onNewMessage},
        {__MESSAGE_SEEN__, &SelectScreen::onMessageSeen},
        {__MESSAGE_DELETE__, &SelectScreen::onMessageDelete},
        {__ANNOUNCEMENTS__, &SelectScreen::onAnnouncements},
        {__DAILY_GIFT__, &SelectScreen::onDailyGift},
    };
    return table;
}

}  // namespace

// Looks the code up and runs its handler. False means the response was not taken: the code is
// null, it has no entry in the table, or the handler refused it. In the first two cases current_
// is left untouched.
bool SelectScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // This has to come before the lookup, because find() builds a std::string from the pointer and
    // that is undefined for null.
    if (!cmd) return false;
    const auto found = handlers().find(cmd);
    if (found == handlers().end()) return false;
    // A response without a body is replaced by an empty object, so handlers can use their
    // reference, and store current_, without testing for null.
    current_ = obj ? std::move(obj) : std::make_shared<connection_object>();
    // A second owner for the length of the call. The handler works on a plain reference, which
    // must stay valid even if current_ is changed while it runs, for instance by a nested call of
    // this method.
    const std::shared_ptr<connection_object> received = current_;
    const bool taken = (this->*(found->second))(*received);
    // Drops the dispatcher's own hold. Handlers that keep a response copy current_ into
    // lobby_info, and that shared ownership is what lets the object outlive this line.
    current_.reset();
    return taken;
}

// ---- Connection and account ------------------------------------------------------------------------------

bool SelectScreen::onConnectionSuccess(const connection_object&) {
    Connector* connector = GameTransition::getInstance()->getConnector();
    // The connection carries no login by itself, so the way in was chosen earlier and waits in
    // loginType_. A type without a case sends nothing and leaves the connection open.
    switch (loginType_) {
        case kLoginUserName: connector->login(rememberedUserName_, rememberedPassword_); break;
        case kLoginSocial: connector->loginFacebook(); break;
        case kLoginRegister:
            connector->registerID(registerUserName(), registerPassword(), registerPhone());
            break;
        default: break;
    }
    return true;
}

bool SelectScreen::onConnectionError(const connection_object&) {
    // The wait is ended before the login layer returns, and the connector is told to disconnect
    // last, so the next attempt starts from a closed connection.
    busyOff();
    toast(constText("NETWORK_ERROR"));
    showLoginLayer(true);
    GameTransition::getInstance()->getConnector()->disconnect();
    return true;
}

bool SelectScreen::onLoginError(const connection_object& obj) {
    // Unlike onConnectionError(), this neither raises the login layer nor disconnects: the player
    // can correct the entry on whatever form is showing.
    busyOff();
    toast(*obj.getString("login_err"));
    return true;
}

bool SelectScreen::onSocialOut(const connection_object&) {
    busyOff();
    toast(constText("FB_OUT"));
    showLoginLayer(true);
    return true;
}

bool SelectScreen::onSocialError(const connection_object&) {
    busyOff();
    toast(constText("FB_ERR"));
    showLoginLayer(true);
    return true;
}

// Fills user_info from the answer and then turns the screen to its logged-in state. The data has
// to be complete before the labels are drawn near the end, since they read user_info and not the
// response.
bool SelectScreen::onAuth(const connection_object& obj) {
    // A missing fbId becomes -1, the mark of a user name account that the avatar and account
    // button choices below test for.
    const int64_t fbId = tree_reading::hasInteger(obj, "fbId") ? obj.getLong("fbId") : -1;
    // The jackpot is optional. Without the field the button is hidden and __JAR__ keeps its
    // earlier value, which is why the separate enable flag exists.
    if (tree_reading::hasInteger(obj, "jar")) {
        lobby_info::__JAR__ = obj.getInt("jar");
        lobby_info::__ENABLE_JAR__ = true;
    } else {
        lobby_info::__ENABLE_JAR__ = false;
    }
    showJarButton(lobby_info::__ENABLE_JAR__);

    user_info::sessionId = *obj.getString("sessionId");
    user_info::userId = obj.getInt("userId");
    user_info::username = *obj.getString("username");
    user_info::fullname = *obj.getString("fullname");
    user_info::gold = obj.getLong("gold");
    user_info::coin = obj.getInt("coin");
    user_info::fbId = fbId;
    user_info::mobile = *obj.getString("mobile");
    const std::string avatarName = *obj.getString("avatar");
    const bool userNameAccount = fbId == -1;
    if (userNameAccount) {
        // The picture name gets its size suffix here: a name of "cat" ends as "cat128.jpg" behind
        // the download base. An empty name stays empty, which makes showUserLabels() draw the
        // player's initial instead.
        user_info::avatar =
            avatarName.empty() ? std::string()
                               : game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ + avatarName + "128.jpg";
    } else {
        // The picture uses the id kept in the local settings, not the fbId from the response.
        const std::string socialId = engine::UserDefault::getInstance()->getStringForKey("t53fbid", "");
        user_info::avatar = kSocialPicturePrefix + socialId + kSocialPictureQuery;
    }
    setAccountButtons(userNameAccount);
    // Remembered so that onConnectionSuccess() repeats the same kind of login after a reconnect.
    loginType_ = fbId > 0 ? kLoginSocial : kLoginUserName;

    lobby_info::__SHOW_NOTI__ = true;
    // Takes back the 2 that onConnectionLost() sets.
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
    busyOff();
    showLoginLayer(false);
    showDangNhapLayer(false);
    showDangkyLayer(false);
    // Must be set before showUserLabels() runs, because that method blanks the name, id and
    // initial while this flag is false.
    lobby_info::__LOGINED__ = true;

    // Fresh empty objects replace the lists of a previous login, and the two redraws clear them
    // from the screen. They also give onCardCashout() a history to dereference before the first
    // history response arrives.
    lobby_info::messagesObj = std::make_shared<connection_object>();
    lobby_info::historiescashOutObj = std::make_shared<connection_object>();
    showMessageList();
    showHistoriesCashout();

    showUserLabels();
    showProfileLabels();
    showBottomBar(true);
    showTopBar(true);
    return true;
}

bool SelectScreen::onServerError(const connection_object& obj) {
    busyOff();
    const int code = obj.getInt("errorCode");
    const std::string message = *obj.getString("errorMessage");
    // The same code means two things. Once logged in, an error concerns one request and the
    // session goes on; before that it means the login failed, so the connection is closed below.
    if (lobby_info::__LOGINED__) {
        if (code == kNotEnoughGold) {
            // Lack of gold gets a dialog whose callback leads to buying gold, with the lobby's own
            // text in place of the server's message.
            openDialog(kZAlert, raw_string::text(raw_string::ERRCODE2), kTwoButtons,
                       [this](DialogFactory* dialog) { onOpenBuyGold(dialog); });
        } else {
            toast(message);
        }
        return true;
    }
    toast(message);
    // Clears the saved login type, so the settings no longer name the login that was just refused.
    engine::UserDefault::getInstance()->setIntegerForKey("t53logintype", kLoginNone);
    GameTransition::getInstance()->getConnector()->disconnect();
    return true;
}

bool SelectScreen::onAdminMessage(const connection_object& obj) {
    // Reverses the two switches that onBackButton() turns on before its request. showMarquee() is
    // left alone while the notification layer is open.
    if (!isNotifycationLayerShown()) showMarquee(false);
    setRotating(false);
    openDialog(kZAdminNotice, *obj.getString("errorMessage"), kOneButton, nullptr);
    return true;
}

bool SelectScreen::onConnectionLost(const connection_object&) {
    busyOff();
    // Written before the dialog opens and reset to 0 by the next successful onAuth().
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 2;
    lobby_info::__LOGINED__ = false;
    sortMode_ = 0;
    // The callback runs later, when the dialog is answered: it closes the old connection first and
    // then calls gameAuthen() to start over. The rest of this method does not wait for it and
    // resets the screen at once.
    openDialog(kZDialog, constText("DISCONNECT_CONTENT"), kTwoButtons, [this](DialogFactory* dialog) {
        GameTransition::getInstance()->getConnector()->disconnect();
        if (dialog) dialog->remove();
        gameAuthen();
    });
    // Brings the lobby back to game selection under the login layer, whichever screen was open
    // when the connection dropped.
    showSelectTableLayer(false);
    showTablePanel(false);
    hideAccountLayers();
    showTopBar(false);
    if (miniTaiXiu) miniTaiXiu->showTXLayer(false);
    showSelectGameLayer(true);
    showMarqueeStrip(true);
    showLoginLayer(true);
    return true;
}

bool SelectScreen::onDiceNotLoggedIn(const connection_object&) {
    showDangNhapLayer(true);
    return true;
}

bool SelectScreen::onPasswordChanged(const connection_object&) {
    // A table visit rebuilds the lobby and forgets the pending password: an empty one must not replace
    // the remembered one.
    if (!pendingPassword_.empty()) {
        // The copy used by the next login, the stored one and the login form's field change
        // together, so a reconnect does not send the old password.
        rememberedPassword_ = pendingPassword_;
        Connector::rememberPassword(rememberedPassword_);
        setLoginPasswordField(rememberedPassword_);
    }
    toast(constText("CHANGEPASS_SUCCESS"));
    return true;
}

bool SelectScreen::onMoneyUpdate(const connection_object&) {
    // The response itself is not read; the labels are redrawn from user_info::gold as it stands.
    setGoldLabels();
    return true;
}

bool SelectScreen::onReceipts(const connection_object& obj) {
    AudioManager::getInstance()->playSound(SoundName::KOIN_OUT, false);
    const auto receipts = obj.getObjectArray("receipts");
    // The list can hold receipts of several players, and null entries are skipped. With userId 7
    // and receipts of 100 for user 5 and 900 for user 7, gold becomes 900 and the first one
    // changes nothing.
    for (const auto& receipt : *receipts) {
        if (receipt && receipt->getInt("userId") == user_info::userId) user_info::gold = receipt->getLong("gold");
        setGoldLabels();
    }
    return true;
}

bool SelectScreen::onLiked(const connection_object&) {
    config_freecoin::likedFb = true;
    return true;
}

bool SelectScreen::onShared(const connection_object&) {
    config_freecoin::sharedFb = true;
    return true;
}

bool SelectScreen::onRated(const connection_object&) {
    // Nothing is recorded, but returning true still marks the response as taken.
    return true;
}

// ---- Navigation and tables -------------------------------------------------------------------------------

bool SelectScreen::onLobbyJoin(const connection_object&) {
    busyOff();
    AudioManager::getInstance()->playSound(SoundName::CHANGE_SCREEN, false);
    showSelectGameLayer(false);
    showMarqueeStrip(false);
    showBottomBar(true);
    showSelectTableLayer(true);
    showTablePanel(true);
    // The answer's body is not read: the banner and the rules follow __GAME_TYPE__, so that has to
    // be set before this response arrives.
    showTableBanner(lobby_info::__GAME_TYPE__);
    loadRulePage(lobby_info::__GAME_TYPE__);
    return true;
}

bool SelectScreen::onLeaveLobby(const connection_object&) {
    busyOff();
    AudioManager::getInstance()->playSound(SoundName::CHANGE_SCREEN, false);
    showSelectGameLayer(true);
    showMarqueeStrip(true);
    showBottomBar(true);
    showSelectTableLayer(false);
    showTablePanel(false);
    // The rows and the sort order belong to the game being left; clearing them keeps them from
    // appearing under the next one.
    clearTableRows();
    sortMode_ = 0;
    return true;
}

bool SelectScreen::onRoomSize(const connection_object&) {
    // Stored through current_ because the handler's reference does not outlive the dispatch. The
    // old rows are then removed before sortByBetValue() runs, so they cannot mix with the new
    // ones.
    lobby_info::roomSizeObj = current_;
    clearTableRows();
    sortByBetValue();
    return true;
}

bool SelectScreen::onRoomJoin(const connection_object& obj) {
    lobby_info::__SHOW_NOTI__ = false;
    // The room's numbers are copied now because the scene opens after a delay, when the response
    // may already be gone.
    room_info::gameType = obj.getInt("gameType");
    room_info::roomId = obj.getInt("roomId");
    room_info::roomNumber = obj.getInt("roomNumber");
    room_info::roomType = obj.getInt("roomType");
    // The switch runs as an action of this screen, 0.2 seconds later, and so outside the response
    // dispatch. The nullptr ends the argument list of Sequence::create().
    runAction(engine::Sequence::create(engine::DelayTime::create(kTableSwitchDelaySeconds),
                                       engine::CallFunc::create([this] { openTableScene(); }), nullptr));
    return true;
}

// ---- Configuration and lists -----------------------------------------------------------------------------

bool SelectScreen::onGameConfig(const connection_object& obj) {
    lobby_updates::applyGameConfig(obj);
    return true;
}

bool SelectScreen::onChatMessages(const connection_object& obj) {
    lobby_info::chatmessagesObj = current_;
    lobby_updates::applyChatMessages(obj);
    return true;
}

bool SelectScreen::onFreeCoin(const connection_object& obj) {
    lobby_updates::applyFreeCoin(obj);
    return true;
}

bool SelectScreen::onLeaderboard(const connection_object&) {
    lobby_info::leaderboardObj = current_;
    showLeaderboard();
    return true;
}

bool SelectScreen::onTopupConfig(const connection_object&) {
    showTopupShortcut();
    // createUserInfoLayer() reads this flag, so a top bar built again later shows the shortcut
    // without a new response.
    lobby_info::__ENABLE_NAP__ = true;
    lobby_info::topupConfigObj = current_;
    showTopupConfig();
    return true;
}

bool SelectScreen::onTopupCredited(const connection_object& obj) {
    // A type without a case leaves the kind empty, and the amount is reported all the same.
    std::string kind;
    switch (obj.getInt("type")) {
        case 1: kind = raw_string::text(raw_string::__TNHAN__); break;
        case 2: kind = raw_string::text(raw_string::__TCAO__); break;
        case 4: kind = "IAP_GOOGLE"; break;
        default: break;
    }
    PaymentBridge::trackRevenue(user_info::username, kind, obj.getInt("amount"));
    return true;
}

bool SelectScreen::onCashoutConfig(const connection_object&) {
    lobby_info::__CHECK_MATCH__ = true;
    // The money entries open only under this switch. The two flags repeat the choice for bars
    // built later, while showMoneyButtons() changes the ones already on screen. The configuration
    // itself is stored either way.
    if (game_config::__GET_DEEP_LINK__) {
        showMoneyButtons(true);
        lobby_info::__ENABLE_DOI__ = true;
        lobby_info::__ENABLE_DAILY__ = true;
    }
    lobby_info::cashOutObj = current_;
    showCashout();
    return true;
}

bool SelectScreen::onCashoutHistories(const connection_object&) {
    lobby_info::historiescashOutObj = current_;
    showHistoriesCashout();
    return true;
}

bool SelectScreen::onCardCashout(const connection_object& obj) {
    setRotating(false);
    const int status = obj.getInt("status");
    // Relies on historiescashOutObj being set, which onAuth() and onCashoutHistories() both do.
    connection_object& history = *lobby_info::historiescashOutObj;
    if (status == kCashoutCancelled) {
        toast(kCashoutCancelledText);
        // A cancelled request goes to the end of the history, while any other status goes to the
        // front.
        cashout_history::moveToEnd(history, current_);
    } else {
        if (status == kCashoutPaid) {
            // Only a card the history would announce is remembered as announced, so that a newer small
            // card does not make an older announced one come back.
            if (cashout_rows::announces(obj)) {
                // The key carries the user id so that accounts on one device keep separate marks:
                // user 42 gets "t53co42". Even the longest int fits well within 32 characters.
                char key[32];
                std::snprintf(key, sizeof key, "t53co%d", user_info::userId);
                engine::UserDefault::getInstance()->setStringForKey(key, *obj.getString("code"));
            }
            char content[512];
            // snprintf() cuts the text at 511 characters, so long wording is shortened and cannot
            // overrun the buffer.
            std::snprintf(content, sizeof content, "%s %d %s", raw_string::text(raw_string::__NOTI_NT_1_).c_str(),
                          obj.getInt("cardValue"), raw_string::text(raw_string::__NOTI_NT_2_).c_str());
            openDialog(kZDialog, content, kOneButton, [this](DialogFactory* d) { onOpenCashoutHistory(d); },
                       nullptr, kMessageTitle);
        } else if (status == kCashoutWaiting) {
            openDialog(kZCashoutNotice, raw_string::text(raw_string::__NOTI_NT_3_), kOneButton,
                       [this](DialogFactory* d) { onOpenCashoutHistory(d); }, nullptr, kMessageTitle);
        }
        // Reached by waiting, paid and unknown states alike. current_ is passed, not obj, so that
        // the history can share ownership of the entry.
        cashout_history::putFirst(history, current_);
    }
    showHistoriesCashout();
    return true;
}

bool SelectScreen::onCardCashoutCancel(const connection_object&) {
    setRotating(false);
    // The list is redrawn only when moveToEnd() reports success; otherwise the screen stays as it
    // is.
    if (cashout_history::moveToEnd(*lobby_info::historiescashOutObj, current_)) showHistoriesCashout();
    return true;
}

bool SelectScreen::onAgencies(const connection_object&) {
    showAgenciesTab();
    // Kept apart from the tab shown above, which exists only on the present screen, whereas the
    // flag outlives it.
    lobby_info::__ENABLE_DAILY__ = true;
    lobby_info::dailycashOutObj = current_;
    showDailyCashout();
    return true;
}

bool SelectScreen::onTransferGold(const connection_object& obj) {
    // The two texts are tried in a fixed order: if both are present, the first is shown with its
    // prefix and the second is ignored.
    if (tree_reading::hasString(obj, "n")) {
        toast(raw_string::text(raw_string::__CV_R__) + *obj.getString("n"));
        return true;
    }
    if (tree_reading::hasString(obj, "e")) {
        toast(*obj.getString("e"));
        return true;
    }
    engine::log("lobby: a transfer answer without a text was left queued");
    // The one place where a handler refuses a response; onUpdateResponseQueue() hands this false
    // on to its caller.
    return false;
}

bool SelectScreen::onMessages(const connection_object&) {
    lobby_info::messagesObj = current_;
    showMessageList();
    return true;
}

bool SelectScreen::onNewMessage(const connection_object&) {
    newMessage(current_);
    return true;
}

bool SelectScreen::onMessageSeen(const connection_object& obj) {
    seenMessage(obj.getInt("i"));
    return true;
}

bool SelectScreen::onMessageDelete(const connection_object& obj) {
    deleteMessage(obj.getInt("i"));
    return true;
}

bool SelectScreen::onAnnouncements(const connection_object&) {
    lobby_info::announcementsObj = current_;
    showNotifycationList();
    // The list is filled from the newly stored object before the layer opens on tab 0; messages
    // use tab 1.
    showNotifycationLayer(true, 0);
    return true;
}

bool SelectScreen::onDailyGift(const connection_object&) {
    showDailyGift(current_);
    return true;
}
