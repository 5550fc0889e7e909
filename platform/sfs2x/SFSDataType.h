#pragma once

namespace Sfs2X {

// The type ids of the wire protocol. CLASS is known but never accepted: it is a protocol error on the way
// in and cannot be put into an object or array.
enum SFSDataType {
    SFSDATATYPE_NULL = 0,
    SFSDATATYPE_BOOL = 1,
    SFSDATATYPE_BYTE = 2,
    SFSDATATYPE_SHORT = 3,
    SFSDATATYPE_INT = 4,
    SFSDATATYPE_LONG = 5,
    SFSDATATYPE_FLOAT = 6,
    SFSDATATYPE_DOUBLE = 7,
    SFSDATATYPE_UTF_STRING = 8,
    SFSDATATYPE_BOOL_ARRAY = 9,
    SFSDATATYPE_BYTE_ARRAY = 10,
    SFSDATATYPE_SHORT_ARRAY = 11,
    SFSDATATYPE_INT_ARRAY = 12,
    SFSDATATYPE_LONG_ARRAY = 13,
    SFSDATATYPE_FLOAT_ARRAY = 14,
    SFSDATATYPE_DOUBLE_ARRAY = 15,
    SFSDATATYPE_UTF_STRING_ARRAY = 16,
    SFSDATATYPE_SFS_ARRAY = 17,
    SFSDATATYPE_SFS_OBJECT = 18,
    SFSDATATYPE_CLASS = 19,
    SFSDATATYPE_TEXT = 20,
};

// True for the ids that can be carried: every id from NULL to TEXT except CLASS.
inline bool IsSupportedDataType(int type) {
    return type >= SFSDATATYPE_NULL && type <= SFSDATATYPE_TEXT && type != SFSDATATYPE_CLASS;
}

const char* DataTypeName(int type);

}  // namespace Sfs2X
