#include "artstubs/StandInArt.h"

#include "engine/files/FileUtils.h"

namespace artstubs {

std::string folder() {
    return TOLVAREK_ART_STUBS_DIR;
}

void useStandInArt() {
    engine::FileUtils::getInstance()->addFallbackSearchPath(folder());
}

}  // namespace artstubs
