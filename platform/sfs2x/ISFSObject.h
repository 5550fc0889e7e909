/*
 * Layers typed reads and writes over a keyed store whose primitives a subclass implements. A typed
 * getter fetches the wrapper with GetData and lets ValueOf check its type id; a typed setter wraps
 * its argument and calls the virtual Put, so refusal and replacement work the same whichever
 * setter is used. Values of object, array and byte array type are shared with the caller, while
 * scalars, strings and vectors are taken by value and moved into a new wrapper.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/SFSDataTraits.h"

namespace Sfs2X {

// A string-keyed map of typed values, the body of every request and response. The typed getters return
// null when the key is absent or holds another type; they share the stored value.
class ISFSObject {
public:
    virtual ~ISFSObject() = default;

    virtual bool ContainsKey(const std::string& key) const = 0;
    // The wrapped value under `key`, or null when absent.
    virtual boost::shared_ptr<SFSDataWrapper> GetData(const std::string& key) const = 0;
    // Stores `wrapper` under `key`, replacing what was there. A wrapper of a type that cannot travel
    // (CLASS, an unknown id) is refused with a log line; one without data becomes NULL.
    virtual void Put(const std::string& key, boost::shared_ptr<SFSDataWrapper> wrapper) = 0;
    virtual bool RemoveElement(const std::string& key) = 0;
    // The keys in their stored order (byte-wise ascending).
    virtual boost::shared_ptr<std::vector<std::string>> GetKeys() const = 0;
    virtual std::size_t Size() const = 0;

    // Treats an absent key and a stored NULL alike; GetData tells them apart, since it returns a
    // wrapper for the second. A value of another type gives false, even if the getter the caller
    // has in mind would return null.
    bool IsNull(const std::string& key) const {
        auto data = GetData(key);
        return !data || data->GetTypeId() == SFSDATATYPE_NULL;
    }

    // To read a flag that defaults to false, use `flag && *flag` on the result. The pointer alone
    // only says that a BOOL is stored, not that it is true.
    boost::shared_ptr<bool> GetBool(const std::string& key) const { return Get<SFSDATATYPE_BOOL>(key); }
    // Bytes are unsigned here: 0xFF reads as 255, not -1.
    boost::shared_ptr<std::uint8_t> GetByte(const std::string& key) const {
        return Get<SFSDATATYPE_BYTE>(key);
    }
    // The width must match the one stored: after PutShort("x", 7), GetShort("x") points to 7 while
    // GetInt("x") is null. A reader that must accept several widths has to try each getter.
    boost::shared_ptr<std::int16_t> GetShort(const std::string& key) const {
        return Get<SFSDATATYPE_SHORT>(key);
    }
    boost::shared_ptr<std::int32_t> GetInt(const std::string& key) const { return Get<SFSDATATYPE_INT>(key); }
    boost::shared_ptr<std::int64_t> GetLong(const std::string& key) const {
        return Get<SFSDATATYPE_LONG>(key);
    }
    boost::shared_ptr<float> GetFloat(const std::string& key) const { return Get<SFSDATATYPE_FLOAT>(key); }
    boost::shared_ptr<double> GetDouble(const std::string& key) const { return Get<SFSDATATYPE_DOUBLE>(key); }
    boost::shared_ptr<std::string> GetUtfString(const std::string& key) const {
        return Get<SFSDATATYPE_UTF_STRING>(key);
    }
    // Finds only values stored with the TEXT id; a UTF_STRING under the same key gives null
    // although both are std::string.
    boost::shared_ptr<std::string> GetText(const std::string& key) const {
        return Get<SFSDATATYPE_TEXT>(key);
    }
    boost::shared_ptr<std::vector<bool>> GetBoolArray(const std::string& key) const {
        return Get<SFSDATATYPE_BOOL_ARRAY>(key);
    }
    // The result's Bytes() is the buffer it holds, not a copy, so writing to it changes the stored
    // value.
    boost::shared_ptr<ByteArray> GetByteArray(const std::string& key) const {
        return Get<SFSDATATYPE_BYTE_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<std::int16_t>> GetShortArray(const std::string& key) const {
        return Get<SFSDATATYPE_SHORT_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<std::int32_t>> GetIntArray(const std::string& key) const {
        return Get<SFSDATATYPE_INT_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<std::int64_t>> GetLongArray(const std::string& key) const {
        return Get<SFSDATATYPE_LONG_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<float>> GetFloatArray(const std::string& key) const {
        return Get<SFSDATATYPE_FLOAT_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<double>> GetDoubleArray(const std::string& key) const {
        return Get<SFSDATATYPE_DOUBLE_ARRAY>(key);
    }
    boost::shared_ptr<std::vector<std::string>> GetUtfStringArray(const std::string& key) const {
        return Get<SFSDATATYPE_UTF_STRING_ARRAY>(key);
    }
    boost::shared_ptr<ISFSArray> GetSFSArray(const std::string& key) const {
        return Get<SFSDATATYPE_SFS_ARRAY>(key);
    }
    // Check every step when walking nested objects: calling a getter directly on this result
    // dereferences null if the key is absent or holds, say, an array.
    boost::shared_ptr<ISFSObject> GetSFSObject(const std::string& key) const {
        return Get<SFSDATATYPE_SFS_OBJECT>(key);
    }

    // Stores a value rather than removing the key, and replaces whatever was there. The wrapper is
    // made directly because NULL has no SFSValueType.
    void PutNull(const std::string& key) {
        Put(key, boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, nullptr));
    }
    // Pointers convert to bool implicitly, so passing the literal "false" would store true.
    void PutBool(const std::string& key, bool value) { Put(key, WrapValue<SFSDATATYPE_BOOL>(value)); }
    // Larger integers are reduced modulo 256 before they get here: 300 is stored as 44. Pick the
    // setter by the range of the value.
    void PutByte(const std::string& key, std::uint8_t value) { Put(key, WrapValue<SFSDATATYPE_BYTE>(value)); }
    void PutShort(const std::string& key, std::int16_t value) {
        Put(key, WrapValue<SFSDATATYPE_SHORT>(value));
    }
    void PutInt(const std::string& key, std::int32_t value) { Put(key, WrapValue<SFSDATATYPE_INT>(value)); }
    void PutLong(const std::string& key, std::int64_t value) { Put(key, WrapValue<SFSDATATYPE_LONG>(value)); }
    void PutFloat(const std::string& key, float value) { Put(key, WrapValue<SFSDATATYPE_FLOAT>(value)); }
    void PutDouble(const std::string& key, double value) { Put(key, WrapValue<SFSDATATYPE_DOUBLE>(value)); }
    void PutUtfString(const std::string& key, std::string value) {
        Put(key, WrapValue<SFSDATATYPE_UTF_STRING>(std::move(value)));
    }
    void PutText(const std::string& key, std::string value) {
        Put(key, WrapValue<SFSDATATYPE_TEXT>(std::move(value)));
    }
    // This and the other vector setters move from their parameter, so a caller that passes
    // std::move(v) avoids copying the elements.
    void PutBoolArray(const std::string& key, std::vector<bool> value) {
        Put(key, WrapValue<SFSDATATYPE_BOOL_ARRAY>(std::move(value)));
    }
    // A null pointer leaves the key present with a NULL value, and GetByteArray then returns null
    // for it.
    void PutByteArray(const std::string& key, boost::shared_ptr<ByteArray> value) {
        Put(key, WrapShared<SFSDATATYPE_BYTE_ARRAY>(std::move(value)));
    }
    void PutShortArray(const std::string& key, std::vector<std::int16_t> value) {
        Put(key, WrapValue<SFSDATATYPE_SHORT_ARRAY>(std::move(value)));
    }
    void PutIntArray(const std::string& key, std::vector<std::int32_t> value) {
        Put(key, WrapValue<SFSDATATYPE_INT_ARRAY>(std::move(value)));
    }
    void PutLongArray(const std::string& key, std::vector<std::int64_t> value) {
        Put(key, WrapValue<SFSDATATYPE_LONG_ARRAY>(std::move(value)));
    }
    void PutFloatArray(const std::string& key, std::vector<float> value) {
        Put(key, WrapValue<SFSDATATYPE_FLOAT_ARRAY>(std::move(value)));
    }
    void PutDoubleArray(const std::string& key, std::vector<double> value) {
        Put(key, WrapValue<SFSDATATYPE_DOUBLE_ARRAY>(std::move(value)));
    }
    void PutUtfStringArray(const std::string& key, std::vector<std::string> value) {
        Put(key, WrapValue<SFSDATATYPE_UTF_STRING_ARRAY>(std::move(value)));
    }
    void PutSFSArray(const std::string& key, boost::shared_ptr<ISFSArray> value) {
        Put(key, WrapShared<SFSDATATYPE_SFS_ARRAY>(std::move(value)));
    }
    // Shares the nested object, so it may still be filled in after this call. An object must not
    // be put inside itself, directly or through a child: the cycle of shared pointers would never
    // be freed.
    void PutSFSObject(const std::string& key, boost::shared_ptr<ISFSObject> value) {
        Put(key, WrapShared<SFSDATATYPE_SFS_OBJECT>(std::move(value)));
    }

private:
    // Absence needs no branch of its own: GetData returns null for it, and ValueOf maps both that
    // and a differing type id to an empty pointer.
    template <int Type>
    boost::shared_ptr<typename SFSValueType<Type>::type> Get(const std::string& key) const {
        return ValueOf<Type>(GetData(key));
    }
};

}  // namespace Sfs2X
