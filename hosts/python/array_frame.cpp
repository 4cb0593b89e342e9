/*
 * Checks numpy arrays and turns them into hostkit frames, and makes new arrays for output.
 * ParseLayout maps a format name to a pixel code and channel count. BitDepthOf accepts only uint8
 * and native uint16. FrameOfArray checks dtype, shape, channel count, emptiness and strides, then
 * points a HostFrame at the array's own buffer. NewFrameArray makes arrays in the shape
 * FrameOfArray expects.
 */
#include "array_frame.h"

#include <cstdint>

namespace py = pybind11;

namespace ulk_python {
namespace {

struct NamedLayout {
    const char* name;
    ArrayLayout layout;
};

const NamedLayout kLayouts[] = {
    {"RGBA", {kImgFormatRGBA, 4}}, {"BGRA", {kImgFormatBGRA, 4}}, {"ARGB", {kImgFormatARGB, 4}},
    {"ABGR", {kImgFormatABGR, 4}}, {"RGB", {kImgFormatRGB, 3}},   {"BGR", {kImgFormatBGR, 3}},
    {"UYVY", {kImgFormatUYVY, 2}}, {"YUYV", {kImgFormatYUYV, 2}},
};

std::string ShapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t i = 0; i < array.ndim(); ++i)
        text += (i ? ", " : "") + std::to_string(array.shape(i));
    // Shape (5,) gives "(5,)", in Python's own tuple style, and shape (2, 3, 4) gives "(2, 3, 4)".
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// Pixels must be tight within a row: channel after channel, pixel after pixel.
void CheckStrides(const py::array& array, const std::string& role) {
    const py::ssize_t item = array.itemsize();
    const py::ssize_t width = array.shape(1), channels = array.shape(2);
    // For a uint16 RGBA array, item is 2 and channels 4, so the expected strides are 8 bytes per
    // pixel and 2 per channel.
    if (array.strides(2) != item || array.strides(1) != channels * item)
        throw py::value_error(role + ": pixels are not contiguous within a row (strides " +
                              std::to_string(array.strides(1)) + ", " +
                              std::to_string(array.strides(2)) + " bytes; expected " +
                              std::to_string(channels * item) + ", " + std::to_string(item) + ")");
    // A row stride must cover at least one row of pixels. A 1920-wide uint8 RGBA array needs 7680
    // bytes or more, so a flipped array with a negative stride fails. The row stride of a
    // single-row array is not checked.
    if (array.shape(0) > 1 && array.strides(0) < width * channels * item)
        throw py::value_error(role +
                              ": rows must run top to bottom at least one row apart (row "
                              "stride " +
                              std::to_string(array.strides(0)) + " bytes)");
}

}  // namespace

ArrayLayout ParseLayout(const std::string& name) {
    std::string known;
    for (const NamedLayout& entry : kLayouts) {
        if (name == entry.name) return entry.layout;
        // The accepted names are gathered while searching, so the error lists every one of them in
        // table order.
        known += known.empty() ? entry.name : std::string(", ") + entry.name;
    }
    throw py::value_error("format '" + name + "' is not one of " + known);
}

int BitDepthOf(const py::array& array, const std::string& role) {
    return BitDepthOf(array.dtype(), role);
}

int BitDepthOf(const py::dtype& type, const std::string& role) {
    if (type.kind() == 'u' && type.itemsize() == 1) return 8;
    // A byte-swapped uint16 array fails here and reaches the TypeError below.
    if (type.kind() == 'u' && type.itemsize() == 2 && type.attr("isnative").cast<bool>()) return 16;
    throw py::type_error(role + ": dtype " + type.attr("name").cast<std::string>() +
                         " is not uint8 or uint16 (in the machine's byte order)");
}

ulk_hostkit::HostFrame FrameOfArray(const py::array& array, const ArrayLayout& layout,
                                    const std::string& role) {
    // The dtype is checked first, so a wrong dtype raises TypeError even when the shape is also
    // wrong.
    const int depth = BitDepthOf(array, role);
    if (array.ndim() != 3)
        throw py::value_error(role + ": expected a height x width x channels array, got shape " +
                              ShapeText(array));
    if (array.shape(2) != layout.channels)
        throw py::value_error(role + ": the format takes " + std::to_string(layout.channels) +
                              " channels, the array has " + std::to_string(array.shape(2)));
    if (array.shape(0) == 0 || array.shape(1) == 0)
        throw py::value_error(role + ": the array is empty, shape " + ShapeText(array));
    CheckStrides(array, role);
    ulk_hostkit::HostFrame frame;
    // The frame points at the array's own buffer, so a render into it writes straight into the
    // numpy array.
    frame.data = const_cast<void*>(array.data());
    frame.height = static_cast<int>(array.shape(0));
    frame.width = static_cast<int>(array.shape(1));
    // A single row's outer stride is not checked, so the row length is taken as width times the
    // pixel stride.
    frame.rowBytes = array.shape(0) > 1 ? static_cast<size_t>(array.strides(0))
                                        : static_cast<size_t>(array.shape(1) * array.strides(1));
    frame.format = {layout.code, depth};
    std::string error;
    // Errors from hostkit's own check are raised as ValueError with the role in front.
    if (!frame.Check(&error)) throw py::value_error(role + ": " + error);
    return frame;
}

py::array NewFrameArray(int width, int height, const ArrayLayout& layout, int bitDepth) {
    const std::vector<py::ssize_t> shape{height, width, layout.channels};
    // Any depth other than 16 gives a uint8 array.
    if (bitDepth == 16) return py::array_t<uint16_t>(shape);
    return py::array_t<uint8_t>(shape);
}

}  // namespace ulk_python
