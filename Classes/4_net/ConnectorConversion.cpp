// Conversion between connection_object trees and the client's objects. Types pair up as follows (client
// type id -> our code); note the crossings:
//   BOOL 1 -> 1, BYTE 2 -> 3, SHORT 3 -> 2, INT 4 -> 0, LONG 5 -> 4, FLOAT 6 -> 6, DOUBLE 7 -> 5,
//   UTF_STRING 8 -> 7, BOOL_ARRAY 9 -> 11, BYTE_ARRAY 10 -> 13, SHORT_ARRAY 11 -> 12, INT_ARRAY 12 -> 10,
//   LONG_ARRAY 13 -> 14, FLOAT_ARRAY 14 -> 16, DOUBLE_ARRAY 15 -> 15, UTF_STRING_ARRAY 16 -> 17,
//   SFS_ARRAY 17 -> 9 and SFS_OBJECT 18 -> 8 (incoming only).
// NULL, CLASS, TEXT and anything else have no counterpart and are left out; so are codes 8, 9 and 18 on
// the way out, since nested objects and lists of objects never travel to the server.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "engine/base/Log.h"
#include "4_net/Connector.h"
#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"

namespace {

using W = connection_data_wrapper;

// Deeper trees than this are cut (the client's decoder already caps what arrives from the network; this
// also guards trees built in memory, which may even refer to themselves).
constexpr int kMaxDepth = 64;

// ---- Outgoing ---------------------------------------------------------------------------------------------

// The value of `wrapper` as the client type `Type`, when it holds data of our code's element type.
template <int Type, typename Stored>
boost::shared_ptr<Sfs2X::SFSDataWrapper> wrapCopy(const W& wrapper) {
    // The code chosen by the caller and the stored C++ type must agree. When no value of that type
    // comes back, the null returned here makes the conversion leave the entry out instead of
    // sending a made-up default.
    const auto value = wrapper.as<Stored>();
    if (!value) return nullptr;
    return Sfs2X::WrapValue<Type>(*value);
}

// Each case ties one of our codes to both a client type and the C++ type held in the wrapper, so a
// new code needs its case here and a matching one in fromClientValue. For example code 0 with an
// int32_t of 250 leaves as client type 4 with the value 250.
boost::shared_ptr<Sfs2X::SFSDataWrapper> toClientValue(const W& wrapper) {
    switch (wrapper.code) {
        case W::TYPE_INT:
            return wrapCopy<Sfs2X::SFSDATATYPE_INT, int32_t>(wrapper);
        case W::TYPE_BOOL:
            return wrapCopy<Sfs2X::SFSDATATYPE_BOOL, bool>(wrapper);
        case W::TYPE_SHORT:
            return wrapCopy<Sfs2X::SFSDATATYPE_SHORT, int16_t>(wrapper);
        case W::TYPE_BYTE:
            return wrapCopy<Sfs2X::SFSDATATYPE_BYTE, uint8_t>(wrapper);
        case W::TYPE_LONG:
            return wrapCopy<Sfs2X::SFSDATATYPE_LONG, int64_t>(wrapper);
        case W::TYPE_DOUBLE:
            return wrapCopy<Sfs2X::SFSDATATYPE_DOUBLE, double>(wrapper);
        case W::TYPE_FLOAT:
            return wrapCopy<Sfs2X::SFSDATATYPE_FLOAT, float>(wrapper);
        case W::TYPE_STRING:
            return wrapCopy<Sfs2X::SFSDATATYPE_UTF_STRING, std::string>(wrapper);
        case W::TYPE_INT_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_INT_ARRAY, std::vector<int32_t>>(wrapper);
        case W::TYPE_BOOL_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_BOOL_ARRAY, std::vector<bool>>(wrapper);
        case W::TYPE_SHORT_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_SHORT_ARRAY, std::vector<int16_t>>(wrapper);
        // Byte lists bypass wrapCopy because the client keeps them in its own ByteArray class, not
        // in a plain vector. The ByteArray is built from the bytes first and then handed over as a
        // shared pointer.
        case W::TYPE_BYTE_ARRAY: {
            const auto bytes = wrapper.as<std::vector<uint8_t>>();
            if (!bytes) return nullptr;
            return Sfs2X::WrapShared<Sfs2X::SFSDATATYPE_BYTE_ARRAY>(
                boost::make_shared<Sfs2X::ByteArray>(*bytes));
        }
        case W::TYPE_LONG_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_LONG_ARRAY, std::vector<int64_t>>(wrapper);
        case W::TYPE_DOUBLE_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_DOUBLE_ARRAY, std::vector<double>>(wrapper);
        case W::TYPE_FLOAT_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_FLOAT_ARRAY, std::vector<float>>(wrapper);
        case W::TYPE_STRING_ARRAY:
            return wrapCopy<Sfs2X::SFSDATATYPE_UTF_STRING_ARRAY, std::vector<std::string>>(wrapper);
        // The null makes the caller skip the entry without a log line, so the request still goes
        // out, only without that key.
        default:
            return nullptr;  // objects, server arrays, object lists
    }
}

// ---- Incoming ---------------------------------------------------------------------------------------------

std::shared_ptr<W> fromClientValue(const Sfs2X::SFSDataWrapper& value, int depth);

// A wrapper of our code `Code` holding a copy of the client value of type `Type`.
template <int Type, typename Stored>
std::shared_ptr<W> copyOf(const Sfs2X::SFSDataWrapper& value, W::type code) {
    // The cast is unchecked: Type must be the type the value really has. fromClientValue ensures
    // this by choosing the template argument from the value's type id.
    const auto data = boost::static_pointer_cast<typename Sfs2X::SFSValueType<Type>::type>(value.Data());
    // Missing data drops the value, whereas a list that exists with no elements goes on and
    // becomes an empty list under its code.
    if (!data) return nullptr;
    // The list is rebuilt from an iterator range, so it is copied element by element and the
    // client's container need not be the same class as Stored.
    return std::make_shared<W>(std::make_shared<Stored>(data->begin(), data->end()), code);
}

// The counterpart of copyOf for single values and strings: it builds Stored from the value itself
// instead of from a range. The same unchecked cast applies, so Type must match the value's type id
// here too.
template <int Type, typename Stored>
std::shared_ptr<W> scalarOf(const Sfs2X::SFSDataWrapper& value, W::type code) {
    const auto data = boost::static_pointer_cast<typename Sfs2X::SFSValueType<Type>::type>(value.Data());
    if (!data) return nullptr;
    return std::make_shared<W>(std::make_shared<Stored>(*data), code);
}

// Walks the keys and recurses through fromClientValue, which comes back here or to arrayFrom for
// nested values. It returns an object in every case, empty on a null or too deep input, so callers
// need no failure check.
connection_object objectFrom(const Sfs2X::ISFSObject* params, int depth) {
    connection_object result;
    if (!params) return result;
    // The outermost object has depth 0, so depths 0 to 64 are converted and one at depth 65 comes
    // back empty. Its key stays in the parent with that empty object. For a tree that contains
    // itself, this test is what ends the recursion.
    if (depth > kMaxDepth) {
        engine::log("Connector: an object nested deeper than %d levels was cut", kMaxDepth);
        return result;
    }
    const auto keys = params->GetKeys();
    if (!keys) return result;
    for (const std::string& key : *keys) {
        const auto data = params->GetData(key);
        if (!data) continue;
        // The depth is passed on unchanged, since only entering a nested object or array adds a
        // level. Any number of plain values side by side costs no depth.
        auto converted = fromClientValue(*data, depth);
        // A value that could not be converted leaves its key absent, so no null wrapper is stored
        // in the map.
        if (converted) (*result.entries)[key] = std::move(converted);
    }
    return result;
}

// Shares one depth count with objectFrom: an object inside an array inside the outermost object is
// at depth 2, so mixing the two kinds cannot get round the limit.
connection_array arrayFrom(const Sfs2X::ISFSArray* array, int depth) {
    connection_array result;
    if (!array) return result;
    if (depth > kMaxDepth) {
        engine::log("Connector: an array nested deeper than %d levels was cut", kMaxDepth);
        return result;
    }
    // The size is only an upper bound for the result, because skipped elements are not replaced by
    // placeholders.
    result.reserve(array->Size());
    for (std::size_t i = 0; i < array->Size(); ++i) {
        const auto element = array->GetWrappedElementAt(i);
        if (!element) continue;
        auto converted = fromClientValue(*element, depth);
        // Positions can differ from the client's: 5, NULL, 7 becomes a list of two with 7 at index
        // 1.
        if (converted) result.push_back(std::move(converted));
    }
    return result;
}

// Converts one value and is the meeting point of the recursion: objectFrom and arrayFrom call it
// for each value they find, and it calls them for nested ones. In each case the label, the
// template argument and our code must name the same kind of data, as the casts below rely on the
// label alone.
std::shared_ptr<W> fromClientValue(const Sfs2X::SFSDataWrapper& value, int depth) {
    using namespace Sfs2X;
    switch (value.GetTypeId()) {
        case SFSDATATYPE_BOOL:
            return scalarOf<SFSDATATYPE_BOOL, bool>(value, W::TYPE_BOOL);
        case SFSDATATYPE_BYTE:
            return scalarOf<SFSDATATYPE_BYTE, uint8_t>(value, W::TYPE_BYTE);
        case SFSDATATYPE_SHORT:
            return scalarOf<SFSDATATYPE_SHORT, int16_t>(value, W::TYPE_SHORT);
        case SFSDATATYPE_INT:
            return scalarOf<SFSDATATYPE_INT, int32_t>(value, W::TYPE_INT);
        case SFSDATATYPE_LONG:
            return scalarOf<SFSDATATYPE_LONG, int64_t>(value, W::TYPE_LONG);
        case SFSDATATYPE_FLOAT:
            return scalarOf<SFSDATATYPE_FLOAT, float>(value, W::TYPE_FLOAT);
        case SFSDATATYPE_DOUBLE:
            return scalarOf<SFSDATATYPE_DOUBLE, double>(value, W::TYPE_DOUBLE);
        case SFSDATATYPE_UTF_STRING:
            return scalarOf<SFSDATATYPE_UTF_STRING, std::string>(value, W::TYPE_STRING);
        case SFSDATATYPE_BOOL_ARRAY:
            return copyOf<SFSDATATYPE_BOOL_ARRAY, std::vector<bool>>(value, W::TYPE_BOOL_ARRAY);
        // The bytes sit one level further in, behind Bytes(), so both pointers are checked before
        // the list is copied.
        case SFSDATATYPE_BYTE_ARRAY: {
            const auto bytes = boost::static_pointer_cast<ByteArray>(value.Data());
            if (!bytes || !bytes->Bytes()) return nullptr;
            return std::make_shared<W>(std::make_shared<std::vector<uint8_t>>(*bytes->Bytes()),
                                       W::TYPE_BYTE_ARRAY);
        }
        case SFSDATATYPE_SHORT_ARRAY:
            return copyOf<SFSDATATYPE_SHORT_ARRAY, std::vector<int16_t>>(value, W::TYPE_SHORT_ARRAY);
        case SFSDATATYPE_INT_ARRAY:
            return copyOf<SFSDATATYPE_INT_ARRAY, std::vector<int32_t>>(value, W::TYPE_INT_ARRAY);
        case SFSDATATYPE_LONG_ARRAY:
            return copyOf<SFSDATATYPE_LONG_ARRAY, std::vector<int64_t>>(value, W::TYPE_LONG_ARRAY);
        case SFSDATATYPE_FLOAT_ARRAY:
            return copyOf<SFSDATATYPE_FLOAT_ARRAY, std::vector<float>>(value, W::TYPE_FLOAT_ARRAY);
        case SFSDATATYPE_DOUBLE_ARRAY:
            return copyOf<SFSDATATYPE_DOUBLE_ARRAY, std::vector<double>>(value, W::TYPE_DOUBLE_ARRAY);
        case SFSDATATYPE_UTF_STRING_ARRAY:
            return copyOf<SFSDATATYPE_UTF_STRING_ARRAY, std::vector<std::string>>(value,
                                                                                  W::TYPE_STRING_ARRAY);
        // Unlike a scalar without data, a null nested array is kept, as an empty array, because
        // arrayFrom accepts null.
        case SFSDATATYPE_SFS_ARRAY: {
            const auto nested = boost::static_pointer_cast<ISFSArray>(value.Data());
            return std::make_shared<W>(std::make_shared<connection_array>(arrayFrom(nested.get(), depth + 1)),
                                       W::TYPE_ARRAY);
        }
        // Adding one to the depth here and in the array case is what makes the limit work; without
        // it a tree that refers to itself would recurse until the stack ran out.
        case SFSDATATYPE_SFS_OBJECT: {
            const auto nested = boost::static_pointer_cast<ISFSObject>(value.Data());
            return std::make_shared<W>(
                std::make_shared<connection_object>(objectFrom(nested.get(), depth + 1)), W::TYPE_OBJECT);
        }
        default:
            return nullptr;  // NULL, CLASS, TEXT, unknown
    }
}

}  // namespace

// Works on one level only and needs no depth limit: nested objects are refused by toClientValue,
// so even a tree that contains itself ends after its own entries. A null object or map gives an
// empty client object, not null.
boost::shared_ptr<Sfs2X::ISFSObject> Connector::convertConnectionObjectToSFSObject(
    std::shared_ptr<connection_object> obj) {
    auto result = Sfs2X::SFSObject::NewInstance();
    if (!obj || !obj->entries) return result;
    for (const auto& [key, wrapper] : *obj->entries) {
        // A key may be present with a null wrapper, which must be skipped before it is
        // dereferenced below.
        if (!wrapper) continue;
        auto converted = toClientValue(*wrapper);
        if (converted) result->Put(key, std::move(converted));
    }
    return result;
}

// The pointer taken by value keeps the client's object alive while objectFrom reads it through a
// raw pointer.
connection_object Connector::convertSMFObject(boost::shared_ptr<Sfs2X::ISFSObject> params) {
    return objectFrom(params.get(), 0);
}

// Starts its own depth count at 0, and a null array gives an empty one.
connection_array Connector::convertSMFArray(boost::shared_ptr<Sfs2X::ISFSArray> array) {
    return arrayFrom(array.get(), 0);
}
