/*
 * Type-checked reading of a received tree. The three presence tests share hasCode(), which
 * compares a value's type code with a range; the list readers ask the value for the wanted type
 * and turn a missing key or a wrong type into an empty vector. Callers therefore need no null
 * check on a returned list.
 */
#include "2_lobby/responses/tree_reading.h"

#include "engine/base/Log.h"

namespace tree_reading {

namespace {

// Both ends are inclusive. hasInteger() relies on the order of the type enum: the integer-like
// types must stay between TYPE_INT and TYPE_LONG, or the test accepts the wrong ones.
bool hasCode(const connection_object& tree, const std::string& key, connection_data_wrapper::type low,
             connection_data_wrapper::type high) {
    const auto value = tree.get(key);
    return value && value->code >= low && value->code <= high;
}

}  // namespace

bool hasObject(const connection_object& tree, const std::string& key) {
    return hasCode(tree, key, connection_data_wrapper::TYPE_OBJECT, connection_data_wrapper::TYPE_OBJECT);
}

bool hasInteger(const connection_object& tree, const std::string& key) {
    return hasCode(tree, key, connection_data_wrapper::TYPE_INT, connection_data_wrapper::TYPE_LONG);
}

bool hasString(const connection_object& tree, const std::string& key) {
    return hasCode(tree, key, connection_data_wrapper::TYPE_STRING, connection_data_wrapper::TYPE_STRING);
}

std::vector<std::shared_ptr<connection_object>> objectList(const connection_object& tree, const std::string& key,
                                                           std::size_t cap) {
    std::vector<std::shared_ptr<connection_object>> objects;
    const auto value = tree.get(key);
    const auto list = value ? value->as<connection_object::object_list>() : nullptr;
    if (!list) return objects;
    for (const auto& object : *list) {
        if (!object) continue;
        // Null entries are skipped before this test and do not count. With a cap of 3, the list a,
        // null, b, c comes back whole without a log line; a fourth object triggers the line and
        // ends the loop.
        if (objects.size() == cap) {
            engine::log("\"%s\": more than %zu entries, the rest dropped", key.c_str(), cap);
            break;
        }
        objects.push_back(object);
    }
    return objects;
}

std::vector<std::string> stringList(const connection_object& tree, const std::string& key) {
    const auto value = tree.get(key);
    if (!value) return {};
    const auto strings = value->as<std::vector<std::string>>();
    // The strings are copied, so the result can outlive the tree.
    return strings ? *strings : std::vector<std::string>();
}

std::vector<int32_t> intList(const connection_object& tree, const std::string& key) {
    const auto value = tree.get(key);
    if (!value) return {};
    const auto numbers = value->as<std::vector<int32_t>>();
    return numbers ? *numbers : std::vector<int32_t>();
}

}  // namespace tree_reading
