// A module that crashes as soon as it is asked how many models it has: what a broken
// plug-in on a user's search path does to whoever describes it.
#include <csignal>

#include "ulk/ulk.h"

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    std::raise(SIGSEGV);
    return 1;
}
