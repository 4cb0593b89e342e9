// DragOverlay: an overlay edited by dragging with the mouse.
//
// Most overlays do one thing with the mouse: press on something, drag it,
// let go. DragOverlay answers the three mouse events for that. A press asks
// Grab what lies under the pointer, a number of the overlay's own (a handle,
// a shape) or kNothing; while something is held, every move and the release
// go to DragTo, and the release ends the drag. An event answers true when
// the overlay used it. Start keeps where the press was in picture units, so
// DragTo can apply the pointer's travel to the value as it was at the press
// rather than add up rounding move by move. Positions given are in surface
// pixels, as the host sends them.
#ifndef ULK_SUPPORT_DRAG_OVERLAY_H
#define ULK_SUPPORT_DRAG_OVERLAY_H

#include <cstdint>

#include "ulk/support/overlay_mapping.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// An overlay whose mouse events are presses, drags and releases.
class DragOverlay : public ulkOverlay_v1 {
  public:
    /// Grabs what lies under the pointer; true when there was something.
    bool OnMouseDown(double x, double y, uint32_t) override {
        mStart = VideoMapping(this).ToPicture(x, y);
        mHeld = Grab(x, y);
        return mHeld != kNothing;
    }
    /// Drags what is held.
    bool OnMouseMove(double x, double y, uint32_t) override {
        return mHeld != kNothing && DragTo(x, y);
    }
    /// Drags what is held to the release point and lets go.
    bool OnMouseUp(double x, double y, uint32_t) override {
        const bool used = mHeld != kNothing && DragTo(x, y);
        mHeld = kNothing;
        return used;
    }

  protected:
    /// What Grab answers when nothing lies under the pointer.
    static constexpr int kNothing = -1;

    /// What lies under the pointer at surface position (x, y), or kNothing.
    virtual int Grab(double x, double y) = 0;
    /// Moves what is held to surface position (x, y); false when nothing changed.
    virtual bool DragTo(double x, double y) = 0;

    /// What the press grabbed (kNothing between drags).
    int Held() const { return mHeld; }
    /// Where the press was, in picture units.
    const ulkPoint2D& Start() const { return mStart; }

  private:
    int mHeld = kNothing;
    ulkPoint2D mStart = {0.0, 0.0};
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_DRAG_OVERLAY_H
