/*
 * Keeps the mailbox as a value: a read takes the message list out of the box, and an edit changes
 * a copy of that list and wraps it in a new box. The copied lists still share their message
 * objects, so an edit replaces a message and does not write into it. Null from an edit by id tells
 * the caller that nothing changed and no redraw is needed.
 */
#include "2_lobby/messages/mailbox.h"

#include <algorithm>
#include <cstdio>

#include "5_services/local_time.h"
#include "2_lobby/responses/tree_reading.h"

namespace mailbox {

namespace {

constexpr const char* kMessages = "messages";

// The new box carries nothing but the list; other keys of the box it replaces are not copied.
std::shared_ptr<connection_object> boxOf(const Messages& messages) {
    auto box = std::make_shared<connection_object>();
    box->putObjArray(kMessages, messages);
    return box;
}

// The index of the first message of that id, or -1.
int indexOf(const Messages& messages, int id) {
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Should an id occur twice, the first one in cached order is taken, so marking or deleting
        // touches a single message.
        if (messages[i]->getInt("id") == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool hasMessages(const connection_object* box) {
    const auto entry = box ? box->get(kMessages) : nullptr;
    return entry && entry->code == connection_data_wrapper::TYPE_OBJECT_ARRAY;
}

Messages messagesOf(const connection_object* box) {
    return box ? tree_reading::objectList(*box, kMessages, kMaxMessages) : Messages();
}

bool compareMessageBySeenThenDate(const std::shared_ptr<connection_object>& a,
                                  const std::shared_ptr<connection_object>& b) {
    const bool aSeen = a->getBool("seen");
    const bool bSeen = b->getBool("seen");
    // When the two differ, a comes first exactly when it is the unread one. Dates are compared
    // only within the same read state.
    if (aSeen != bSeen) return !aSeen;
    return a->getLong("createDate") > b->getLong("createDate");
}

Messages sortedForShow(const Messages& messages) {
    Messages sorted = messages;
    // A stable sort keeps messages of equal state and date in cached order, so they do not swap
    // places between rebuilds.
    std::stable_sort(sorted.begin(), sorted.end(), compareMessageBySeenThenDate);
    return sorted;
}

int unreadCount(const Messages& messages) {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [](const auto& message) { return !message->getBool("seen"); }));
}

std::shared_ptr<connection_object> withPushed(const std::shared_ptr<connection_object>& box,
                                              const std::shared_ptr<connection_object>& pushed) {
    // Without a cached list the pushed object becomes the mailbox itself, not a copy. A null push
    // then gives an empty object, so the result is never null.
    if (!hasMessages(box.get())) return pushed ? pushed : std::make_shared<connection_object>();
    Messages messages = messagesOf(box.get());
    // Inserting one at a time at the front reverses the push: 4, 5 pushed onto 3 gives 5, 4, 3.
    for (const auto& message : messagesOf(pushed.get())) messages.insert(messages.begin(), message);
    // The limit cuts from the back, so new messages stay: 499 cached and 3 pushed make 502, and
    // the last 2 are dropped.
    if (messages.size() > kMaxMessages) messages.resize(kMaxMessages);
    return boxOf(messages);
}

std::shared_ptr<connection_object> withSeen(const std::shared_ptr<connection_object>& box, int id) {
    Messages messages = messagesOf(box.get());
    const int index = indexOf(messages, id);
    if (index < 0) return nullptr;
    // A tree's copy shares its entries: the read mark goes on a fresh tree holding the same keys, so the
    // server's message object is left as it came.
    auto seen = std::make_shared<connection_object>();
    *seen->entries = *messages[index]->entries;
    seen->putBool("seen", true);
    messages[index] = seen;
    return boxOf(messages);
}

std::shared_ptr<connection_object> withoutMessage(const std::shared_ptr<connection_object>& box, int id) {
    Messages messages = messagesOf(box.get());
    const int index = indexOf(messages, id);
    if (index < 0) return nullptr;
    messages.erase(messages.begin() + index);
    return boxOf(messages);
}

std::string dateText(int64_t milliseconds) {
    std::tm local{};
    if (!local_time::ofMilliseconds(milliseconds, local)) return std::string();
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the remainder: March 2024 is
    // stored as 2 and 124 and shown as 3 and 24.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100,
                  local.tm_hour, local.tm_min);
    return text;
}

}  // namespace mailbox
