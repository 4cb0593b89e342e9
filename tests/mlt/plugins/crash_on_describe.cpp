// A module that crashes as soon as it is started: describing it must not take the host down.
#include <cstdlib>

#include "ulk/ulk.h"

ULK_PLUGIN_EXPORT bool ulkStartUp_v1(unsigned char*) {
    std::abort();
}
ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 1;
}
