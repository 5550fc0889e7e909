/*
 * Implements a variant that holds nothing, a scalar, a string or a container of further values.
 * `type_` says which member counts: scalars share `scalar_`, strings sit in `string_`, and
 * containers are owned through pointers, so copies are deep. The code relies on a container type
 * having its pointer set, which is why moves reset their source. Conversions go through
 * `numberOrZero` or the clamping helpers, giving a default or the nearest limit where a value does
 * not fit. Mutable container access turns an empty value into a container.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {

template <typename T>
T clampToRange(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// Callers cast their integers to `long long` to select this overload; a plain `int` would be
// ambiguous between this and the `double` one.
template <typename T>
T clampToRange(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// Leading integer of a text as strtoll reads it ("12abc" is 12, "abc" is 0); saturates on overflow.
long long leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Unlike `leadingInteger` this reads fractions and exponents: "1e3" is 1000 here but 1 there. Text
// without a leading number gives 0.
double leadingNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The shortest text that reads back as the same number ("0.1", "100", "1e+300").
template <typename T>
std::string shortestText(T v) {
    // `to_chars` writes no terminating zero, so the string is built from the end pointer it
    // returns. The output does not depend on the locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// The caller has already written the padding or key, so the opening bracket continues that line
// and just the items and the closing bracket are indented. A vector of 1 and true gives "[", "
// 1", "  true" and "]" on separate lines. Strings are written without quotes or escapes.
void describe(const Value& value, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    switch (value.getType()) {
        case Value::Type::VECTOR:
            out += "[\n";
            for (const Value& item : value.asValueVector()) {
                out += pad + "  ";
                describe(item, indent + 1, out);
            }
            out += pad + "]\n";
            break;
        case Value::Type::MAP:
            out += "{\n";
            for (const auto& [key, item] : value.asValueMap()) {
                out += pad + "  " + key + ": ";
                describe(item, indent + 1, out);
            }
            out += pad + "}\n";
            break;
        case Value::Type::INT_KEY_MAP:
            out += "{\n";
            for (const auto& [key, item] : value.asIntKeyMap()) {
                out += pad + "  " + std::to_string(key) + ": ";
                describe(item, indent + 1, out);
            }
            out += pad + "}\n";
            break;
        case Value::Type::NONE:
            out += "null\n";
            break;
        default:
            out += value.asString() + "\n";
            break;
    }
}

// Gives a mismatched mutable access somewhere to write. There is one container per type and
// thread, emptied on each call, so what was written through an earlier reference is gone after the
// next mismatch of that kind.
template <typename Container>
Container& scratch() {
    static thread_local Container container;
    container.clear();
    return container;
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(unsigned char v) : type_(Type::BYTE) {
    scalar_.byte = v;
}
Value::Value(int v) : type_(Type::INTEGER) {
    scalar_.integer = v;
}
Value::Value(unsigned int v) : type_(Type::UNSIGNED) {
    scalar_.unsignedInteger = v;
}
Value::Value(float v) : type_(Type::FLOAT) {
    scalar_.floatNumber = v;
}
Value::Value(double v) : type_(Type::DOUBLE) {
    scalar_.doubleNumber = v;
}
Value::Value(bool v) : type_(Type::BOOLEAN) {
    scalar_.boolean = v;
}
// A null pointer becomes an empty string, not an empty value. Without this overload a string
// literal would convert to `bool` in preference to `std::string`.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : type_(other.type_),
      scalar_(other.scalar_),
      string_(std::move(other.string_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_)),
      intKeyMap_(std::move(other.intKeyMap_)) {
    // Moving empties the pointers but not `type_`. A source still marked as a vector would make
    // `asValueVector` dereference null.
    other.clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before anything here is freed, so `other` may be an element of this
        // value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        scalar_ = other.scalar_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        intKeyMap_ = std::move(other.intKeyMap_);
        other.clear();
    }
    return *this;
}

Value::~Value() = default;

void Value::clear() {
    type_ = Type::NONE;
    scalar_ = {};
    string_.clear();
    vector_.reset();
    map_.reset();
    intKeyMap_.reset();
}

// Expects a newly constructed value: containers that `other` lacks are not reset here.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    scalar_ = other.scalar_;
    string_ = other.string_;
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
    if (other.intKeyMap_) intKeyMap_ = std::make_unique<ValueMapIntKey>(*other.intKeyMap_);
}

// The common route for conversions without a case of their own. Empty values and containers count
// as 0, and strings are read as floating-point text.
double Value::numberOrZero() const {
    switch (type_) {
        case Type::BYTE:
            return scalar_.byte;
        case Type::INTEGER:
            return scalar_.integer;
        case Type::UNSIGNED:
            return scalar_.unsignedInteger;
        case Type::FLOAT:
            return scalar_.floatNumber;
        case Type::DOUBLE:
            return scalar_.doubleNumber;
        case Type::BOOLEAN:
            return scalar_.boolean ? 1 : 0;
        case Type::STRING:
            return leadingNumber(string_);
        default:
            return 0;
    }
}

// Integers and strings are clamped as integers, the rest through double: -5 gives 0, and both 300
// and "300" give 255.
unsigned char Value::asByte() const {
    switch (type_) {
        case Type::BYTE:
            return scalar_.byte;
        case Type::INTEGER:
            return clampToRange<unsigned char>(static_cast<long long>(scalar_.integer));
        case Type::UNSIGNED:
            return clampToRange<unsigned char>(static_cast<long long>(scalar_.unsignedInteger));
        case Type::STRING:
            return clampToRange<unsigned char>(leadingInteger(string_));
        default:
            return clampToRange<unsigned char>(numberOrZero());
    }
}

// An unsigned 4000000000 gives 2147483647 instead of wrapping negative. The string "1e3" gives 1,
// though `asDouble` reads it as 1000.
int Value::asInt() const {
    switch (type_) {
        case Type::INTEGER:
            return scalar_.integer;
        case Type::UNSIGNED:
            return clampToRange<int>(static_cast<long long>(scalar_.unsignedInteger));
        case Type::STRING:
            return clampToRange<int>(leadingInteger(string_));
        default:
            return clampToRange<int>(numberOrZero());
    }
}

// Negative numbers become 0, so -1 does not turn into the largest unsigned value.
unsigned int Value::asUnsignedInt() const {
    switch (type_) {
        case Type::UNSIGNED:
            return scalar_.unsignedInteger;
        case Type::INTEGER:
            return clampToRange<unsigned int>(static_cast<long long>(scalar_.integer));
        case Type::STRING:
            return clampToRange<unsigned int>(leadingInteger(string_));
        default:
            return clampToRange<unsigned int>(numberOrZero());
    }
}

float Value::asFloat() const {
    if (type_ == Type::FLOAT) return scalar_.floatNumber;
    return static_cast<float>(numberOrZero());
}

double Value::asDouble() const {
    return numberOrZero();
}

// Strings are compared as text, not as numbers: "0" and "false" are false, but "0.0" and "False"
// are true.
bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return scalar_.boolean;
        case Type::STRING:
            return !(string_.empty() || string_ == "0" || string_ == "false");
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
        case Type::INT_KEY_MAP:
            return false;
        default:
            return numberOrZero() != 0;
    }
}

// Whole floating-point numbers lose their type in the text: 100.0 gives "100". Empty values and
// containers give an empty string; `getDescription` is the one that writes out contents.
std::string Value::asString() const {
    switch (type_) {
        case Type::STRING:
            return string_;
        case Type::BYTE:
            // `to_string` takes the byte as an integer, so 65 gives "65" and not the letter A.
            return std::to_string(scalar_.byte);
        case Type::INTEGER:
            return std::to_string(scalar_.integer);
        case Type::UNSIGNED:
            return std::to_string(scalar_.unsignedInteger);
        case Type::FLOAT:
            return shortestText(scalar_.floatNumber);
        case Type::DOUBLE:
            return shortestText(scalar_.doubleNumber);
        case Type::BOOLEAN:
            return scalar_.boolean ? "true" : "false";
        default:
            return std::string();
    }
}

// A value of another type yields a shared empty vector without a log line, and a const empty value
// stays empty. The two const accessors below work the same way.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return vector_ ? *vector_ : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return map_ ? *map_ : empty;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    static const ValueMapIntKey empty;
    return intKeyMap_ ? *intKeyMap_ : empty;
}

ValueVector& Value::asValueVector() {
    // Lets nested data be built by plain access: the first use of an empty value makes it a
    // vector, and the next line then finds type and pointer set. Values of other types are left
    // unchanged.
    if (type_ == Type::NONE) *this = Value(ValueVector());
    if (type_ == Type::VECTOR) return *vector_;
    log("Value: a value of type %d used as a vector", static_cast<int>(type_));
    return scratch<ValueVector>();
}

ValueMap& Value::asValueMap() {
    if (type_ == Type::NONE) *this = Value(ValueMap());
    if (type_ == Type::MAP) return *map_;
    log("Value: a value of type %d used as a map", static_cast<int>(type_));
    return scratch<ValueMap>();
}

ValueMapIntKey& Value::asIntKeyMap() {
    if (type_ == Type::NONE) *this = Value(ValueMapIntKey());
    if (type_ == Type::INT_KEY_MAP) return *intKeyMap_;
    log("Value: a value of type %d used as an int-key map", static_cast<int>(type_));
    return scratch<ValueMapIntKey>();
}

// Types must match before contents are compared, so an integer 1 and a double 1.0 differ.
// Containers compare element by element through this same operator, and a floating-point NaN is
// unequal even to itself.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return scalar_.byte == other.scalar_.byte;
        case Type::INTEGER:
            return scalar_.integer == other.scalar_.integer;
        case Type::UNSIGNED:
            return scalar_.unsignedInteger == other.scalar_.unsignedInteger;
        case Type::FLOAT:
            return scalar_.floatNumber == other.scalar_.floatNumber;
        case Type::DOUBLE:
            return scalar_.doubleNumber == other.scalar_.doubleNumber;
        case Type::BOOLEAN:
            return scalar_.boolean == other.scalar_.boolean;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            // Dereferencing without a check relies on both values having this type and therefore
            // both owning a vector.
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
        case Type::INT_KEY_MAP:
            return *intKeyMap_ == *other.intKeyMap_;
    }
    return false;
}

// The result ends with a newline even for a scalar: the integer 5 gives "5" and a line break.
std::string Value::getDescription() const {
    std::string out;
    describe(*this, 0, out);
    return out;
}

}  // namespace engine
