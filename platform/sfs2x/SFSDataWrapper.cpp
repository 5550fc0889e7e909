/*
 * Names type ids for log lines and screens wrappers before a container stores them, as
 * SFSObject::Put does, so that missing or uncarriable values are logged and refused.
 */
#include "sfs2x/SFSDataWrapperCheck.h"

#include <boost/make_shared.hpp>

#include "sfs2x/Log.h"

namespace Sfs2X {

const char* DataTypeName(int type) {
    // Indexed by type id, so the order must follow SFSDataType: id 8 gives "UTF_STRING".
    static const char* const names[] = {
        "NULL",
        "BOOL",
        "BYTE",
        "SHORT",
        "INT",
        "LONG",
        "FLOAT",
        "DOUBLE",
        "UTF_STRING",
        "BOOL_ARRAY",
        "BYTE_ARRAY",
        "SHORT_ARRAY",
        "INT_ARRAY",
        "LONG_ARRAY",
        "FLOAT_ARRAY",
        "DOUBLE_ARRAY",
        "UTF_STRING_ARRAY",
        "SFS_ARRAY",
        "SFS_OBJECT",
        "CLASS",
        "TEXT",
    };
    return type >= 0 && type <= SFSDATATYPE_TEXT ? names[type] : "unknown";
}

boost::shared_ptr<SFSDataWrapper> CheckedForStorage(boost::shared_ptr<SFSDataWrapper> wrapper,
                                                    const char* where) {
    if (!wrapper) {
        Log("%s: no value given; ignored", where);
        return nullptr;
    }
    if (!IsSupportedDataType(wrapper->GetTypeId())) {
        Log("%s: type %d (%s) cannot be carried; ignored", where, wrapper->GetTypeId(),
            DataTypeName(wrapper->GetTypeId()));
        return nullptr;
    }
    // Comes after the type check: an INT wrapper without data is replaced by a new NULL one, while
    // a CLASS wrapper is refused with or without data.
    if (!wrapper->Data() && wrapper->GetTypeId() != SFSDATATYPE_NULL) {
        return boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, nullptr);
    }
    return wrapper;
}

}  // namespace Sfs2X
