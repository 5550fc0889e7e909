#pragma once

#include <string>

// The rule texts of the jackpot and of Tài xỉu, read whole from "ruleNOHU.txt" and "ruleTX.txt" by every
// loading scene.
namespace rulegame {

extern std::string __RULE_NOHU_CONTENT__;
extern std::string __RULE_TX_CONTENT__;

}  // namespace rulegame
