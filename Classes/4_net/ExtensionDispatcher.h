#pragma once

#include <memory>
#include <string>

class connection_object;

// Turns one extension response of the game server into at most one entry of GameTransition's response
// queue: it recognises the command code, takes the payload out of the parameters in the way fixed for that
// code (a protobuf message under "m", under the empty key or under "c"; the parameters as they are; nothing;
// one byte or byte list under the empty key, moved to "xocdia" or "3cay"; the transfer answer "tg") and
// queues the code with the resulting tree. Protobuf payloads are parsed with the generated message classes
// and flattened by their <Message>Serializer.
//
// `cmd` is the response's "cmd" and `params` its "params" converted with Connector::convertSMFObject (byte
// arrays arrive there as byte lists, type code 13); a null `params` is read as an empty object. An unknown
// code is dropped with a log line. A value of another type than the code expects under its payload key is
// treated as absent, never reinterpreted. GL thread only: call it from the session's extension-response
// handler, inside the per-frame event processing.
void dispatchExtensionResponse(const std::string& cmd, const std::shared_ptr<connection_object>& params);
