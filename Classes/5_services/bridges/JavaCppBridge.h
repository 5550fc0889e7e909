#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

// The Java side answers asynchronous requests (such as picking a picture) by calling a native method of its
// integration class with the id the request was given. The callbacks wait here under their ids and run on the
// GL thread, each at most once.
class JavaCppBridge {
public:
    using TextCallback = std::function<void(std::string)>;
    using ListCallback = std::function<void(std::vector<std::string>)>;
    using MapCallback = std::function<void(engine::ValueMap)>;

    // JNI name of the integration class whose native methods deliver the answers.
    static constexpr const char* kIntegrationClass = "com/k7/integration/JavaCpp";

    // Stores the callback and returns its id, which the Java side hands back with the answer. Ids come from
    // one counter and are never reused while the process lives. GL thread only.
    static int64_t put(TextCallback callback);
    static int64_t put(ListCallback callback);
    static int64_t put(MapCallback callback);

    // Run the callback waiting under the id with the answer, then forget it. An unknown or already answered
    // id does nothing. GL thread only; the native methods post these there.
    static void answer(int64_t id, std::string value);
    static void answer(int64_t id, std::vector<std::string> values);
    static void answer(int64_t id, engine::ValueMap values);

    // Binds the integration class's native methods to this library. Android finds them by their exported
    // names; a virtual machine embedded in the process (the desktop's) needs them bound. The first put does
    // it, so they are bound before any request can be answered. Returns false when there is no virtual
    // machine or no integration class.
    static bool registerNatives();

    // Callbacks still waiting for an answer, of all three kinds.
    static std::size_t pendingCount();

private:
    static std::map<int64_t, TextCallback> _funcs;
    static std::map<int64_t, ListCallback> _vectorFuncs;
    static std::map<int64_t, MapCallback> _mapFuncs;
};
