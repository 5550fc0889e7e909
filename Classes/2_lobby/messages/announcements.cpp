/*
 * Reads the notices and the marquee line out of a pushed tree without changing it. A null tree
 * counts as having no notices, and so does an "announcements" entry that is not an object array.
 */
#include "2_lobby/messages/announcements.h"

#include "2_lobby/responses/tree_reading.h"
#include "engine/label/Utf8.h"

namespace announcements {

bool hasAnnouncements(const connection_object* pushed) {
    const auto entry = pushed ? pushed->get("announcements") : nullptr;
    return entry && entry->code == connection_data_wrapper::TYPE_OBJECT_ARRAY;
}

connection_object::object_list listOf(const connection_object* pushed) {
    return pushed ? tree_reading::objectList(*pushed, "announcements", kMaxAnnouncements)
                  : connection_object::object_list();
}

std::string withoutEnds(const std::string& text) {
    const std::u32string characters = engine::utf8ToCodePoints(text);
    // Counting code points keeps multi-byte letters whole: "[é]" gives "é", and "[]" gives an
    // empty text.
    if (characters.size() < 2) return std::string();
    return engine::codePointsToUtf8(characters.substr(1, characters.size() - 2));
}

std::string marqueeOf(const connection_object& pushed) {
    return withoutEnds(*pushed.getString("marquees"));
}

}  // namespace announcements
