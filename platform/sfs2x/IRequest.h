#pragma once

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "sfs2x/ISFSObject.h"

namespace Sfs2X {

// A request to the server: the controller and action it is sent as, and its parameter object.
class IRequest {
public:
    virtual ~IRequest() = default;
    virtual std::uint8_t Controller() const = 0;
    virtual std::int16_t Action() const = 0;
    // A new parameter object each call.
    virtual boost::shared_ptr<ISFSObject> Parameters() const = 0;
    // The parameter object as sent in a session whose handshake gave `sessionToken`; requests that do not
    // depend on the session give Parameters().
    virtual boost::shared_ptr<ISFSObject> SessionParameters(const std::string& sessionToken) const {
        (void)sessionToken;
        return Parameters();
    }
};

}  // namespace Sfs2X
