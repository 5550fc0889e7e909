#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "7_wire/connection_data_wrapper.h"

// A string-keyed tree of typed values: every request body and every decoded server message is one.
// Copies are handles to the same map: a put through one copy is seen through all of them.
class connection_object {
public:
    using entry_map = std::unordered_map<std::string, std::shared_ptr<connection_data_wrapper>>;
    using object_list = std::vector<std::shared_ptr<connection_object>>;
    using byte_list = std::vector<uint8_t>;

    connection_object();
    connection_object(const connection_object&) = default;
    connection_object& operator=(const connection_object&) = default;

    // Open to readers of the lists; look keys up with find() or get(), never operator[], which would insert.
    std::shared_ptr<entry_map> entries;

    bool containsKey(const std::string& key) const;

    // The entry under `key`, or null; never inserts.
    std::shared_ptr<connection_data_wrapper> get(const std::string& key) const;

    // Replaces any entry under `key` with a copy of `value`. `code` must be the code of T's stored type
    // (put<long> with TYPE_INT stores a 32-bit integer; with TYPE_LONG the whole value); a code that does
    // not match is refused with a log line and the object is left as it was.
    template <typename T>
    void put(const std::string& key, const T& value, connection_data_wrapper::type code);

    void putInt(const std::string& key, int32_t value);
    void putBool(const std::string& key, bool value);
    void putByte(const std::string& key, uint8_t value);
    void putLong(const std::string& key, int64_t value);
    void putString(const std::string& key, const std::string& value);
    void putObject(const std::string& key, const connection_object& value);
    void putObjArray(const std::string& key, const object_list& value);

    // Integer getters read any integer-like entry (codes 0 to 4) as integers convert: low bits when
    // narrowing, sign extension from 16 and 32 bits, zero extension from a byte or a bool. Anything else,
    // a missing key included, reads as 0 (false).
    int32_t getInt(const std::string& key) const;
    bool getBool(const std::string& key) const;
    uint8_t getByte(const std::string& key) const;
    int64_t getLong(const std::string& key) const;

    // The stored value itself, shared; a missing key or another code gives a fresh empty value, which only
    // the returned pointer owns: hold the pointer while reading through it (a loop over
    // `*obj.getObjectArray(key)` would read a list freed before its first element).
    std::shared_ptr<std::string> getString(const std::string& key) const;
    std::shared_ptr<connection_object> getObject(const std::string& key) const;
    std::shared_ptr<object_list> getObjectArray(const std::string& key) const;
    std::shared_ptr<byte_list> getByteArray(const std::string& key) const;

private:
    void replace(const std::string& key, std::shared_ptr<connection_data_wrapper> wrapper);
    void refuse(const std::string& key, connection_data_wrapper::type code) const;
    bool integerValue(const std::string& key, int64_t& value) const;
    template <typename T>
    std::shared_ptr<T> stored(const std::string& key) const;
};

template <typename T>
void connection_object::put(const std::string& key, const T& value, connection_data_wrapper::type code) {
    auto wrapper = connection_data_wrapper::create(value, code);
    if (wrapper) {
        replace(key, std::move(wrapper));
    } else {
        refuse(key, code);
    }
}
