/*
 * Appends only what CheckedForStorage returns; when that is null, the array stays unchanged.
 */
#include "sfs2x/SFSArray.h"

#include "sfs2x/SFSDataWrapperCheck.h"

namespace Sfs2X {

void SFSArray::Add(boost::shared_ptr<SFSDataWrapper> wrapper) {
    if (auto stored = CheckedForStorage(std::move(wrapper), "SFSArray::Add"))
        elements_.push_back(std::move(stored));
}

}  // namespace Sfs2X
