#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "sfs2x/ByteArray.h"
#include "sfs2x/SFSDataType.h"
#include "sfs2x/SFSDataWrapper.h"

namespace Sfs2X {

class ISFSArray;
class ISFSObject;

// The C++ type that a wrapper of each type id points to (see SFSDataWrapper.h).
template <int Type>
struct SFSValueType;
template <>
struct SFSValueType<SFSDATATYPE_BOOL> {
    using type = bool;
};
template <>
struct SFSValueType<SFSDATATYPE_BYTE> {
    using type = std::uint8_t;
};
template <>
struct SFSValueType<SFSDATATYPE_SHORT> {
    using type = std::int16_t;
};
template <>
struct SFSValueType<SFSDATATYPE_INT> {
    using type = std::int32_t;
};
template <>
struct SFSValueType<SFSDATATYPE_LONG> {
    using type = std::int64_t;
};
template <>
struct SFSValueType<SFSDATATYPE_FLOAT> {
    using type = float;
};
template <>
struct SFSValueType<SFSDATATYPE_DOUBLE> {
    using type = double;
};
template <>
struct SFSValueType<SFSDATATYPE_UTF_STRING> {
    using type = std::string;
};
template <>
struct SFSValueType<SFSDATATYPE_TEXT> {
    using type = std::string;
};
template <>
struct SFSValueType<SFSDATATYPE_BOOL_ARRAY> {
    using type = std::vector<bool>;
};
template <>
struct SFSValueType<SFSDATATYPE_BYTE_ARRAY> {
    using type = ByteArray;
};
template <>
struct SFSValueType<SFSDATATYPE_SHORT_ARRAY> {
    using type = std::vector<std::int16_t>;
};
template <>
struct SFSValueType<SFSDATATYPE_INT_ARRAY> {
    using type = std::vector<std::int32_t>;
};
template <>
struct SFSValueType<SFSDATATYPE_LONG_ARRAY> {
    using type = std::vector<std::int64_t>;
};
template <>
struct SFSValueType<SFSDATATYPE_FLOAT_ARRAY> {
    using type = std::vector<float>;
};
template <>
struct SFSValueType<SFSDATATYPE_DOUBLE_ARRAY> {
    using type = std::vector<double>;
};
template <>
struct SFSValueType<SFSDATATYPE_UTF_STRING_ARRAY> {
    using type = std::vector<std::string>;
};
template <>
struct SFSValueType<SFSDATATYPE_SFS_ARRAY> {
    using type = ISFSArray;
};
template <>
struct SFSValueType<SFSDATATYPE_SFS_OBJECT> {
    using type = ISFSObject;
};

// The value of a wrapper as its own type, or null when the wrapper is absent or of another type.
template <int Type>
boost::shared_ptr<typename SFSValueType<Type>::type> ValueOf(
    const boost::shared_ptr<SFSDataWrapper>& wrapper) {
    if (!wrapper || wrapper->GetTypeId() != Type) return {};
    return boost::static_pointer_cast<typename SFSValueType<Type>::type>(wrapper->Data());
}

// A wrapper of the given type holding a copy of `value`.
template <int Type>
boost::shared_ptr<SFSDataWrapper> WrapValue(typename SFSValueType<Type>::type value) {
    return boost::make_shared<SFSDataWrapper>(
        Type, boost::make_shared<typename SFSValueType<Type>::type>(std::move(value)));
}

// A wrapper of the given type sharing an object, array or byte array; a null pointer gives a NULL value.
template <int Type>
boost::shared_ptr<SFSDataWrapper> WrapShared(boost::shared_ptr<typename SFSValueType<Type>::type> value) {
    if (!value) return boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, boost::shared_ptr<void>());
    return boost::make_shared<SFSDataWrapper>(Type, boost::shared_ptr<void>(std::move(value)));
}

}  // namespace Sfs2X
