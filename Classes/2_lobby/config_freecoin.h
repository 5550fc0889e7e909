#pragma once

#include <string>

// The free-gold offers (like, share, rate) and what the user has done of them, from the free-gold message
// "p5" and the device's like and share results.
namespace config_freecoin {

extern int fbLikeCoinAmount;
extern int fbLikeGoldAmount;
extern int fbShareCoinAmount;
extern int fbShareGoldAmount;
extern int rateAppGoldAmount;
extern int rateAppCoinAmount;
extern std::string fbShareCaption;
extern std::string fbShareDesciption;
extern std::string fbShareLink;
extern bool disableGiftCode;
extern bool disableRateApp;

extern bool likedFb;
extern bool sharedFb;
extern bool ratedApp;

}  // namespace config_freecoin
