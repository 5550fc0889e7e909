#pragma once

#include <string>

// The stand-in art generated at build time from tools/artstubs/frames.txt.
namespace artstubs {

// The build folder that holds the generated sheets and images.
std::string folder();

// Makes the stand-ins findable by the engine's file lookup, after the resource root: a real file of the
// same name in the resources wins. Safe to call more than once.
void useStandInArt();

// Loads every generated sheet into the shared sprite-frame cache, as the loading scene registers the real
// ones, after useStandInArt(); returns how many sheets it found.
int registerStandInSheets();

}  // namespace artstubs
