#pragma once

#include <string>

#include "engine/actions/Animation.h"
#include "engine/base/Map.h"

namespace engine {

// Animations by name, shared by every screen that plays them.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Stores the animation under the name, replacing any other.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation under the name, or null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    Map<std::string, Animation*> animations_;
};

}  // namespace engine
