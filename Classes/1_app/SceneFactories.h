#pragma once

// The scene switcher's table of scenes: hands `GameTransition` the factory of every scene it can open. The
// start-up calls it once, before the first switch; calling it again changes nothing.
namespace scene_factories {

void registerAll();

}  // namespace scene_factories
