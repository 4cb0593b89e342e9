#include "ulk_tools/signal_exit.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "ulk_hostkit/atomic_file.h"

namespace ulk_tools {

namespace {

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    return set;
}

[[noreturn]] void AwaitAndDie(sigset_t set) {
    int sig = 0;
    while (sigwait(&set, &sig) != 0) {
    }
    ulk_hostkit::RemoveTemporariesForExit();
    std::signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(sig);  // delivered to this thread, the only one with it unblocked
    _exit(128 + sig);
}

}  // namespace

void CleanUpOnSignals() {
    const sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(AwaitAndDie, set).detach();
}

}  // namespace ulk_tools
