// Crop: keeps a rectangle of the picture and clears the rest to transparent
// black, with an overlay that edits the rectangle on the viewer.
//
// "Rectangle" is in picture units, 0..1 across and down, so one setting fits
// every resolution; its corners may come in either order, values past the
// picture (infinities too) count as its edge and NaN as 0. A pixel is kept when its
// centre lies inside. The overlay draws the outline and corner handles and
// drags them in mode "Move" (the whole rectangle) or "Resize" (one corner),
// keying the rectangle at the instance's current time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

/// v limited to 0..1; NaN becomes 0, so no cast below meets a value out of range.
double Unit(double v) {
    return v > 0.0 ? std::min(v, 1.0) : 0.0;
}

/// The rectangle inside the picture, corners in order: x1 <= x2, y1 <= y2.
ulkRect2D Ordered(const ulkRect2D& r) {
    const double x1 = Unit(r.x1), y1 = Unit(r.y1), x2 = Unit(r.x2), y2 = Unit(r.y2);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

/// The pixels whose centres lie in the rectangle: x1 <= (x + 0.5) / width < x2.
ulkBounds KeptPixels(const ulkRect2D& rect, int width, int height) {
    const ulkRect2D r = Ordered(rect);
    auto first = [](double edge, int size) { return int(std::ceil(edge * size - 0.5)); };
    return {first(r.x1, width), first(r.y1, height), first(r.x2, width) - 1,
            first(r.y2, height) - 1};
}

class Crop : public ulkInstance_v1 {
  public:
    bool DefineParameters() override { return Add(this, Rect("Rectangle", "rect", &mRect)); }
    // A rectangle over the whole picture changes nothing: the host copies the input.
    bool HasEffect() override {
        const ulkRect2D r = Ordered(mRect);
        return !(r.x1 <= 0.0 && r.y1 <= 0.0 && r.x2 >= 1.0 && r.y2 >= 1.0);
    }
    // Only the kept rectangle is read, and only it is not cleared.
    void GetInputSize(ulkBounds* bounds) override { NarrowToKept(bounds); }
    void GetOutputSize(ulkBounds* bounds) override { NarrowToKept(bounds); }

    bool Execute(const ulkBounds* bounds) override {
        Frames<1> frames(this, bounds, "Crop");
        if (!frames.Ready()) return frames.Answer();
        const ulkBounds region = frames.Region();
        const ulkBounds kept = KeptPixels(mRect, frames.Out().Width(), frames.Out().Height());
        const int from = std::max(region.left, kept.left), to = std::min(region.right, kept.right);
        std::vector<float> row(size_t(RegionWidth(region)) * 4);
        for (int y = region.top; y <= region.bottom; ++y) {
            std::fill(row.begin(), row.end(), 0.0f);
            if (y >= kept.top && y <= kept.bottom && from <= to)
                frames.In(0).ReadRow(from, y, to - from + 1, &row[size_t(from - region.left) * 4]);
            frames.Out().WriteRow(region.left, y, RegionWidth(region), row.data());
        }
        return true;
    }

  private:
    void NarrowToKept(ulkBounds* bounds) {
        ulkImage* frame = dynamic_cast<ulkImage*>(GetOutput(0));
        if (!frame) frame = dynamic_cast<ulkImage*>(GetInput(0));
        if (!bounds || !frame) return;  // without a frame the picture size is not known
        const ulkBounds kept = KeptPixels(mRect, frame->GetWidth(), frame->GetHeight());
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
const int kNone = -1, kWhole = 4;  // what a drag holds: nothing, a corner 0..3, everything

class CropOverlay : public ulkOverlay_v1 {
  public:
    void DefineOverlay() override {
        AddMode("Move");
        AddMode("Resize");
    }

    void Draw(bool) override {
        RgbView surface;
        auto* rect = Find<ulkPRect2D>(GetInstance(), "rect");
        if (!rect || !surface.Bind(GetOverlayBuffer())) return;
        const ulkRect2D r = Ordered(rect->GetValue(GetInstance()->GetTime()));
        const VideoMapping m(this);
        // The outline on the first and last kept pixel of each side.
        const int x1 = int(std::lround(m.ToSurfaceX(r.x1))),
                  y1 = int(std::lround(m.ToSurfaceY(r.y1)));
        const int x2 = int(std::lround(m.ToSurfaceX(r.x2))) - 1;
        const int y2 = int(std::lround(m.ToSurfaceY(r.y2))) - 1;
        for (const ulkBounds& side : {ulkBounds{x1, y1, x2, y1}, ulkBounds{x1, y2, x2, y2},
                                      ulkBounds{x1, y1, x1, y2}, ulkBounds{x2, y1, x2, y2}})
            surface.Fill(side, kAmber);
        for (int cx : {x1, x2})
            for (int cy : {y1, y2})
                surface.Fill({cx - kHandle, cy - kHandle, cx + kHandle, cy + kHandle}, kAmber);
    }

    bool OnMouseDown(double x, double y, uint32_t) override {
        auto* rect = Find<ulkPRect2D>(GetInstance(), "rect");
        mDrag = kNone;
        if (!rect) return false;
        const VideoMapping m(this);
        mStart = rect->GetValue(GetInstance()->GetTime());
        mStartU = m.ToPictureX(x);
        mStartV = m.ToPictureY(y);
        const ulkRect2D o = Ordered(mStart);
        double best = kGrabDistance;  // Resize: the nearest corner within reach
        for (int corner = 0; corner < 4 && GetMode() == kModeResize; ++corner) {
            const double distance =
                std::hypot(m.ToSurfaceX(Corner(corner).x) - x, m.ToSurfaceY(Corner(corner).y) - y);
            if (distance <= best) {
                best = distance;
                mDrag = corner;
            }
        }
        if (GetMode() != kModeResize && mStartU >= o.x1 && mStartU <= o.x2 && mStartV >= o.y1 &&
            mStartV <= o.y2)
            mDrag = kWhole;
        return mDrag != kNone;
    }
    bool OnMouseMove(double x, double y, uint32_t) override { return DragTo(x, y); }
    bool OnMouseUp(double x, double y, uint32_t) override {
        const bool handled = DragTo(x, y);
        mDrag = kNone;
        return handled;
    }

  private:
    // Corner 0..3 of the rectangle at mouse-down: bit 0 picks x2 over x1, bit 1 y2 over y1.
    ulkPoint2D Corner(int corner) const {
        return {corner & 1 ? mStart.x2 : mStart.x1, corner & 2 ? mStart.y2 : mStart.y1};
    }

    // Applies the drag so far to the rectangle as it was at mouse-down, and keys it.
    bool DragTo(double x, double y) {
        auto* rect = Find<ulkPRect2D>(GetInstance(), "rect");
        if (mDrag == kNone || !rect) return false;
        const VideoMapping m(this);
        ulkRect2D r = mStart;
        if (mDrag == kWhole) {  // by the mouse's travel, but not past the picture's edges
            const ulkRect2D o = Ordered(mStart);
            const double du = std::clamp(m.ToPictureX(x) - mStartU, -o.x1, 1.0 - o.x2);
            const double dv = std::clamp(m.ToPictureY(y) - mStartV, -o.y1, 1.0 - o.y2);
            r = {mStart.x1 + du, mStart.y1 + dv, mStart.x2 + du, mStart.y2 + dv};
        } else {
            (mDrag & 1 ? r.x2 : r.x1) = Unit(m.ToPictureX(x));
            (mDrag & 2 ? r.y2 : r.y1) = Unit(m.ToPictureY(y));
        }
        rect->SetValue(GetInstance()->GetTime(), r);
        GetInstance()->SetHostParametersModified(true);  // the host redraws and saves
        return true;
    }

    int mDrag = kNone;
    ulkRect2D mStart = {0, 0, 0, 0};
    double mStartU = 0.0, mStartV = 0.0;
};

}  // namespace

ULK_EFFECT_WITH_OVERLAY(Crop, CropOverlay,
                        EffectInfo("Crop", kPluginTypeFilter)
                            .Identifier("com.ulk.samples.crop")
                            .Vendor("ULK Samples")
                            .Category("Transform")
                            .Description("Keeps a rectangle of the picture, editable on the viewer")
                            .Version(1.0f)
                            .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
