#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/repeated_field.h>

#include "7_wire/connection_object.h"

// The pieces the generated message flatteners (7_wire/*.serializers.cpp) are written with.
namespace flatten {

// One object per element, in element order, each made by the element type's flattener from a copy.
template <typename Serializer, typename Element>
connection_object::object_list eachObject(const google::protobuf::RepeatedPtrField<Element>& elements) {
    connection_object::object_list objects;
    objects.reserve(elements.size());
    for (const Element& element : elements) objects.push_back(Serializer().decodeProtoMessages(element));
    return objects;
}

inline std::vector<int> ints(const google::protobuf::RepeatedField<int32_t>& elements) {
    return std::vector<int>(elements.begin(), elements.end());
}

inline std::vector<std::string> strings(const google::protobuf::RepeatedPtrField<std::string>& elements) {
    return std::vector<std::string>(elements.begin(), elements.end());
}

// The low 32 bits of a 64-bit value, read as a signed 32-bit integer.
inline int32_t lowBits32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace flatten
