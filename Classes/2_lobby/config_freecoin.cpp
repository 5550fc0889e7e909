/*
 * Holds the shared free-coin state; until something writes to it, rewards are 0, texts are empty
 * and no offer is disabled or done.
 */
#include "2_lobby/config_freecoin.h"

namespace config_freecoin {

int fbLikeCoinAmount = 0;
int fbLikeGoldAmount = 0;
int fbShareCoinAmount = 0;
int fbShareGoldAmount = 0;
int rateAppGoldAmount = 0;
int rateAppCoinAmount = 0;
std::string fbShareCaption;
std::string fbShareDesciption;
std::string fbShareLink;
bool disableGiftCode = false;
bool disableRateApp = false;

bool likedFb = false;
bool sharedFb = false;
bool ratedApp = false;

}  // namespace config_freecoin
