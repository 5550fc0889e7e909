#pragma once

// Every received message class and its flattener under one namespace, `wire`, for code that handles messages
// of many schema files at once (the extension-response dispatcher). The classes keep their own packages; the
// names are unique across them.
#include "7_wire/serializers.h"

namespace wire {
using namespace ::game::message::protobuf::common;
using namespace ::game::message::protobuf::freecoin;
using namespace ::game::message::protobuf::jar;
using namespace ::game::message::protobuf::leaderboard;
using namespace ::game::message::protobuf::lucky;
using namespace ::game::message::protobuf::message;
using namespace ::game::message::protobuf::push;
using namespace ::game::message::protobuf::web;
using namespace ::game::message::protobuf::zone;
using namespace ::v2::game::message::protobuf::ingame::bacay;
using namespace ::v2::game::message::protobuf::ingame::common;
using namespace ::v2::game::message::protobuf::ingame::lieng;
using namespace ::v2::game::message::protobuf::ingame::maubinh;
using namespace ::v2::game::message::protobuf::ingame::oe;
using namespace ::v2::game::message::protobuf::ingame::phom;
using namespace ::v2::game::message::protobuf::ingame::sam;
using namespace ::v2::game::message::protobuf::ingame::taixiu;
using namespace ::v2::game::message::protobuf::ingame::tlmn;
}  // namespace wire
