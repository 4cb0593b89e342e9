// Where the parts of the viewer's window go: the picture area (left), the parameter panel
// (right) and the timeline with the status line (bottom), and where the frame sits inside
// the picture area, letterboxed at the largest size that keeps its display aspect.
#ifndef ULK_VIEW_VIEWER_LAYOUT_H
#define ULK_VIEW_VIEWER_LAYOUT_H

namespace ulk_view {

/// A rectangle in pixels: its top-left corner and its size.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    /// True when (px, py) lies inside.
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

/// The window split into its parts, all in window pixels except video.
struct ViewerLayout {
    PixelRect picture;   ///< the picture area: the overlay's surface
    PixelRect panel;     ///< the parameter panel
    PixelRect timeline;  ///< the timeline and the status line
    PixelRect video;     ///< the frame inside the picture area, in picture-area pixels
};

/// Width of the parameter panel and height of the timeline, in window pixels.
constexpr int kPanelWidth = 340;
constexpr int kTimelineHeight = 72;

/// The layout of a window of windowWidth x windowHeight showing frames of frameWidth x
/// frameHeight whose pixels are pixelAspect times as wide as high. The picture area is at
/// least 1 x 1; the video rectangle is centred in it and at least 1 x 1.
ViewerLayout ComputeLayout(int windowWidth, int windowHeight, int frameWidth, int frameHeight,
                           double pixelAspect);

}  // namespace ulk_view

#endif  // ULK_VIEW_VIEWER_LAYOUT_H
