/*
 * Converts object trees to and from a big-endian, type-tagged byte format. DecodeObject runs a
 * Decoder whose cursor moves once over the input, with DecodeValue and the object and array bodies
 * calling each other for nested containers. EncodeObject runs an Encoder that recurses the same
 * way and appends straight to the caller's vector. Both sides stop at the first failure and pass
 * it up as null or false, with the text kept in error_. They must agree on field widths and on the
 * nesting cap, or one side would produce what the other rejects.
 */
#include "sfs2x/protocol/ObjectCodec.h"

#include <cstring>
#include <limits>

#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"

namespace Sfs2X {
namespace Protocol {
namespace {

// Largest value of the 16-bit fields that hold key and UTF_STRING lengths, entry counts and the
// element counts of arrays other than BYTE_ARRAY.
constexpr std::size_t kMaxShortLength = std::numeric_limits<std::uint16_t>::max();
// TEXT and BYTE_ARRAY lengths take 32 bits but are signed, so half of the unsigned range is
// unusable.
constexpr std::size_t kMaxIntLength = std::numeric_limits<std::int32_t>::max();

// ---- decoding ----

class Decoder {
public:
    // Borrows the bytes, which must outlive the Decoder; decoded values hold their own copies. One
    // Decoder serves one payload, since the cursor, value budget and error are not reset.
    Decoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Reads the type byte here because DecodeObjectBody expects it to be consumed already, as it
    // is for nested objects. The smallest valid payload is three bytes: the type and a zero entry
    // count.
    boost::shared_ptr<ISFSObject> DecodeTop() {
        std::uint8_t type = 0;
        if (!ReadU8(type, "object type")) return nullptr;
        if (type != SFSDATATYPE_SFS_OBJECT) return Fail("the payload is not an object");
        auto object = DecodeObjectBody(1);
        // Checked only when an object was decoded, since after a failure the cursor stops short of
        // the end anyway.
        if (object && pos_ != size_) return Fail("bytes left over after the object");
        return object;
    }

    const std::string& error() const { return error_; }

private:
    // Keeps the first error, so a later call cannot replace the original cause or its position.
    // The nullptr result lets functions that return a shared_ptr write `return Fail(...)`.
    std::nullptr_t Fail(const std::string& what) {
        if (error_.empty())
            error_ = what + " (at byte " + std::to_string(pos_) + " of " + std::to_string(size_) + ")";
        return nullptr;
    }

    std::size_t Remaining() const { return size_ - pos_; }

    // Has to pass before any byte is read, which keeps pos_ at or below size_. Comparing with what
    // remains, rather than adding to pos_, cannot overflow for a huge length.
    bool Need(std::size_t bytes, const char* what) {
        if (bytes > Remaining()) {
            Fail(std::string("truncated ") + what);
            return false;
        }
        return true;
    }

    // Builds the value from the most significant byte down, whatever the host's byte order: bytes
    // 01 02 give 0x0102, or 258. On failure neither the cursor nor `value` changes.
    template <typename Unsigned>
    bool ReadBig(Unsigned& value, const char* what) {
        if (!Need(sizeof(Unsigned), what)) return false;
        Unsigned result = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            result = static_cast<Unsigned>((result << 8) | data_[pos_ + i]);
        pos_ += sizeof(Unsigned);
        value = result;
        return true;
    }

    bool ReadU8(std::uint8_t& value, const char* what) { return ReadBig(value, what); }

    // Draws on one budget for the whole payload. Testing before subtracting keeps the unsigned
    // remainder from wrapping around.
    bool CountValues(std::size_t count) {
        if (count > valuesLeft_) {
            Fail("too many values in one message");
            return false;
        }
        valuesLeft_ -= count;
        return true;
    }

    bool ReadBytes(std::size_t length, std::string& out, const char* what) {
        if (!Need(length, what)) return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return true;
    }

    // The length counts bytes, not characters, and a zero length gives an empty string.
    bool ReadShortString(std::string& out, const char* what) {
        std::uint16_t length = 0;
        return ReadBig(length, what) && ReadBytes(length, out, what);
    }

    // A signed 32-bit length that must be neither negative nor beyond what remains.
    bool ReadIntLength(std::size_t& length, const char* what) {
        std::uint32_t raw = 0;
        if (!ReadBig(raw, what)) return false;
        // The top bit marks a negative length: FF FF FF FF reads as -1 and is refused here instead
        // of being taken as about 4 GB.
        if (static_cast<std::int32_t>(raw) < 0) {
            Fail(std::string("negative length of ") + what);
            return false;
        }
        length = raw;
        // Success promises that the bytes are present, which lets the BYTE_ARRAY case copy them
        // without another check.
        return Need(length, what);
    }

    // Picks the unsigned type of the same width, reads it big-endian and copies the bits over.
    // This serves floats as well as integers: 3F 80 00 00 becomes the float 1.0.
    template <typename T>
    bool ReadNumber(T& value, const char* what) {
        using Unsigned = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        Unsigned raw = 0;
        if (!ReadBig(raw, what)) return false;
        std::memcpy(&value, &raw, sizeof(T));
        return true;
    }

    bool ReadBool(bool& value) {
        std::uint8_t raw = 0;
        if (!ReadU8(raw, "BOOL")) return false;
        // Refusing other values leaves one byte form for each bool, the same two that the Encoder
        // writes.
        if (raw > 1) {
            Fail("BOOL other than 0 or 1");
            return false;
        }
        value = raw == 1;
        return true;
    }

    // Decodes one fixed-width number and wraps it under its type id; `Type` selects both the C++
    // type and so the number of bytes read.
    template <int Type>
    boost::shared_ptr<SFSDataWrapper> Scalar(const char* what) {
        typename SFSValueType<Type>::type value{};
        if (!ReadNumber(value, what)) return nullptr;
        return WrapValue<Type>(value);
    }

    // A typed array of fixed-width numbers: unsigned 16-bit count, then the elements.
    template <int Type>
    boost::shared_ptr<SFSDataWrapper> NumberArray(const char* what) {
        using Element = typename SFSValueType<Type>::type::value_type;
        std::uint16_t count = 0;
        // The size check comes before the vector is allocated, so a count alone cannot claim
        // memory: an INT_ARRAY count of 65535 needs 262140 bytes still unread. The elements then
        // count against the value budget.
        if (!ReadBig(count, what) || !Need(std::size_t{count} * sizeof(Element), what) ||
            !CountValues(count)) {
            return nullptr;
        }
        typename SFSValueType<Type>::type values(count);
        // The results can be ignored because Need has already covered every element.
        for (auto& value : values) ReadNumber(value, what);
        return WrapValue<Type>(std::move(values));
    }

    // Decodes the value whose type byte the caller has just read. `depth` is the level of the
    // container holding it, and only nested containers add one. Null means failure, with the error
    // already recorded.
    boost::shared_ptr<SFSDataWrapper> DecodeValue(std::uint8_t type, int depth) {
        // Charges the value itself; typed arrays charge their elements on top, so an INT_ARRAY of
        // 10 uses 11 in all.
        if (!CountValues(1)) return nullptr;
        switch (type) {
            case SFSDATATYPE_NULL:
                // A NULL value is a real wrapper around nothing, so callers can tell it from the
                // null pointer that signals failure.
                return boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, nullptr);
            case SFSDATATYPE_BOOL: {
                bool value = false;
                return ReadBool(value) ? WrapValue<SFSDATATYPE_BOOL>(value) : nullptr;
            }
            case SFSDATATYPE_BYTE:
                return Scalar<SFSDATATYPE_BYTE>("BYTE");
            case SFSDATATYPE_SHORT:
                return Scalar<SFSDATATYPE_SHORT>("SHORT");
            case SFSDATATYPE_INT:
                return Scalar<SFSDATATYPE_INT>("INT");
            case SFSDATATYPE_LONG:
                return Scalar<SFSDATATYPE_LONG>("LONG");
            case SFSDATATYPE_FLOAT:
                return Scalar<SFSDATATYPE_FLOAT>("FLOAT");
            case SFSDATATYPE_DOUBLE:
                return Scalar<SFSDATATYPE_DOUBLE>("DOUBLE");
            case SFSDATATYPE_UTF_STRING: {
                std::string value;
                return ReadShortString(value, "UTF_STRING")
                           ? WrapValue<SFSDATATYPE_UTF_STRING>(std::move(value))
                           : nullptr;
            }
            case SFSDATATYPE_TEXT: {
                std::string value;
                std::size_t length = 0;
                if (!ReadIntLength(length, "TEXT") || !ReadBytes(length, value, "TEXT")) return nullptr;
                return WrapValue<SFSDATATYPE_TEXT>(std::move(value));
            }
            case SFSDATATYPE_BOOL_ARRAY: {
                std::uint16_t count = 0;
                if (!ReadBig(count, "BOOL_ARRAY") || !Need(count, "BOOL_ARRAY") || !CountValues(count))
                    return nullptr;
                std::vector<bool> values(count);
                for (std::size_t i = 0; i < count; ++i) {
                    // std::vector<bool> packs its elements and has no bool& to hand out, so each
                    // one is read into a local first.
                    bool value = false;
                    if (!ReadBool(value)) return nullptr;
                    values[i] = value;
                }
                return WrapValue<SFSDATATYPE_BOOL_ARRAY>(std::move(values));
            }
            case SFSDATATYPE_BYTE_ARRAY: {
                std::size_t length = 0;
                if (!ReadIntLength(length, "BYTE_ARRAY")) return nullptr;
                // ReadIntLength has checked the range but not moved past it, so the cursor is
                // advanced by hand below. The bytes are not charged to the value budget; the
                // payload size bounds them.
                std::vector<std::uint8_t> bytes(data_ + pos_, data_ + pos_ + length);
                pos_ += length;
                return WrapShared<SFSDATATYPE_BYTE_ARRAY>(boost::make_shared<ByteArray>(std::move(bytes)));
            }
            case SFSDATATYPE_SHORT_ARRAY:
                return NumberArray<SFSDATATYPE_SHORT_ARRAY>("SHORT_ARRAY");
            case SFSDATATYPE_INT_ARRAY:
                return NumberArray<SFSDATATYPE_INT_ARRAY>("INT_ARRAY");
            case SFSDATATYPE_LONG_ARRAY:
                return NumberArray<SFSDATATYPE_LONG_ARRAY>("LONG_ARRAY");
            case SFSDATATYPE_FLOAT_ARRAY:
                return NumberArray<SFSDATATYPE_FLOAT_ARRAY>("FLOAT_ARRAY");
            case SFSDATATYPE_DOUBLE_ARRAY:
                return NumberArray<SFSDATATYPE_DOUBLE_ARRAY>("DOUBLE_ARRAY");
            case SFSDATATYPE_UTF_STRING_ARRAY: {
                std::uint16_t count = 0;
                // Each string needs at least its two length bytes.
                if (!ReadBig(count, "UTF_STRING_ARRAY") ||
                    !Need(std::size_t{count} * 2, "UTF_STRING_ARRAY") || !CountValues(count)) {
                    return nullptr;
                }
                // The check above covers only the length fields, so each string still checks its
                // own bytes as it is read.
                std::vector<std::string> values(count);
                for (auto& value : values) {
                    if (!ReadShortString(value, "UTF_STRING_ARRAY element")) return nullptr;
                }
                return WrapValue<SFSDATATYPE_UTF_STRING_ARRAY>(std::move(values));
            }
            case SFSDATATYPE_SFS_ARRAY: {
                auto array = DecodeArrayBody(depth + 1);
                return array ? WrapShared<SFSDATATYPE_SFS_ARRAY>(array) : nullptr;
            }
            case SFSDATATYPE_SFS_OBJECT: {
                auto object = DecodeObjectBody(depth + 1);
                return object ? WrapShared<SFSDATATYPE_SFS_OBJECT>(object) : nullptr;
            }
            case SFSDATATYPE_CLASS:
                // Stops the whole decode: values carry no general length field, so one that is not
                // understood cannot be skipped.
                return Fail("CLASS values are not supported");
            default:
                return Fail("unknown type id " + std::to_string(type));
        }
    }

    // Runs before a container reads its count, which bounds the recursion and so the stack: level
    // 32 passes, level 33 fails.
    bool CheckDepth(int depth) {
        if (depth > kMaxNestingDepth) {
            Fail("nesting deeper than " + std::to_string(kMaxNestingDepth));
            return false;
        }
        return true;
    }

    // Reads the count and then that many entries of key, type byte and value. The caller must have
    // consumed the object's own type byte. One bad entry discards everything built so far.
    boost::shared_ptr<ISFSObject> DecodeObjectBody(int depth) {
        std::uint16_t count = 0;
        // Each entry needs at least a two-byte key length and a type byte.
        if (!CheckDepth(depth) || !ReadBig(count, "object entry count") ||
            !Need(std::size_t{count} * 3, "object")) {
            return nullptr;
        }
        auto object = SFSObject::NewInstance();
        for (std::size_t i = 0; i < count; ++i) {
            std::string key;
            std::uint8_t type = 0;
            if (!ReadShortString(key, "key") || !ReadU8(type, "value type")) return nullptr;
            auto value = DecodeValue(type, depth);
            if (!value) return nullptr;
            object->Put(key, value);
        }
        return object;
    }

    // Works like DecodeObjectBody but without keys. An element needs at least its type byte, as a
    // NULL has no further bytes, so a count of 10 requires at least 10 remaining bytes.
    boost::shared_ptr<ISFSArray> DecodeArrayBody(int depth) {
        std::uint16_t count = 0;
        if (!CheckDepth(depth) || !ReadBig(count, "array element count") || !Need(count, "array"))
            return nullptr;
        auto array = SFSArray::NewInstance();
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t type = 0;
            if (!ReadU8(type, "element type")) return nullptr;
            auto value = DecodeValue(type, depth);
            if (!value) return nullptr;
            array->Add(value);
        }
        return array;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    // Offset of the next unread byte; it only moves forward and never passes size_.
    std::size_t pos_ = 0;
    // Shared by all nesting levels, so splitting values over many small arrays does not raise the
    // limit.
    std::size_t valuesLeft_ = kMaxValuesPerObject;
    std::string error_;
};

// ---- encoding ----

class Encoder {
public:
    // Appends directly to `out`, so a failure leaves partial output behind; EncodeObject cuts it
    // off again.
    explicit Encoder(std::vector<std::uint8_t>& out) : out_(out) {}

    // Writes the type byte, a 16-bit count, then key, type and value for each entry. An object
    // holding only "a" as SHORT 13 takes 9 bytes: 1 for the type, 2 for the count, 3 for the key
    // with its length, 1 for the value type and 2 for the value.
    bool Object(const ISFSObject& object, int depth) {
        if (!CheckDepth(depth) || !CheckCount(object.Size(), "object entry count")) return false;
        Put8(SFSDATATYPE_SFS_OBJECT);
        PutBig<std::uint16_t>(static_cast<std::uint16_t>(object.Size()));
        const auto keys = object.GetKeys();
        for (const auto& key : *keys) {
            if (!ShortString(key, "key")) return false;
            // Passes its own depth on; Value adds one only when the entry is itself a container.
            if (!Value(*object.GetData(key), depth)) return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that checks can be written as `condition || Fail(...)`. Callers return at
    // the first false, so the message is not overwritten.
    bool Fail(const std::string& what) {
        error_ = what;
        return false;
    }

    bool CheckDepth(int depth) {
        return depth <= kMaxNestingDepth || Fail("nesting deeper than " + std::to_string(kMaxNestingDepth));
    }

    // Guards the narrowing casts that follow it: without it, 65536 would be written as 0 and the
    // reader would lose its place.
    bool CheckCount(std::size_t count, const char* what) {
        return count <= kMaxShortLength || Fail(std::string(what) + " over 65535");
    }

    void Put8(std::uint8_t value) { out_.push_back(value); }

    template <typename Unsigned>
    void PutBig(Unsigned value) {
        // Starts at the highest byte, so a 16-bit 258 goes out as 01 02. The shift is signed
        // because the loop ends when it drops below zero.
        for (int shift = (sizeof(Unsigned) - 1) * 8; shift >= 0; shift -= 8) {
            out_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }

    // Mirrors the Decoder's ReadNumber: copies the bits into an unsigned type of equal width,
    // which keeps floats exact, and writes that big-endian.
    template <typename T>
    void PutNumber(T value) {
        using Unsigned = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        Unsigned raw = 0;
        std::memcpy(&raw, &value, sizeof(T));
        PutBig(raw);
    }

    void PutRaw(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }

    bool ShortString(const std::string& value, const char* what) {
        if (!CheckCount(value.size(), what)) return false;
        PutBig<std::uint16_t>(static_cast<std::uint16_t>(value.size()));
        PutRaw(value.data(), value.size());
        return true;
    }

    // Used for TEXT and BYTE_ARRAY, whose lengths may pass 65535. The limit keeps the top bit
    // clear, since the Decoder treats a set one as a negative length.
    bool IntLengthBytes(const void* data, std::size_t size, const char* what) {
        if (size > kMaxIntLength) return Fail(std::string(what) + " longer than 2^31-1 bytes");
        PutBig<std::uint32_t>(static_cast<std::uint32_t>(size));
        PutRaw(data, size);
        return true;
    }

    // Writes the count and the elements only; Value has already written the type byte.
    template <int Type>
    bool NumberArray(const boost::shared_ptr<void>& data, const char* what) {
        const auto& values = *boost::static_pointer_cast<typename SFSValueType<Type>::type>(data);
        if (!CheckCount(values.size(), what)) return false;
        PutBig<std::uint16_t>(static_cast<std::uint16_t>(values.size()));
        for (auto value : values) PutNumber(value);
        return true;
    }

    // The cast from void is unchecked, so `Type` must be the id the wrapper carries. The reference
    // stays usable only while `data` keeps the object alive.
    template <int Type>
    const typename SFSValueType<Type>::type& As(const boost::shared_ptr<void>& data) {
        return *boost::static_pointer_cast<typename SFSValueType<Type>::type>(data);
    }

    bool Value(const SFSDataWrapper& wrapper, int depth) {
        const int type = wrapper.GetTypeId();
        const auto data = wrapper.Data();
        // Missing data is written as NULL whatever the type id says, so the casts below do not
        // meet a null pointer.
        if (type == SFSDATATYPE_NULL || !data) {
            Put8(SFSDATATYPE_NULL);
            return true;
        }
        // Containers leave before the type byte is written below because Object and Array write
        // their own; otherwise it would appear twice.
        if (type == SFSDATATYPE_SFS_OBJECT) return Object(As<SFSDATATYPE_SFS_OBJECT>(data), depth + 1);
        if (type == SFSDATATYPE_SFS_ARRAY) return Array(As<SFSDATATYPE_SFS_ARRAY>(data), depth + 1);
        Put8(static_cast<std::uint8_t>(type));
        switch (type) {
            case SFSDATATYPE_BOOL:
                Put8(As<SFSDATATYPE_BOOL>(data) ? 1 : 0);
                return true;
            case SFSDATATYPE_BYTE:
                PutNumber(As<SFSDATATYPE_BYTE>(data));
                return true;
            case SFSDATATYPE_SHORT:
                PutNumber(As<SFSDATATYPE_SHORT>(data));
                return true;
            case SFSDATATYPE_INT:
                PutNumber(As<SFSDATATYPE_INT>(data));
                return true;
            case SFSDATATYPE_LONG:
                PutNumber(As<SFSDATATYPE_LONG>(data));
                return true;
            case SFSDATATYPE_FLOAT:
                PutNumber(As<SFSDATATYPE_FLOAT>(data));
                return true;
            case SFSDATATYPE_DOUBLE:
                PutNumber(As<SFSDATATYPE_DOUBLE>(data));
                return true;
            case SFSDATATYPE_UTF_STRING:
                return ShortString(As<SFSDATATYPE_UTF_STRING>(data), "UTF_STRING");
            case SFSDATATYPE_TEXT: {
                const auto& text = As<SFSDATATYPE_TEXT>(data);
                return IntLengthBytes(text.data(), text.size(), "TEXT");
            }
            case SFSDATATYPE_BOOL_ARRAY: {
                const auto& values = As<SFSDATATYPE_BOOL_ARRAY>(data);
                if (!CheckCount(values.size(), "BOOL_ARRAY")) return false;
                PutBig<std::uint16_t>(static_cast<std::uint16_t>(values.size()));
                // One full byte per element, although the vector packs them as bits; the Decoder's
                // size check relies on this.
                for (bool value : values) Put8(value ? 1 : 0);
                return true;
            }
            case SFSDATATYPE_BYTE_ARRAY: {
                const auto& bytes = *As<SFSDATATYPE_BYTE_ARRAY>(data).Bytes();
                return IntLengthBytes(bytes.data(), bytes.size(), "BYTE_ARRAY");
            }
            case SFSDATATYPE_SHORT_ARRAY:
                return NumberArray<SFSDATATYPE_SHORT_ARRAY>(data, "SHORT_ARRAY");
            case SFSDATATYPE_INT_ARRAY:
                return NumberArray<SFSDATATYPE_INT_ARRAY>(data, "INT_ARRAY");
            case SFSDATATYPE_LONG_ARRAY:
                return NumberArray<SFSDATATYPE_LONG_ARRAY>(data, "LONG_ARRAY");
            case SFSDATATYPE_FLOAT_ARRAY:
                return NumberArray<SFSDATATYPE_FLOAT_ARRAY>(data, "FLOAT_ARRAY");
            case SFSDATATYPE_DOUBLE_ARRAY:
                return NumberArray<SFSDATATYPE_DOUBLE_ARRAY>(data, "DOUBLE_ARRAY");
            case SFSDATATYPE_UTF_STRING_ARRAY: {
                const auto& values = As<SFSDATATYPE_UTF_STRING_ARRAY>(data);
                if (!CheckCount(values.size(), "UTF_STRING_ARRAY")) return false;
                PutBig<std::uint16_t>(static_cast<std::uint16_t>(values.size()));
                for (const auto& value : values) {
                    if (!ShortString(value, "UTF_STRING_ARRAY element")) return false;
                }
                return true;
            }
            default:
                // The type byte is already in the output at this point; the resize in EncodeObject
                // removes it.
                return Fail("type " + std::to_string(type) + " cannot be encoded");
        }
    }

    // Called only from Value, with the depth already raised for this array. The depth check also
    // ends the recursion for an array that contains itself.
    bool Array(const ISFSArray& array, int depth) {
        if (!CheckDepth(depth) || !CheckCount(array.Size(), "array element count")) return false;
        Put8(SFSDATATYPE_SFS_ARRAY);
        PutBig<std::uint16_t>(static_cast<std::uint16_t>(array.Size()));
        for (std::size_t i = 0; i < array.Size(); ++i) {
            if (!Value(*array.GetWrappedElementAt(i), depth)) return false;
        }
        return true;
    }

    std::vector<std::uint8_t>& out_;
    std::string error_;
};

}  // namespace

// On success `error` is left untouched, so callers should test the returned pointer and not the
// text.
boost::shared_ptr<ISFSObject> DecodeObject(const std::uint8_t* data, std::size_t size, std::string& error) {
    Decoder decoder(data, size);
    auto object = decoder.DecodeTop();
    if (!object) error = decoder.error();
    return object;
}

bool EncodeObject(const ISFSObject& object, std::vector<std::uint8_t>& out, std::string& error) {
    // Remembers where the new bytes begin, because `out` may already hold data that must survive a
    // failure.
    const std::size_t start = out.size();
    Encoder encoder(out);
    // The outermost object is level 1, as in DecodeTop, so both directions accept the same depth.
    if (encoder.Object(object, 1)) return true;
    out.resize(start);
    error = encoder.error();
    return false;
}

}  // namespace Protocol
}  // namespace Sfs2X
