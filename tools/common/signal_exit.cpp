#include "ulk_tools/signal_exit.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <cerrno>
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

// Posted by the waiting thread once it has started: see CleanUpOnSignals.
sem_t gStarted;

[[noreturn]] void AwaitAndDie(sigset_t set) {
    sem_post(&gStarted);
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
    // Returns only once the thread runs its own code. A thread still starting may hold the
    // allocator's or the thread list's lock, and a child forked from this process then (the
    // catalogue describes modules in children) would wait for that lock for ever.
    sem_init(&gStarted, 0, 0);
    std::thread(AwaitAndDie, set).detach();
    while (sem_wait(&gStarted) != 0 && errno == EINTR) {
    }
}

}  // namespace ulk_tools
