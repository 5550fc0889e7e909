/*
 * Keeps the elements of an ISFSArray in a vector, in the order they were added. Including
 * ISFSObject.h as well gives users the complete type of nested objects.
 */
#pragma once

#include "sfs2x/ISFSArray.h"
#include "sfs2x/ISFSObject.h"

namespace Sfs2X {

class SFSArray : public ISFSArray {
public:
    static boost::shared_ptr<SFSArray> NewInstance() { return boost::make_shared<SFSArray>(); }

    std::size_t Size() const override { return elements_.size(); }
    boost::shared_ptr<SFSDataWrapper> GetWrappedElementAt(std::size_t index) const override {
        // The check comes first because vector's operator[] does none; it also covers the empty
        // array.
        return index < elements_.size() ? elements_[index] : nullptr;
    }
    void Add(boost::shared_ptr<SFSDataWrapper> wrapper) override;

private:
    std::vector<boost::shared_ptr<SFSDataWrapper>> elements_;
};

}  // namespace Sfs2X
