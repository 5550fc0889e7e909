/*
 * Looks up, stores and lists the values of a keyed object; Put screens each wrapper through
 * CheckedForStorage first.
 */
#include "sfs2x/SFSObject.h"

#include "sfs2x/SFSDataWrapperCheck.h"

namespace Sfs2X {

boost::shared_ptr<SFSDataWrapper> SFSObject::GetData(const std::string& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second;
}

void SFSObject::Put(const std::string& key, boost::shared_ptr<SFSDataWrapper> wrapper) {
    // A refused wrapper leaves the value already under the key untouched; an accepted one replaces
    // it.
    if (auto stored = CheckedForStorage(std::move(wrapper), "SFSObject::Put"))
        entries_[key] = std::move(stored);
}

boost::shared_ptr<std::vector<std::string>> SFSObject::GetKeys() const {
    auto keys = boost::make_shared<std::vector<std::string>>();
    keys->reserve(entries_.size());
    for (const auto& entry : entries_) keys->push_back(entry.first);
    return keys;
}

}  // namespace Sfs2X
