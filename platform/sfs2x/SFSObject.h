/*
 * Keeps typed values under string keys in one map, which lookup, removal and size query directly
 * and which only Put adds to.
 */
#pragma once

#include <map>

#include "sfs2x/ISFSArray.h"
#include "sfs2x/ISFSObject.h"

namespace Sfs2X {

class SFSObject : public ISFSObject {
public:
    static boost::shared_ptr<SFSObject> NewInstance() { return boost::make_shared<SFSObject>(); }

    bool ContainsKey(const std::string& key) const override { return entries_.count(key) != 0; }
    boost::shared_ptr<SFSDataWrapper> GetData(const std::string& key) const override;
    void Put(const std::string& key, boost::shared_ptr<SFSDataWrapper> wrapper) override;
    bool RemoveElement(const std::string& key) override { return entries_.erase(key) != 0; }
    boost::shared_ptr<std::vector<std::string>> GetKeys() const override;
    std::size_t Size() const override { return entries_.size(); }

private:
    // Sorted by key, so GetKeys returns alphabetical byte order, not insertion order. Put stores
    // no null wrapper.
    std::map<std::string, boost::shared_ptr<SFSDataWrapper>> entries_;
};

}  // namespace Sfs2X
