/*
 * Implements a keyed store of typed values on a hash map held by shared pointer. The typed puts go
 * through put, which replaces the entry or logs a refusal. Integer getters widen the entry to 64
 * bits in integerValue and then narrow it; the other getters use stored. Nothing here locks, so
 * threads sharing a map must synchronise themselves.
 */
#include "7_wire/connection_object.h"

#include "engine/base/Log.h"

namespace {
constexpr std::size_t kInitialBuckets = 10;
}

// Default construction is what makes a separate map; copying only shares one.
connection_object::connection_object() : entries(std::make_shared<entry_map>(kInitialBuckets)) {
    entries->max_load_factor(1.0f);
}

bool connection_object::containsKey(const std::string& key) const {
    return entries->count(key) != 0;
}

std::shared_ptr<connection_data_wrapper> connection_object::get(const std::string& key) const {
    auto it = entries->find(key);
    return it == entries->end() ? nullptr : it->second;
}

void connection_object::replace(const std::string& key, std::shared_ptr<connection_data_wrapper> wrapper) {
    // emplace leaves an existing entry alone, so without the erase the old value would stay.
    // Pointers handed out earlier keep the old value alive.
    entries->erase(key);
    entries->emplace(key, std::move(wrapper));
}

void connection_object::refuse(const std::string& key, connection_data_wrapper::type code) const {
    engine::log("connection_object: value for key \"%s\" is not of type code %d; not stored", key.c_str(),
                static_cast<int>(code));
}

void connection_object::putInt(const std::string& key, int32_t value) {
    put(key, static_cast<int>(value), connection_data_wrapper::TYPE_INT);
}

void connection_object::putBool(const std::string& key, bool value) {
    put(key, value, connection_data_wrapper::TYPE_BOOL);
}

void connection_object::putByte(const std::string& key, uint8_t value) {
    put(key, static_cast<unsigned char>(value), connection_data_wrapper::TYPE_BYTE);
}

void connection_object::putLong(const std::string& key, int64_t value) {
    // int64_t is long on some platforms and long long on others; the cast selects the same traits
    // on all of them.
    put(key, static_cast<long long>(value), connection_data_wrapper::TYPE_LONG);
}

void connection_object::putString(const std::string& key, const std::string& value) {
    put(key, value, connection_data_wrapper::TYPE_STRING);
}

void connection_object::putObject(const std::string& key, const connection_object& value) {
    // The stored copy shares the map of value, so later puts into value also show in the nested
    // object.
    put(key, value, connection_data_wrapper::TYPE_OBJECT);
}

void connection_object::putObjArray(const std::string& key, const object_list& value) {
    put(key, value, connection_data_wrapper::TYPE_OBJECT_ARRAY);
}

// Returns false and leaves value untouched for a missing key or a non-integer code, so callers
// preset it to 0.
bool connection_object::integerValue(const std::string& key, int64_t& value) const {
    auto entry = get(key);
    if (!entry) return false;
    switch (entry->code) {
        case connection_data_wrapper::TYPE_INT:
            value = *entry->as<int32_t>();
            return true;
        case connection_data_wrapper::TYPE_BOOL:
            value = *entry->as<bool>() ? 1 : 0;
            return true;
        case connection_data_wrapper::TYPE_SHORT:
            value = *entry->as<int16_t>();
            return true;
        case connection_data_wrapper::TYPE_BYTE:
            value = *entry->as<uint8_t>();
            return true;
        case connection_data_wrapper::TYPE_LONG:
            value = *entry->as<int64_t>();
            return true;
        default:
            return false;
    }
}

int32_t connection_object::getInt(const std::string& key) const {
    int64_t value = 0;
    integerValue(key, value);
    // A stored long of 4294967297 reads as 1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

bool connection_object::getBool(const std::string& key) const {
    int64_t value = 0;
    integerValue(key, value);
    // Tests all 64 bits: 4294967296 is true here although getInt gives 0.
    return value != 0;
}

uint8_t connection_object::getByte(const std::string& key) const {
    int64_t value = 0;
    integerValue(key, value);
    // Keeps the low 8 bits: 300 reads as 44, -1 as 255.
    return static_cast<uint8_t>(value);
}

int64_t connection_object::getLong(const std::string& key) const {
    int64_t value = 0;
    integerValue(key, value);
    return value;
}

// Writing through the result changes the stored value on a hit, but is lost on a miss, because the
// fresh value is not inserted.
template <typename T>
std::shared_ptr<T> connection_object::stored(const std::string& key) const {
    auto entry = get(key);
    std::shared_ptr<T> value = entry ? entry->as<T>() : nullptr;
    return value ? value : std::make_shared<T>();
}

std::shared_ptr<std::string> connection_object::getString(const std::string& key) const {
    return stored<std::string>(key);
}

std::shared_ptr<connection_object> connection_object::getObject(const std::string& key) const {
    return stored<connection_object>(key);
}

std::shared_ptr<connection_object::object_list> connection_object::getObjectArray(
    const std::string& key) const {
    return stored<object_list>(key);
}

std::shared_ptr<connection_object::byte_list> connection_object::getByteArray(const std::string& key) const {
    return stored<byte_list>(key);
}
