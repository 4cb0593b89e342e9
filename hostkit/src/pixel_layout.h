// Where each sample of a pixel lies for the layouts hostkit converts.
#ifndef ULK_HOSTKIT_PIXEL_LAYOUT_H
#define ULK_HOSTKIT_PIXEL_LAYOUT_H

#include "ulk_hostkit/host_frame.h"

namespace ulk_hostkit {

/// Sample positions inside one pixel of an RGB-family layout (-1: no alpha), and the count.
struct RgbLayout {
    int r, g, b, a;
    int samples;
};

/// True for the interleaved RGB family (RGB, RGBA, BGR, ABGR, ARGB, BGRA).
bool IsRgbFamily(ulkImgFormat code);
/// True for the packed 4:2:2 layouts hostkit handles (UYVY, YUYV).
bool IsPacked422(ulkImgFormat code);
/// The sample positions of an RGB-family code.
RgbLayout LayoutOf(ulkImgFormat code);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_PIXEL_LAYOUT_H
