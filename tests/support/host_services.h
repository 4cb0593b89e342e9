// The services a host installs before it opens modules, shared by the suites and the
// benchmarks (no test framework here).
#ifndef ULK_TEST_HOST_SERVICES_H
#define ULK_TEST_HOST_SERVICES_H

#include <cstdlib>

#include "ulk/ulk.h"

/// Installs alloc and release as the model's, instance's and overlay's memory callbacks
/// (null removes them).
inline void InstallHostServices(ulkAllocCallback alloc = &std::malloc,
                                ulkFreeCallback release = &std::free) {
    ulkHostModel::SetAllocCallback(alloc);
    ulkHostModel::SetFreeCallback(release);
    ulkHostInstance::SetAllocCallback(alloc);
    ulkHostInstance::SetFreeCallback(release);
    ulkHostOverlay::SetAllocCallback(alloc);
    ulkHostOverlay::SetFreeCallback(release);
}

/// An exported extra of the model's module (a test hook), or null.
template <typename Proc>
Proc ModuleSymbol(const ulkHostModel& model, const char* name) {
    if (!model.GetDLL()) return nullptr;
    return reinterpret_cast<Proc>(const_cast<void*>(model.GetDLL()->GetSymbol(name)));
}

#endif  // ULK_TEST_HOST_SERVICES_H
