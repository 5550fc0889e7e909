/*
 * Gives typed access to an indexed list on top of three storage operations that a subclass
 * supplies: Size, GetWrappedElementAt and Add. Typed reads go through the private Get, where
 * ValueOf compares the stored type id with the requested one before casting. Typed appends build a
 * wrapper with WrapValue or WrapShared and pass it to the virtual Add, so the subclass's storage
 * rules hold for them too. Nested arrays and objects are held by shared pointer.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/SFSDataTraits.h"

namespace Sfs2X {

// An ordered list of typed values, each element with its own type. Element getters return null for an
// index out of range or an element of another type.
class ISFSArray {
public:
    virtual ~ISFSArray() = default;

    // NULL elements count as well, and valid indices run from 0 to Size() - 1.
    virtual std::size_t Size() const = 0;
    // The wrapped element at `index`, or null when out of range.
    virtual boost::shared_ptr<SFSDataWrapper> GetWrappedElementAt(std::size_t index) const = 0;
    // Appends `wrapper`; the same rules as ISFSObject::Put.
    virtual void Add(boost::shared_ptr<SFSDataWrapper> wrapper) = 0;

    // Skips the type check of the typed getters, so the caller must learn the type id from
    // GetWrappedElementAt before casting. A NULL element added by AddNull also gives a null
    // pointer, just like an index out of range.
    boost::shared_ptr<void> GetElementAt(std::size_t index) const {
        auto element = GetWrappedElementAt(index);
        return element ? element->Data() : nullptr;
    }
    // An index past the end counts as null: with two elements, IsNull(2) is true.
    bool IsNull(std::size_t index) const {
        auto element = GetWrappedElementAt(index);
        return !element || element->GetTypeId() == SFSDATATYPE_NULL;
    }

    // Test the pointer, then the value: a stored false comes back as a non-null pointer, so `if
    // (GetBool(i))` alone would take it for true.
    boost::shared_ptr<bool> GetBool(std::size_t i) const { return Get<SFSDATATYPE_BOOL>(i); }
    boost::shared_ptr<std::uint8_t> GetByte(std::size_t i) const { return Get<SFSDATATYPE_BYTE>(i); }
    boost::shared_ptr<std::int16_t> GetShort(std::size_t i) const { return Get<SFSDATATYPE_SHORT>(i); }
    // Number types are not converted into one another: an element added with AddShort(7) is null
    // through GetInt.
    boost::shared_ptr<std::int32_t> GetInt(std::size_t i) const { return Get<SFSDATATYPE_INT>(i); }
    boost::shared_ptr<std::int64_t> GetLong(std::size_t i) const { return Get<SFSDATATYPE_LONG>(i); }
    boost::shared_ptr<float> GetFloat(std::size_t i) const { return Get<SFSDATATYPE_FLOAT>(i); }
    boost::shared_ptr<double> GetDouble(std::size_t i) const { return Get<SFSDATATYPE_DOUBLE>(i); }
    boost::shared_ptr<std::string> GetUtfString(std::size_t i) const {
        return Get<SFSDATATYPE_UTF_STRING>(i);
    }
    // TEXT and UTF_STRING both hold a std::string but have different ids, so GetUtfString does not
    // find what AddText stored.
    boost::shared_ptr<std::string> GetText(std::size_t i) const { return Get<SFSDATATYPE_TEXT>(i); }
    boost::shared_ptr<ByteArray> GetByteArray(std::size_t i) const { return Get<SFSDATATYPE_BYTE_ARRAY>(i); }
    boost::shared_ptr<std::vector<bool>> GetBoolArray(std::size_t i) const {
        return Get<SFSDATATYPE_BOOL_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<std::int16_t>> GetShortArray(std::size_t i) const {
        return Get<SFSDATATYPE_SHORT_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<std::int32_t>> GetIntArray(std::size_t i) const {
        return Get<SFSDATATYPE_INT_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<std::int64_t>> GetLongArray(std::size_t i) const {
        return Get<SFSDATATYPE_LONG_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<float>> GetFloatArray(std::size_t i) const {
        return Get<SFSDATATYPE_FLOAT_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<double>> GetDoubleArray(std::size_t i) const {
        return Get<SFSDATATYPE_DOUBLE_ARRAY>(i);
    }
    boost::shared_ptr<std::vector<std::string>> GetUtfStringArray(std::size_t i) const {
        return Get<SFSDATATYPE_UTF_STRING_ARRAY>(i);
    }
    boost::shared_ptr<ISFSArray> GetSFSArray(std::size_t i) const { return Get<SFSDATATYPE_SFS_ARRAY>(i); }
    boost::shared_ptr<ISFSObject> GetSFSObject(std::size_t i) const { return Get<SFSDATATYPE_SFS_OBJECT>(i); }

    // Built by hand because SFSValueType has no entry for NULL, so WrapValue could not be
    // instantiated. The element still takes up an index.
    void AddNull() { Add(boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, nullptr)); }
    void AddBool(bool value) { Add(WrapValue<SFSDATATYPE_BOOL>(value)); }
    void AddByte(std::uint8_t value) { Add(WrapValue<SFSDATATYPE_BYTE>(value)); }
    void AddShort(std::int16_t value) { Add(WrapValue<SFSDATATYPE_SHORT>(value)); }
    // The method called, not the argument, decides the stored type. A value such as 3000000000 is
    // above the 32-bit maximum of 2147483647 and needs AddLong.
    void AddInt(std::int32_t value) { Add(WrapValue<SFSDATATYPE_INT>(value)); }
    void AddLong(std::int64_t value) { Add(WrapValue<SFSDATATYPE_LONG>(value)); }
    void AddFloat(float value) { Add(WrapValue<SFSDATATYPE_FLOAT>(value)); }
    void AddDouble(double value) { Add(WrapValue<SFSDATATYPE_DOUBLE>(value)); }
    void AddUtfString(std::string value) { Add(WrapValue<SFSDATATYPE_UTF_STRING>(std::move(value))); }
    void AddText(std::string value) { Add(WrapValue<SFSDATATYPE_TEXT>(std::move(value))); }
    void AddBoolArray(std::vector<bool> value) { Add(WrapValue<SFSDATATYPE_BOOL_ARRAY>(std::move(value))); }
    // A null pointer still appends an element, of type NULL, so the positions of later elements do
    // not shift.
    void AddByteArray(boost::shared_ptr<ByteArray> value) {
        Add(WrapShared<SFSDATATYPE_BYTE_ARRAY>(std::move(value)));
    }
    void AddShortArray(std::vector<std::int16_t> value) {
        Add(WrapValue<SFSDATATYPE_SHORT_ARRAY>(std::move(value)));
    }
    void AddIntArray(std::vector<std::int32_t> value) {
        Add(WrapValue<SFSDATATYPE_INT_ARRAY>(std::move(value)));
    }
    void AddLongArray(std::vector<std::int64_t> value) {
        Add(WrapValue<SFSDATATYPE_LONG_ARRAY>(std::move(value)));
    }
    void AddFloatArray(std::vector<float> value) {
        Add(WrapValue<SFSDATATYPE_FLOAT_ARRAY>(std::move(value)));
    }
    void AddDoubleArray(std::vector<double> value) {
        Add(WrapValue<SFSDATATYPE_DOUBLE_ARRAY>(std::move(value)));
    }
    void AddUtfStringArray(std::vector<std::string> value) {
        Add(WrapValue<SFSDATATYPE_UTF_STRING_ARRAY>(std::move(value)));
    }
    void AddSFSArray(boost::shared_ptr<ISFSArray> value) {
        Add(WrapShared<SFSDATATYPE_SFS_ARRAY>(std::move(value)));
    }
    // The parameter type turns the pointer into an ISFSObject pointer before it becomes void,
    // which is the type ValueOf casts back to. A wrapper made by hand from a derived pointer must
    // convert it first in the same way.
    void AddSFSObject(boost::shared_ptr<ISFSObject> value) {
        Add(WrapShared<SFSDATATYPE_SFS_OBJECT>(std::move(value)));
    }

private:
    // One template argument supplies both the id to compare and the type to cast to, so the two
    // cannot disagree. Out of range, the null wrapper passes through ValueOf and comes out as an
    // empty pointer.
    template <int Type>
    boost::shared_ptr<typename SFSValueType<Type>::type> Get(std::size_t index) const {
        return ValueOf<Type>(GetWrappedElementAt(index));
    }
};

}  // namespace Sfs2X
