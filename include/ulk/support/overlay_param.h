// OverlayParam: a parameter of the overlay's instance at the current time.
//
// An overlay shows and edits its instance's parameters at the frame the host
// is showing, the instance's current time. OverlayParam<Kind> finds the
// parameter by identifier (false when the instance has none of that kind),
// Get reads its value at that time and Key sets a key there and tells the
// host the parameters changed, so that it redraws and saves them; dragging a
// handle thus animates the parameter straight from the viewer. Made when an
// event arrives and dropped after it, like the instance's own pointers.
#ifndef ULK_SUPPORT_OVERLAY_PARAM_H
#define ULK_SUPPORT_OVERLAY_PARAM_H

#include <utility>

#include "ulk/support/param_makers.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// One parameter of kind Kind (ulkPRect2D, ulkPPoint2D, ulkPNumber, ...).
template <class Kind>
class OverlayParam {
  public:
    /// The value type: ulkRect2D for ulkPRect2D, double for ulkPNumber, ...
    using Value = decltype(std::declval<Kind&>().GetValue(0.0));

    /// The overlay's instance's parameter with the identifier.
    OverlayParam(ulkOverlay_v1* overlay, const char* id)
        : mInstance(overlay->GetInstance()), mParam(Find<Kind>(mInstance, id)) {}

    /// Whether the instance has the parameter, of this kind.
    explicit operator bool() const { return mParam != nullptr; }
    /// The value at the instance's current time.
    Value Get() const { return mParam->GetValue(mInstance->GetTime()); }
    /// Keys value at the current time and tells the host; true.
    bool Key(const Value& value) const {
        mParam->SetValue(mInstance->GetTime(), value);
        mInstance->SetHostParametersModified(true);
        return true;
    }

  private:
    ulkInstance_v1* mInstance;
    Kind* mParam;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_OVERLAY_PARAM_H
