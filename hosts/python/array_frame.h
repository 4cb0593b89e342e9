// numpy arrays as hostkit frames: a height x width x channels array of uint8 or uint16 seen
// in place (rows any distance apart, pixels tight within a row), and the pixel layouts the
// Python module names by text ("RGBA", "BGR", "UYVY", ...).
#ifndef ULK_PYTHON_ARRAY_FRAME_H
#define ULK_PYTHON_ARRAY_FRAME_H

#include <pybind11/numpy.h>

#include <string>

#include "ulk_hostkit/host_frame.h"

namespace ulk_python {

/// A pixel order by name and the number of array channels it takes.
struct ArrayLayout {
    ulkImgFormat code = kImgFormatRGBA;
    int channels = 4;  ///< samples per pixel in the array's last axis (2 for the 4:2:2 orders)
};

/// The layout a format= argument names; ValueError listing the names for any other text.
ArrayLayout ParseLayout(const std::string& name);

/// 8 or 16 for a uint8 or native-order uint16 array; TypeError naming role otherwise.
int BitDepthOf(const pybind11::array& array, const std::string& role);
/// The same for a dtype.
int BitDepthOf(const pybind11::dtype& type, const std::string& role);

/// The frame that views array in place. ValueError naming role when the array is not
/// height x width x channels with tight pixels, its rows do not run top to bottom, or the
/// layout does not fit it; TypeError for a dtype other than uint8 or uint16.
ulk_hostkit::HostFrame FrameOfArray(const pybind11::array& array, const ArrayLayout& layout,
                                    const std::string& role);

/// A new C-contiguous height x width x channels array of the given depth (not cleared).
pybind11::array NewFrameArray(int width, int height, const ArrayLayout& layout, int bitDepth);

}  // namespace ulk_python

#endif  // ULK_PYTHON_ARRAY_FRAME_H
