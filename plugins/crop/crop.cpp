// Crop: keeps a rectangle of the picture and clears the rest to transparent
// black, with an overlay that edits the rectangle on the viewer.
//
// "Rectangle" is in picture units, 0..1 across and down, so one setting fits
// every resolution; its corners may come in either order, values past the
// picture (infinities too) count as its edge and NaN as 0. A pixel is kept when
// its centre lies inside. The overlay draws the outline and corner handles and
// drags them in mode "Move" (the whole rectangle) or "Resize" (one corner),
// keying the rectangle at the instance's current time.
#include <algorithm>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

class Crop : public ulkInstance_v1 {
  public:
    bool DefineParameters() override { return Add(this, Rect("Rectangle", "rect", &mRect)); }
    // A rectangle over the whole picture changes nothing: the host copies the input.
    bool HasEffect() override { return !CoversPicture(mRect); }
    // Only the kept rectangle is read, and only it is not cleared.
    void GetInputSize(ulkBounds* bounds) override { NarrowToKept(bounds); }
    void GetOutputSize(ulkBounds* bounds) override { NarrowToKept(bounds); }

    bool Execute(const ulkBounds* bounds) override {
        Frames<1> frames(this, bounds, "Crop");
        if (!frames.Ready()) return frames.Answer();
        ulkBounds kept = PixelsInside(mRect, frames.Out().Width(), frames.Out().Height());
        IntersectRegion(&kept, frames.Region());
        const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        frames.Out().Fill(frames.Region(), clear);  // then the kept pixels over it
        frames.In(0).Part(kept).CopyTo(frames.Out().Part(kept));
        return true;
    }

  private:
    void NarrowToKept(ulkBounds* bounds) {
        int width, height;
        if (!bounds || !PictureSize(this, &width, &height)) return;  // size not known yet
        const ulkBounds kept = PixelsInside(mRect, width, height);
        if (IsEmpty(kept))
            *bounds = EmptyRegion();
        else
            IntersectRegion(bounds, kept);
    }

    ulkRect2D mRect = {0.1, 0.1, 0.9, 0.9};
};

enum OverlayMode { kModeMove = 0, kModeResize = 1 };
const float kAmber[4] = {1.0f, 0.75f, 0.0f, 1.0f};
const int kHandle = 3;             // handles reach 3 pixels around a corner
const double kGrabDistance = 8.0;  // surface pixels
const int kWhole = 4;              // what a drag holds besides a corner 0..3: everything

class CropOverlay : public DragOverlay {
  public:
    void DefineOverlay() override {
        AddMode("Move");
        AddMode("Resize");
    }

    void Draw(bool) override {
        RgbView surface;
        const OverlayParam<ulkPRect2D> rect(this, "rect");
        if (!rect || !surface.Bind(GetOverlayBuffer())) return;
        // The outline on the first and last kept pixel of each side, handles on its corners.
        const ulkBounds box = VideoMapping(this).ToSurface(OrderedInPicture(rect.Get()));
        surface.Outline(box, kAmber);
        for (int x : {box.left, box.right})
            for (int y : {box.top, box.bottom}) surface.Fill(Around(x, y, kHandle), kAmber);
    }

  private:
    // Resize grabs the corner nearest the mouse, Move the rectangle under it.
    int Grab(double x, double y) override {
        const OverlayParam<ulkPRect2D> rect(this, "rect");
        if (!rect) return kNothing;
        mStart = rect.Get();
        const auto corners = Corners(mStart);  // corner c: bit 0 picks x2, bit 1 y2
        if (GetMode() == kModeResize)
            return VideoMapping(this).Nearest(corners.data(), 4, x, y, kGrabDistance);
        return Contains(OrderedInPicture(mStart), Start()) ? kWhole : kNothing;
    }

    // Applies the drag so far to the rectangle as it was at mouse-down, and keys it.
    bool DragTo(double x, double y) override {
        const OverlayParam<ulkPRect2D> rect(this, "rect");
        if (!rect) return false;
        const ulkPoint2D at = VideoMapping(this).ToPicture(x, y);
        ulkRect2D r = mStart;
        if (Held() == kWhole) {  // by the mouse's travel, but not past the picture's edges
            const ulkRect2D o = OrderedInPicture(mStart);
            const double du = std::clamp(at.x - Start().x, -o.x1, 1.0 - o.x2);
            const double dv = std::clamp(at.y - Start().y, -o.y1, 1.0 - o.y2);
            r = {mStart.x1 + du, mStart.y1 + dv, mStart.x2 + du, mStart.y2 + dv};
        } else {
            (Held() & 1 ? r.x2 : r.x1) = InPicture(at.x);
            (Held() & 2 ? r.y2 : r.y1) = InPicture(at.y);
        }
        return rect.Key(r);
    }

    ulkRect2D mStart = {0, 0, 0, 0};
};

}  // namespace

ULK_EFFECT_WITH_OVERLAY(Crop, CropOverlay,
                        EffectInfo("Crop", kPluginTypeFilter, "com.ulk.samples.crop")
                            .Vendor("ULK Samples")
                            .Category("Transform")
                            .Description("Keeps a rectangle of the picture, editable on the viewer")
                            .Version(1.0f)
                            .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
