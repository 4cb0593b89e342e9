// The plug-in author's helpers: everything of include/ulk/support in one include.
//
// Header-only and installed with the SDK; a plug-in that uses them links
// nothing but libulk. They are built only on the public interface, so a
// module can mix them freely with the raw classes:
//
//   effect.h        EffectInfo and ULK_EFFECT / ULK_MODELS: the model class and entry points
//   effect_base.h   EffectBase: an instance that reads and produces the region asked for
//   param_makers.h  Real, Integer, Boolean, List, Text, ColourRGB, ... Add, Find
//   rgb_view.h      RgbView: interleaved RGB pixels of 8 or 16 bits as floats
//   yuv_view.h      YuvView: packed 4:2:2 pixels (UYVY, YUYV, with alpha) as floats
//   view_base.h     what every view does: Part, Fill, Outline, CopyTo
//   frames.h        Frames: inputs and output bound and checked, the region clipped,
//                   ForEachRow / ForEachPixel over it; PictureSize
//   pixel_block.h   PixelBlock: a rectangle of pixels as floats in host memory
//   pixel_math.h    SetOpaque, Mix, MixInto, SmoothStep on float pixels
//   ramp.h          LinearRamp, RadialRamp: 0..1 across the picture, per pixel
//   bitmap_text.h   BitmapText: a line of text in a 5 x 7 dot font
//   picture_rect.h  rectangles in picture units: ordering, clamping, the pixels inside
//   host_memory.h   HostMemory: scratch memory from the host, given back on scope exit
//   overlay_mapping.h  VideoMapping: overlay surface pixels <-> picture units
//   overlay_param.h OverlayParam: a parameter read and keyed at the current time
//   drag_overlay.h  DragOverlay: an overlay's press, drag and release
//   region.h        clipping, growing and measuring ulkBounds
//   channel_plane.h what the views are made of
//
// No inline function here holds a static local variable, and every name is
// hidden from the module's exports, so a module using them unloads cleanly.
#ifndef ULK_SUPPORT_SUPPORT_H
#define ULK_SUPPORT_SUPPORT_H

#include "ulk/support/bitmap_text.h"
#include "ulk/support/channel_plane.h"
#include "ulk/support/drag_overlay.h"
#include "ulk/support/effect.h"
#include "ulk/support/effect_base.h"
#include "ulk/support/frames.h"
#include "ulk/support/host_memory.h"
#include "ulk/support/overlay_mapping.h"
#include "ulk/support/overlay_param.h"
#include "ulk/support/param_makers.h"
#include "ulk/support/ramp.h"
#include "ulk/support/picture_rect.h"
#include "ulk/support/pixel_block.h"
#include "ulk/support/pixel_math.h"
#include "ulk/support/region.h"
#include "ulk/support/rgb_view.h"
#include "ulk/support/view_base.h"
#include "ulk/support/yuv_view.h"

#endif  // ULK_SUPPORT_SUPPORT_H
