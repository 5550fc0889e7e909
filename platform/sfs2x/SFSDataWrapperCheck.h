#pragma once

#include "sfs2x/SFSDataWrapper.h"

namespace Sfs2X {

// The wrapper as an object or array stores it: null (after a log line) for a missing wrapper or a type that
// cannot travel, a NULL value for a wrapper without data. So every stored value can be encoded.
boost::shared_ptr<SFSDataWrapper> CheckedForStorage(boost::shared_ptr<SFSDataWrapper> wrapper,
                                                    const char* where);

}  // namespace Sfs2X
