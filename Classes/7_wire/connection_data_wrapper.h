#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class connection_object;
class connection_data_wrapper;

// The value of an array received from the server: each element carries its own type code.
using connection_array = std::vector<std::shared_ptr<connection_data_wrapper>>;

// One typed value of a connection_object: shared data and the code that says what the data is.
class connection_data_wrapper {
public:
    enum type : int32_t {
        TYPE_INT = 0,            // int32_t
        TYPE_BOOL = 1,           // bool
        TYPE_SHORT = 2,          // int16_t
        TYPE_BYTE = 3,           // uint8_t
        TYPE_LONG = 4,           // int64_t
        TYPE_DOUBLE = 5,         // double
        TYPE_FLOAT = 6,          // float
        TYPE_STRING = 7,         // std::string, bytes as they came
        TYPE_OBJECT = 8,         // connection_object
        TYPE_ARRAY = 9,          // connection_array
        TYPE_INT_ARRAY = 10,     // std::vector<int32_t>
        TYPE_BOOL_ARRAY = 11,    // std::vector<bool>
        TYPE_SHORT_ARRAY = 12,   // std::vector<int16_t>
        TYPE_BYTE_ARRAY = 13,    // std::vector<uint8_t>
        TYPE_LONG_ARRAY = 14,    // std::vector<int64_t>
        TYPE_DOUBLE_ARRAY = 15,  // std::vector<double>
        TYPE_FLOAT_ARRAY = 16,   // std::vector<float>
        TYPE_STRING_ARRAY = 17,  // std::vector<std::string>
        TYPE_OBJECT_ARRAY = 18,  // std::vector<std::shared_ptr<connection_object>>
    };

    // The caller vouches that `data` points to the element type of `code`; prefer create(), which checks.
    connection_data_wrapper(std::shared_ptr<void> data, type code) : data(std::move(data)), code(code) {}

    // A wrapper holding a copy of `value`, or null when `code` is not the code of T's stored type.
    template <typename T>
    static std::shared_ptr<connection_data_wrapper> create(const T& value, type code);

    // The data as T when T is exactly the element type of the code, else null: never a reinterpretation.
    template <typename T>
    std::shared_ptr<T> as() const;

    const std::shared_ptr<void> data;
    const type code;
};

namespace connection_detail {

// How a value of type T is stored: the element type and its code. Types not listed here cannot be stored.
template <typename T>
struct value_traits;

template <typename Stored, connection_data_wrapper::type Code>
struct stored_as {
    using stored = Stored;
    static constexpr connection_data_wrapper::type code = Code;
};

using W = connection_data_wrapper;
template <>
struct value_traits<int> : stored_as<int32_t, W::TYPE_INT> {};
// `long` is a 32-bit integer on every platform, as the protocol's senders expect of put<long>.
template <>
struct value_traits<long> : stored_as<int32_t, W::TYPE_INT> {};
template <>
struct value_traits<long long> : stored_as<int64_t, W::TYPE_LONG> {};
template <>
struct value_traits<bool> : stored_as<bool, W::TYPE_BOOL> {};
template <>
struct value_traits<short> : stored_as<int16_t, W::TYPE_SHORT> {};
template <>
struct value_traits<unsigned char> : stored_as<uint8_t, W::TYPE_BYTE> {};
template <>
struct value_traits<double> : stored_as<double, W::TYPE_DOUBLE> {};
template <>
struct value_traits<float> : stored_as<float, W::TYPE_FLOAT> {};
template <>
struct value_traits<std::string> : stored_as<std::string, W::TYPE_STRING> {};
template <>
struct value_traits<const char*> : stored_as<std::string, W::TYPE_STRING> {};
template <std::size_t N>
struct value_traits<char[N]> : stored_as<std::string, W::TYPE_STRING> {};
template <>
struct value_traits<connection_object> : stored_as<connection_object, W::TYPE_OBJECT> {};
template <>
struct value_traits<connection_array> : stored_as<connection_array, W::TYPE_ARRAY> {};
template <>
struct value_traits<std::vector<int>> : stored_as<std::vector<int32_t>, W::TYPE_INT_ARRAY> {};
template <>
struct value_traits<std::vector<bool>> : stored_as<std::vector<bool>, W::TYPE_BOOL_ARRAY> {};
template <>
struct value_traits<std::vector<short>> : stored_as<std::vector<int16_t>, W::TYPE_SHORT_ARRAY> {};
template <>
struct value_traits<std::vector<unsigned char>> : stored_as<std::vector<uint8_t>, W::TYPE_BYTE_ARRAY> {};
template <>
struct value_traits<std::vector<long>> : stored_as<std::vector<int64_t>, W::TYPE_LONG_ARRAY> {};
template <>
struct value_traits<std::vector<long long>> : stored_as<std::vector<int64_t>, W::TYPE_LONG_ARRAY> {};
template <>
struct value_traits<std::vector<double>> : stored_as<std::vector<double>, W::TYPE_DOUBLE_ARRAY> {};
template <>
struct value_traits<std::vector<float>> : stored_as<std::vector<float>, W::TYPE_FLOAT_ARRAY> {};
template <>
struct value_traits<std::vector<std::string>> : stored_as<std::vector<std::string>, W::TYPE_STRING_ARRAY> {};
template <>
struct value_traits<std::vector<std::shared_ptr<connection_object>>>
    : stored_as<std::vector<std::shared_ptr<connection_object>>, W::TYPE_OBJECT_ARRAY> {};

// The code whose element type is exactly T, or -1 when no code stores a T.
template <typename T>
constexpr int storedCode() {
    using std::is_same_v;
    using std::vector;
    if (is_same_v<T, int32_t>) return W::TYPE_INT;
    if (is_same_v<T, bool>) return W::TYPE_BOOL;
    if (is_same_v<T, int16_t>) return W::TYPE_SHORT;
    if (is_same_v<T, uint8_t>) return W::TYPE_BYTE;
    if (is_same_v<T, int64_t>) return W::TYPE_LONG;
    if (is_same_v<T, double>) return W::TYPE_DOUBLE;
    if (is_same_v<T, float>) return W::TYPE_FLOAT;
    if (is_same_v<T, std::string>) return W::TYPE_STRING;
    if (is_same_v<T, connection_object>) return W::TYPE_OBJECT;
    if (is_same_v<T, connection_array>) return W::TYPE_ARRAY;
    if (is_same_v<T, vector<int32_t>>) return W::TYPE_INT_ARRAY;
    if (is_same_v<T, vector<bool>>) return W::TYPE_BOOL_ARRAY;
    if (is_same_v<T, vector<int16_t>>) return W::TYPE_SHORT_ARRAY;
    if (is_same_v<T, vector<uint8_t>>) return W::TYPE_BYTE_ARRAY;
    if (is_same_v<T, vector<int64_t>>) return W::TYPE_LONG_ARRAY;
    if (is_same_v<T, vector<double>>) return W::TYPE_DOUBLE_ARRAY;
    if (is_same_v<T, vector<float>>) return W::TYPE_FLOAT_ARRAY;
    if (is_same_v<T, vector<std::string>>) return W::TYPE_STRING_ARRAY;
    if (is_same_v<T, vector<std::shared_ptr<connection_object>>>) return W::TYPE_OBJECT_ARRAY;
    return -1;
}

// A copy of `value` as its stored type; lists of another element type are copied element by element.
template <typename Stored, typename T>
std::shared_ptr<void> storedCopy(const T& value) {
    if constexpr (std::is_constructible_v<Stored, const T&>) {
        return std::make_shared<Stored>(value);
    } else {
        return std::make_shared<Stored>(value.begin(), value.end());
    }
}

}  // namespace connection_detail

template <typename T>
std::shared_ptr<connection_data_wrapper> connection_data_wrapper::create(const T& value, type code) {
    using traits = connection_detail::value_traits<T>;
    if (code == traits::code) {
        return std::make_shared<connection_data_wrapper>(
            connection_detail::storedCopy<typename traits::stored>(value), code);
    }
    // A long may also be stored whole, as a 64-bit integer, when the caller asks for that code.
    if constexpr (std::is_same_v<T, long>) {
        if (code == TYPE_LONG) {
            return std::make_shared<connection_data_wrapper>(std::make_shared<int64_t>(value), code);
        }
    }
    return nullptr;
}

template <typename T>
std::shared_ptr<T> connection_data_wrapper::as() const {
    constexpr int storedCode = connection_detail::storedCode<T>();
    if constexpr (storedCode >= 0) {
        if (code == storedCode) return std::static_pointer_cast<T>(data);
    }
    return nullptr;
}
