#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `Ref::autorelease` and drops them all when drained. The director drains
// it at the end of every frame, so an autoreleased object that nobody retained lives until then.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object once per time it was added. Objects autoreleased while draining (by destructors,
    // for instance) are released in the same call.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
};

}  // namespace engine
