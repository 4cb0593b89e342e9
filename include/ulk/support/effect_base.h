// EffectBase: an instance whose regions are the ones the host asks for.
//
// A host renders part of a frame by asking the instance which rectangle of
// its inputs it reads (GetInputSize) and which rectangle of the output it
// produces (GetOutputSize), each starting from the region it wants. The raw
// ulkInstance_v1 answers an empty rectangle to both; most effects compute
// each output pixel from the input pixels under it and produce what is asked,
// so they answer the region unchanged, which is what EffectBase does. An
// effect that reads around its pixels (a blur) or produces less (a crop)
// overrides the answer it changes.
#ifndef ULK_SUPPORT_EFFECT_BASE_H
#define ULK_SUPPORT_EFFECT_BASE_H

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// An instance that reads and produces the region asked for.
class EffectBase : public ulkInstance_v1 {
  public:
    /// Leaves the region as asked: each output pixel needs the input pixels under it.
    void GetInputSize(ulkBounds*) override {}
    /// Leaves the region as asked: the effect renders all of it.
    void GetOutputSize(ulkBounds*) override {}
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_EFFECT_BASE_H
