/*
 * Copies values from server messages into the global settings of the games, the chat and the
 * free-gold offers. Each function takes one message, and the config and offer messages are split
 * into sub-objects handled independently, so a message carrying one group leaves the other groups
 * alone. Inside a group that came, the fields are assigned together; only the two fees and the
 * three done-flags are tested one by one. Values are overwritten in place, so the latest message
 * wins.
 */
#include "2_lobby/responses/lobby_updates.h"

#include "6_state/game_config.h"
#include "engine/base/Log.h"
#include "6_state/config_chat.h"
#include "2_lobby/config_freecoin.h"
#include "6_state/game_timing_config.h"
#include "2_lobby/responses/tree_reading.h"
#include "7_wire/connection_object.h"

namespace lobby_updates {

namespace {

using tree_reading::hasInteger;
using tree_reading::hasObject;

// The limit is inclusive: a turn of 8 becomes 12, while 9 stays 9.
constexpr int kShortestTienLenTurn = 8;
constexpr int kTienLenTurnInstead = 12;

// The sub-object under `key` when it came as an object; null otherwise.
std::shared_ptr<connection_object> part(const connection_object& tree, const char* key) {
    // The null result is what lets each caller below test and use a group in a single `if`; a key
    // of another type is skipped just like a missing one.
    return hasObject(tree, key) ? tree.getObject(key) : nullptr;
}

}  // namespace

void applyGameConfig(const connection_object& config) {
    if (auto common = part(config, "commonConfig")) {
        game_config::STARTGAMECOUNTDOWNSECONDS = common->getInt("startGameCountdownSeconds");
        // The fees are tested on their own, so a "commonConfig" without them keeps the percentages
        // already set, while the countdown above is taken whenever the group came.
        if (hasInteger(*common, "transferFeePercent")) {
            game_config::TRANSFERFEEPERCENT = common->getInt("transferFeePercent");
        }
        if (hasInteger(*common, "agencyTransferFeePercent")) {
            game_config::AGENCYTRANSFERFEEPERCENT = common->getInt("agencyTransferFeePercent");
        }
    }
    // From here on each game's group is read as a whole: a new timing needs its line in the block
    // of its game, and the block runs only when the sub-object came as an object.
    if (auto phom = part(config, "phomConfig")) {
        config_phom::PICKORTAKETURNSECONDS = phom->getInt("pickOrTakeTurnSeconds");
        config_phom::THROWTURNSECONDS = phom->getInt("throwTurnSeconds");
        config_phom::REVEALPHOMTURNSECONDS = phom->getInt("revealPhomTurnSeconds");
        config_phom::SENDCARDSECONDS = phom->getInt("sendCardSeconds");
        config_phom::RESTARTSECONDS = phom->getInt("restartSeconds");
        config_phom::ENABLECONTINUE = phom->getBool("enableContinue");
        config_phom::ENABLEREADY = phom->getBool("enableReady");
    }
    if (auto tl = part(config, "tlConfig")) {
        const int turn = tl->getInt("turnSeconds");
        // The replacement happens before the global is written, so config_tl does not hold the
        // short value even for a moment: 5 is stored as 12, 15 as 15.
        config_tl::TURNSECONDS = turn <= kShortestTienLenTurn ? kTienLenTurnInstead : turn;
        config_tl::FINISHTORESTARTSECONDS = tl->getInt("finishToRestartSeconds");
        config_tl::ENABLECONTINUE = tl->getBool("enableContinue");
        config_tl::ENABLEREADY = tl->getBool("enableReady");
    }
    // No ready flag is read for this game, so "enableReady" in this group would have no effect.
    if (auto lieng = part(config, "liengConfig")) {
        config_lieng::TURNSECONDS = lieng->getInt("turnSeconds");
        config_lieng::FINISHTORESTARTSECONDS = lieng->getInt("finishToRestartSeconds");
        config_lieng::ENABLECONTINUE = lieng->getBool("enableContinue");
    }
    if (auto sam = part(config, "samConfig")) {
        config_sam::ANNOUNCESAMSECONDS = sam->getInt("announceSamSeconds");
        config_sam::TURNSECONDS = sam->getInt("turnSeconds");
        config_sam::RESTARTSECONDS = sam->getInt("restartSeconds");
        config_sam::ENABLECONTINUE = sam->getBool("enableContinue");
        config_sam::ENABLEREADY = sam->getBool("enableReady");
    }
    // The key and the namespace differ here: "bacayConfig" fills config_3cay.
    if (auto bacay = part(config, "bacayConfig")) {
        config_3cay::DEALTOFINISHSECONDS = bacay->getInt("dealToFinishSeconds");
        config_3cay::BETTODEALSECONDS = bacay->getInt("betToDealSeconds");
        config_3cay::FINISHTORESTARTSECONDS = bacay->getInt("finishToRestartSeconds");
        config_3cay::SELECTCHUONGSECONDS = bacay->getInt("selectChuongSeconds");
        config_3cay::ENABLECONTINUE = bacay->getBool("enableContinue");
    }
    if (auto tx = part(config, "txConfig")) {
        config_tx::STARTTOFINISHSECONDS = tx->getInt("startToFinishSeconds");
        config_tx::FINISHTORESTARTSECONDS = tx->getInt("finishToRestartSeconds");
    }
    if (auto xd = part(config, "xdConfig")) {
        config_xd::STARTTOBETSECONDS = xd->getInt("startToBetSeconds");
        config_xd::BETSECONDS = xd->getInt("betSeconds");
        config_xd::MASTERTIMESECONDS = xd->getInt("masterTimeSeconds");
        config_xd::FINISHTORESTARTSECONDS = xd->getInt("finishToRestartSeconds");
        config_xd::ENABLECONTINUE = xd->getBool("enableContinue");
    }
    // The reverse of the lieng group: a ready flag is read, but no continue flag.
    if (auto mb = part(config, "mbConfig")) {
        config_mb::PLAYSECONDS = mb->getInt("playSeconds");
        config_mb::FINISHTORESTARTSECONDS = mb->getInt("finishToRestartSeconds");
        config_mb::ENABLEREADY = mb->getBool("enableReady");
    }
}

void applyChatMessages(const connection_object& phrases) {
    const auto chatMessages = phrases.getObjectArray("chatMessages");
    for (const auto& entry : *chatMessages) {
        if (!entry) continue;
        // stringList() gives an empty list when "messages" is absent or of another type, and that
        // empty list then replaces the game's phrases.
        const std::vector<std::string> messages = tree_reading::stringList(*entry, "messages");
        // When two entries name the same game, the later one wins, since each assignment replaces
        // the whole list.
        switch (entry->getInt("game")) {
            case 1: config_chat::phomChatList = messages; break;
            case 2:
                // One entry serves two lists, so both games always get the same phrases from here.
                // An entry numbered 5 has no case of its own and ends in the default.
                config_chat::tlmnChatList = messages;
                config_chat::tldlChatList = messages;
                break;
            case 3: config_chat::bacayChatList = messages; break;
            case 4: config_chat::samChatList = messages; break;
            case 8: config_chat::liengChatList = messages; break;
            case 9: config_chat::xocdiaChatList = messages; break;
            case 11: config_chat::binhChatList = messages; break;
            // An unlisted number costs one log line; the loop goes on with the remaining entries.
            default: engine::log("lobby: chat phrases of game %d skipped", entry->getInt("game")); break;
        }
    }
}

void applyFreeCoin(const connection_object& info) {
    // The offers and the user's flags are separate sub-objects, so either may come without the
    // other.
    if (auto offers = part(info, "freeCoinConfig")) {
        config_freecoin::fbLikeCoinAmount = offers->getInt("fbLikeCoinAmount");
        config_freecoin::fbLikeGoldAmount = offers->getInt("fbLikeGoldAmount");
        config_freecoin::fbShareCoinAmount = offers->getInt("fbShareCoinAmount");
        config_freecoin::fbShareGoldAmount = offers->getInt("fbShareGoldAmount");
        config_freecoin::rateAppGoldAmount = offers->getInt("rateAppGoldAmount");
        config_freecoin::rateAppCoinAmount = offers->getInt("rateAppCoinAmount");
        config_freecoin::fbShareCaption = *offers->getString("fbShareCaption");
        config_freecoin::fbShareDesciption = *offers->getString("fbShareDesciption");
        config_freecoin::fbShareLink = *offers->getString("fbShareLink");
        config_freecoin::disableGiftCode = offers->getBool("disableGiftCode");
        config_freecoin::disableRateApp = offers->getBool("disableRateApp");
    }
    if (auto done = part(info, "freeCoinUserDetails")) {
        // hasInteger() also accepts a bool, so the flag may come as a bool or a number. A flag
        // that did not come keeps its value, so a finished offer is not reset by a message that
        // leaves it out.
        if (hasInteger(*done, "likedFb")) config_freecoin::likedFb = done->getBool("likedFb");
        if (hasInteger(*done, "sharedFb")) config_freecoin::sharedFb = done->getBool("sharedFb");
        if (hasInteger(*done, "ratedApp")) config_freecoin::ratedApp = done->getBool("ratedApp");
    }
}

}  // namespace lobby_updates
