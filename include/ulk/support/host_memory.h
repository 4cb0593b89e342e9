// HostMemory: working memory from the host's callbacks, given back on scope exit.
//
// A host may keep pools of its own, so an effect's scratch memory should come
// from the instance's AllocMem. HostMemory<T> asks for count elements and
// hands them back through FreeMem when it goes out of scope. When the host
// has none to give, the buffer is empty (false) and the instance's error
// record says why. AllocMem and FreeMem both clear the record, so each buffer
// puts back a status recorded before it: the first reason survives the
// buffers made and released after it. The elements are not initialised. Not
// copyable; one thread at a time.
#ifndef ULK_SUPPORT_HOST_MEMORY_H
#define ULK_SUPPORT_HOST_MEMORY_H

#include <cstddef>
#include <type_traits>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// count elements of T from the instance's host.
template <class T>
class HostMemory {
    static_assert(std::is_trivially_copyable<T>::value, "host memory holds plain values");

  public:
    HostMemory(ulkInstance_v1* instance, size_t count) : mInstance(instance) {
        const ulkErrorStatus before = instance->GetError();
        mData = static_cast<T*>(instance->AllocMem(count * sizeof(T)));
        if (mData && before != kErrorNone) instance->SetError(before);
    }
    ~HostMemory() {
        if (!mData) return;
        const ulkErrorStatus status = mInstance->GetError();
        mInstance->FreeMem(mData);
        if (status != kErrorNone) mInstance->SetError(status);
    }
    HostMemory(const HostMemory&) = delete;
    HostMemory& operator=(const HostMemory&) = delete;

    /// Whether the host gave the memory.
    explicit operator bool() const { return mData != nullptr; }
    T* get() const { return mData; }

  private:
    ulkInstance_v1* mInstance;
    T* mData;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_HOST_MEMORY_H
