// Effect.render(): arrays checked and viewed in place, the context of the call, and the run
// with the GIL released.
#include <vector>

#include "array_frame.h"
#include "py_effect.h"

namespace py = pybind11;
namespace hk = ulk_hostkit;

namespace ulk_python {
namespace {

// A name or a whole number: what ulk-render's --video-type and --fields take too.
int ParseChoice(const std::string& text, const char* zero, const char* one, const char* what) {
    // The two names map to 0 and 1. Any other text must be a whole integer, optional sign
    // included: "2" gives 2, while "2x" stops at used 1 of 2 and fails. stoi's throw on
    // non-numbers and out-of-range values is caught so that all failures end in the same
    // ValueError.
    if (text == zero) return 0;
    if (text == one) return 1;
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw py::value_error(std::string(what) + " '" + text + "' is not " + zero + ", " + one +
                          " or a number");
}

std::string SizeText(const hk::HostFrame& frame) {
    return std::to_string(frame.width) + "x" + std::to_string(frame.height);
}

// The output: the caller's array (writable, checked like the inputs) or a new one.
py::array OutputArray(const RenderRequest& request, const std::vector<hk::HostFrame>& inputs,
                      const ArrayLayout& layout) {
    // A caller's array is only checked here for being a numpy array and writable. Its size and
    // format are checked against the request by CheckOutputFits.
    if (!request.out.is_none()) {
        if (!py::isinstance<py::array>(request.out))
            throw py::type_error("out: a numpy array is needed");
        auto out = py::reinterpret_borrow<py::array>(request.out);
        if (!out.writeable()) throw py::value_error("out: the array is read-only");
        return out;
    }
    // A new array takes input 1's size and bit depth, which InputFrames has made every input
    // share.
    if (!inputs.empty())
        return NewFrameArray(inputs[0].width, inputs[0].height, layout, inputs[0].format.bitDepth);
    if (!request.size) throw py::value_error("an effect without inputs needs size=(width, height)");
    const auto [width, height] = *request.size;
    if (width <= 0 || height <= 0) throw py::value_error("size: width and height must be positive");
    // Without inputs or a dtype, the new array is 8-bit.
    int depth = 8;
    if (!request.dtype.is_none()) depth = BitDepthOf(py::dtype::from_args(request.dtype), "dtype");
    return NewFrameArray(width, height, layout, depth);
}

std::vector<hk::HostFrame> InputFrames(const py::args& inputs, const ArrayLayout& layout) {
    std::vector<hk::HostFrame> frames;
    for (size_t i = 0; i < inputs.size(); ++i) {
        // Inputs are numbered from 1 in messages, as the caller counts them.
        const std::string role = "input " + std::to_string(i + 1);
        if (!py::isinstance<py::array>(inputs[i]))
            throw py::type_error(
                role + ": a numpy array is needed, not " +
                py::str(py::type::handle_of(inputs[i]).attr("__name__")).cast<std::string>());
        frames.push_back(FrameOfArray(py::reinterpret_borrow<py::array>(inputs[i]), layout, role));
        // Each later input must match input 1 in width, height and format.
        if (i && (frames[i].width != frames[0].width || frames[i].height != frames[0].height ||
                  frames[i].format != frames[0].format))
            throw py::value_error(role + " is " + SizeText(frames[i]) + " " +
                                  hk::FormatName(frames[i].format) + ", input 1 " +
                                  SizeText(frames[0]) + " " + hk::FormatName(frames[0].format));
    }
    return frames;
}

void CheckOutputFits(const hk::HostFrame& output, const std::vector<hk::HostFrame>& inputs,
                     const RenderRequest& request) {
    // With inputs present, size= is an error even when it agrees with them.
    if (!inputs.empty() && request.size)
        throw py::value_error("size= is for effects without inputs; the inputs give the size");
    if (request.size &&
        (output.width != request.size->first || output.height != request.size->second))
        throw py::value_error("out is " + SizeText(output) + ", size= asks for " +
                              std::to_string(request.size->first) + "x" +
                              std::to_string(request.size->second));
    // This also covers a caller's out when inputs exist: it must match input 1 exactly.
    if (!inputs.empty() && (output.width != inputs[0].width || output.height != inputs[0].height ||
                            output.format != inputs[0].format))
        throw py::value_error("out is " + SizeText(output) + " " + hk::FormatName(output.format) +
                              ", the inputs " + SizeText(inputs[0]) + " " +
                              hk::FormatName(inputs[0].format));
}

}  // namespace

ulkVideoType ParseVideoType(const std::string& text) {
    return static_cast<ulkVideoType>(ParseChoice(text, "progressive", "interlaced", "video_type"));
}

ulkFieldMode ParseFieldMode(const std::string& text) {
    return static_cast<ulkFieldMode>(ParseChoice(text, "frames", "fields", "fields"));
}

std::string VideoTypeText(ulkVideoType type) {
    if (type == kVideoTypeProgressive) return "progressive";
    // A number with no name prints as decimal, which ParseVideoType reads back.
    return type == kVideoTypeInterlaced ? "interlaced" : std::to_string(type);
}

std::string FieldModeText(ulkFieldMode mode) {
    if (mode == kFieldModeFrames) return "frames";
    return mode == kFieldModeFields ? "fields" : std::to_string(mode);
}

// Starts from mContext and overrides only what the request gives, for this call alone; mContext
// itself is never changed.
hk::FrameContext PyEffect::ContextFor(const RenderRequest& request) const {
    if (request.frame < 0) throw py::value_error("frame must not be negative");
    hk::FrameContext context = mContext;
    context.frame = request.frame;
    if (request.totalFrames) context.totalFrames = *request.totalFrames;
    // A frame past the clip renders as the clip's last frame would: ulk-render's default too.
    context.totalFrames = std::max(context.totalFrames, request.frame + 1);
    if (request.rate) context.rate = *request.rate;
    if (request.pixelAspect) context.pixelAspect = *request.pixelAspect;
    if (request.quality) context.quality = *request.quality;
    if (request.videoType) context.videoType = ParseVideoType(*request.videoType);
    if (request.fields) context.fieldMode = ParseFieldMode(*request.fields);
    if (request.fieldDominance)
        context.fieldDominance = static_cast<ulkField>(*request.fieldDominance);
    return context;
}

// Every check runs with the GIL held and throws before anything renders; only the run itself is
// locked.
py::array PyEffect::Render(py::args inputs, const RenderRequest& request) {
    const int count = static_cast<int>(inputs.size());
    const int required = mEffect.Model()->GetRequiredInputs(), total = InputCount();
    // With 1 required input of 2 and 3 given, the message reads "takes 1 to 2 input arrays, 3
    // given".
    if (count < required || count > total)
        throw py::type_error(Name() + " takes " +
                             (required == total
                                  ? std::to_string(total)
                                  : std::to_string(required) + " to " + std::to_string(total)) +
                             " input arrays, " + std::to_string(count) + " given");
    const ArrayLayout layout = ParseLayout(request.format);
    const hk::FrameContext context = ContextFor(request);
    const std::vector<hk::HostFrame> frames = InputFrames(inputs, layout);
    py::array out = OutputArray(request, frames, layout);
    // The output frame views the array's own memory, so the run writes into the array in place.
    const hk::HostFrame output = FrameOfArray(out, layout, "out");
    CheckOutputFits(output, frames, request);
    std::string error;
    const bool rendered = Locked([&] { return mRunner->Run(frames, output, context, &error); });
    if (!rendered) throw UlkError(error);
    // This returns the caller's out itself when one was given, otherwise the new array.
    return out;
}

}  // namespace ulk_python
