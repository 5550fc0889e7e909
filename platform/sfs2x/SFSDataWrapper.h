#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs2x/SFSDataType.h"

namespace Sfs2X {

// One typed value of an object or array: a type id and a pointer to the value. What `data` points to, by
// type id (INT is 32-bit on every platform):
//   NULL             nothing (data may be null)
//   BOOL             bool                          BOOL_ARRAY        std::vector<bool>
//   BYTE             std::uint8_t                  BYTE_ARRAY        ByteArray
//   SHORT            std::int16_t                  SHORT_ARRAY       std::vector<std::int16_t>
//   INT              std::int32_t                  INT_ARRAY         std::vector<std::int32_t>
//   LONG             std::int64_t                  LONG_ARRAY        std::vector<std::int64_t>
//   FLOAT            float                         FLOAT_ARRAY       std::vector<float>
//   DOUBLE           double                        DOUBLE_ARRAY      std::vector<double>
//   UTF_STRING, TEXT std::string                   UTF_STRING_ARRAY  std::vector<std::string>
//   SFS_ARRAY        ISFSArray                     SFS_OBJECT        ISFSObject
// Objects and arrays are held as pointers to the interface (boost::shared_ptr<ISFSObject>, not to SFSObject).
class SFSDataWrapper {
public:
    SFSDataWrapper(int type, boost::shared_ptr<void> data) : type_(type), data_(std::move(data)) {}

    int GetTypeId() const { return type_; }
    boost::shared_ptr<void> Data() const { return data_; }

private:
    int type_;
    boost::shared_ptr<void> data_;
};

}  // namespace Sfs2X
