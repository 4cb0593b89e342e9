// Holds RegistryLock() for a scope, except in a child process RunInChild started: there the
// lock's copy belongs to a thread the child does not have, and the child has one thread only.
#ifndef ULK_HOSTKIT_REGISTRY_GUARD_H
#define ULK_HOSTKIT_REGISTRY_GUARD_H

#include "ulk_hostkit/child_process.h"
#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

class RegistryGuard {
  public:
    RegistryGuard() : mLocked(!InChildProcess()) {
        if (mLocked) RegistryLock().lock();
    }
    ~RegistryGuard() {
        if (mLocked) RegistryLock().unlock();
    }
    RegistryGuard(const RegistryGuard&) = delete;
    RegistryGuard& operator=(const RegistryGuard&) = delete;

  private:
    bool mLocked;
};

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_REGISTRY_GUARD_H
