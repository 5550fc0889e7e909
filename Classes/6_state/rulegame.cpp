/*
 * Defines the two shared rule texts, empty until loaded.
 */
#include "6_state/rulegame.h"

namespace rulegame {

std::string __RULE_NOHU_CONTENT__;
std::string __RULE_TX_CONTENT__;

}  // namespace rulegame
