#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "7_wire/connection_object.h"

// The player's mailbox as the server keeps it: an object whose "messages" holds the message objects. Every
// edit builds a fresh mailbox object and leaves the one it was given untouched (views may still read it).
namespace mailbox {

using Messages = connection_object::object_list;

// At most this many messages are taken from a mailbox or a push; the rest are dropped with a log line.
constexpr std::size_t kMaxMessages = 500;

// True when the mailbox carries a "messages" list.
bool hasMessages(const connection_object* box);
// Its messages in the cached order (null entries dropped, capped); empty without a list.
Messages messagesOf(const connection_object* box);

// Unread ("seen" false) before read; within each group the later "createDate" first. Strict.
bool compareMessageBySeenThenDate(const std::shared_ptr<connection_object>& a,
                                  const std::shared_ptr<connection_object>& b);
// A sorted copy; the mailbox keeps its own order.
Messages sortedForShow(const Messages& messages);
int unreadCount(const Messages& messages);

// The mailbox after a push: the pushed messages put one by one at the front of the cached list, or the
// pushed object itself while the cache has no list.
std::shared_ptr<connection_object> withPushed(const std::shared_ptr<connection_object>& box,
                                              const std::shared_ptr<connection_object>& pushed);
// The mailbox with the first message of that id marked read, or null when there is none.
std::shared_ptr<connection_object> withSeen(const std::shared_ptr<connection_object>& box, int id);
// The mailbox without the first message of that id, or null when there is none.
std::shared_ptr<connection_object> withoutMessage(const std::shared_ptr<connection_object>& box, int id);

// "day/month/yy hour:minute" of a "createDate" in local time, without padding; empty when the instant
// cannot be converted.
std::string dateText(int64_t milliseconds);

}  // namespace mailbox
