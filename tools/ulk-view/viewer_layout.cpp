/*
 * Splits a window into the picture area on the left, the parameter panel on the right and the
 * timeline under the picture. It then fits the frame into the picture area at the largest scale
 * that keeps its displayed aspect, centred there.
 */
#include "viewer_layout.h"

#include <algorithm>
#include <cmath>

namespace ulk_view {

ViewerLayout ComputeLayout(int windowWidth, int windowHeight, int frameWidth, int frameHeight,
                           double pixelAspect) {
    ViewerLayout layout;
    // Capped at half the window, so a small window still leaves room for the picture.
    const int panel = std::min(kPanelWidth, windowWidth / 2);
    const int timeline = std::min(kTimelineHeight, windowHeight / 2);
    layout.picture = {0, 0, std::max(1, windowWidth - panel), std::max(1, windowHeight - timeline)};
    layout.panel = {layout.picture.width, 0, panel, windowHeight};
    layout.timeline = {0, layout.picture.height, layout.picture.width, timeline};

    // The frame as it is displayed: pixelAspect stretches it across.
    const double shownWidth = std::max(1, frameWidth) * (pixelAspect > 0 ? pixelAspect : 1.0);
    const double shownHeight = std::max(1, frameHeight);
    // For a 1280 x 720 window the picture area is 940 x 648. A 720 x 576 frame at pixelAspect 1
    // gets scale min(1.306, 1.125) = 1.125, so the video is 810 x 648 at (65, 0).
    const double scale =
        std::min(layout.picture.width / shownWidth, layout.picture.height / shownHeight);
    PixelRect& video = layout.video;
    video.width =
        std::clamp(static_cast<int>(std::lround(shownWidth * scale)), 1, layout.picture.width);
    video.height =
        std::clamp(static_cast<int>(std::lround(shownHeight * scale)), 1, layout.picture.height);
    video.x = (layout.picture.width - video.width) / 2;
    video.y = (layout.picture.height - video.height) / 2;
    return layout;
}

}  // namespace ulk_view
