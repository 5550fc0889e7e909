// Prints the configuration this process started with, one "name=value" per line; with an argument, also the
// display text of that enciphered text.
#include <cstdio>
#include <cstring>

#include "6_state/DeploymentSettings.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"

int main(int argc, char** argv) {
    std::printf("product_meta_k7=%s\n", game_config::__PRODUCT_META_K7__.c_str());
    std::printf("product_meta=%s\n", game_config::__PRODUCT_META__.c_str());
    std::printf("test_meta=%s\n", game_config::__TEST_META__.c_str());
    std::printf("local_meta=%s\n", game_config::__LOCAL_META__.c_str());
    std::printf("switch_test=%s\n", deployment::profileSwitchName(0).c_str());
    if (argc > 1) {
        std::printf("plain=%s\n",
                    Utils::outputString(argv[1], static_cast<unsigned>(std::strlen(argv[1]))).c_str());
    }
    return 0;
}
