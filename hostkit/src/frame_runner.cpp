/*
 * Runs one effect instance on host frames, converting pixel layouts when the model does not take
 * the host's. For each host layout, FrameRunner caches the working layout chosen by
 * NearestAcceptedFormat. Each Run checks frame counts and sizes and prepares a Port for every
 * input and for the output. A Port binds a ulkImage either straight to host memory or to a
 * conversion buffer kept between calls. Run then executes over the whole frame, copies the input
 * through when an in-place effect did nothing, and converts the output back. The destructor
 * detaches the images from the instance before the Ports go.
 */
#include "ulk_hostkit/frame_runner.h"

#include <map>

#include "pixel_layout.h"
#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

namespace {

// Every layout hostkit can hand a model, RGB family first in order of preference.
const PixelFormat kLayouts[] = {{kImgFormatRGBA, 8},  {kImgFormatBGRA, 8},  {kImgFormatARGB, 8},
                                {kImgFormatABGR, 8},  {kImgFormatRGB, 8},   {kImgFormatBGR, 8},
                                {kImgFormatRGBA, 16}, {kImgFormatBGRA, 16}, {kImgFormatARGB, 16},
                                {kImgFormatABGR, 16}, {kImgFormatRGB, 16},  {kImgFormatBGR, 16},
                                {kImgFormatUYVY, 8},  {kImgFormatYUYV, 8}};

// A model's format entry is a wildcard on either axis: kImgFormatAny matches any code and bit
// depth 0 matches any depth, so an entry {Any, 0} accepts every layout.
bool Accepts(const ulkHostModel& model, const PixelFormat& layout) {
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        const bool code =
            format->GetFormat() == layout.code || format->GetFormat() == kImgFormatAny;
        if (code && (format->GetBitDepth() == layout.bitDepth || format->GetBitDepth() == 0))
            return true;
    }
    return false;
}

bool HasAlpha(const PixelFormat& format) {
    // Packed 4:2:2 layouts count as having no alpha.
    return IsRgbFamily(format.code) && LayoutOf(format.code).a >= 0;
}

// Lower is nearer: same family, then same depth, then the same alpha, then the list order.
int Distance(const PixelFormat& host, const PixelFormat& candidate) {
    if (candidate == host) return 0;
    int distance = 1;
    if (IsPacked422(host.code) != IsPacked422(candidate.code)) distance += 8;
    if (host.bitDepth != candidate.bitDepth) distance += 4;
    if (HasAlpha(host) != HasAlpha(candidate)) distance += 2;
    return distance;
}

// An image over pixels someone else owns.
struct ImageDeleter {
    // Only the image object is freed; the pixels it points at belong to the frame.
    void operator()(ulkImage* image) const { ulkImage::Delete(image); }
};
using ImagePtr = std::unique_ptr<ulkImage, ImageDeleter>;

// Points image at frame's memory with frame's layout.
bool Bind(ulkImage* image, const HostFrame& frame) {
    // The stride is handed over as an int; HostFrame::Check and OwnedFrame::Allocate both cap
    // rowBytes at INT_MAX so the cast cannot overflow.
    ulkImageFormat format;
    format.SetFormat(frame.format.code);
    format.SetBitDepth(frame.format.bitDepth);
    image->SetFormat(&format);
    image->SetSize(frame.width, frame.height);
    image->SetRowDelta(static_cast<int>(frame.rowBytes));
    image->SetData(frame.data);
    return true;
}

}  // namespace

bool NearestAcceptedFormat(const ulkHostModel& model, const PixelFormat& host, PixelFormat* chosen,
                           std::string* error) {
    PixelFormat ignored;
    // Callers that only want the error message pass null for chosen.
    if (!chosen) chosen = &ignored;
    const PixelFormat* best = nullptr;
    int bestDistance = 0;
    for (const PixelFormat& candidate : kLayouts) {
        if (!Accepts(model, candidate)) continue;
        const int distance = Distance(host, candidate);
        // The strict less-than keeps the earlier entry of kLayouts among equal distances, which is
        // the list-order tie-break.
        if (!best || distance < bestDistance) best = &candidate, bestDistance = distance;
    }
    if (best) {
        *chosen = *best;
        return true;
    }
    // Nothing was accepted, so the message lists every format the model declares.
    std::string formats;
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        formats += (i ? ", " : "") + FormatName({static_cast<ulkImgFormat>(format->GetFormat()),
                                                 format->GetBitDepth()});
    }
    *error =
        "the model takes none of the layouts hostkit converts to (RGB family at 8 or 16 "
        "bits, UYVY8, YUYV8); it takes: " +
        (formats.empty() ? std::string("nothing") : formats);
    return false;
}

// One input or the output: the image the instance sees and, when the model does not take
// the host's layout, the buffer converted into or out of.
struct Port {
    ImagePtr image{ulkImage::New()};
    OwnedFrame buffer;

    // The frame the instance works on for host frame frame in layout working.
    bool Prepare(const HostFrame& frame, const PixelFormat& working, const HostFrame** used) {
        // When the host's layout already works, the image is bound to the host frame itself and
        // nothing is copied.
        if (frame.format == working) {
            *used = &frame;
        } else {
            const HostFrame& view = buffer.View();
            // The buffer is reallocated only when the size or layout changes, so frames of one
            // shape reuse one allocation.
            if ((view.width != frame.width || view.height != frame.height ||
                 view.format != working) &&
                !buffer.Allocate(frame.width, frame.height, working))
                return false;
            *used = &buffer.View();
        }
        // A null image, from a failed ulkImage::New, fails here and Run reports it as out of
        // memory.
        return image && Bind(image.get(), **used);
    }
};

// Shared by every Run of a runner: ports grow and never shrink; working caches one choice per
// (code, bit depth) of host layout; told marks the conversion message as printed.
struct FrameRunner::State {
    std::vector<Port> inputs;
    Port output;
    std::map<std::pair<int, int>, PixelFormat> working;  // by host layout
    bool told = false;
};

FrameRunner::FrameRunner(Effect* effect, bool logConversion)
    : mEffect(effect), mState(std::make_unique<State>()) {
    // With logging off, told starts true, so the conversion message is never printed.
    mState->told = !logConversion;
}

FrameRunner::~FrameRunner() {
    // Only an open effect has an instance to detach from.
    if (!mEffect->IsOpen()) return;
    // The instance must not keep pointers to images that are about to go.
    ulkHostInstance* instance = mEffect->Instance();
    for (size_t i = 0; i < mState->inputs.size(); ++i)
        instance->SetInput(static_cast<int>(i), nullptr);
    instance->SetOutput(0, nullptr);
}

// A host layout the model cannot take is cached as itself. Run's Accepts check then fails on it
// and builds the message, so the search runs only once per host layout.
PixelFormat FrameRunner::WorkingFormat(const PixelFormat& host) {
    const std::pair<int, int> key(host.code, host.bitDepth);
    const auto found = mState->working.find(key);
    if (found != mState->working.end()) return found->second;
    PixelFormat chosen = host;
    std::string ignored;
    if (!NearestAcceptedFormat(*mEffect->Model(), host, &chosen, &ignored)) chosen = host;
    mState->working[key] = chosen;
    return chosen;
}

namespace {

// The frames fit the model and one another.
bool CheckFrames(const ulkHostModel& model, const std::vector<HostFrame>& inputs,
                 const HostFrame& output, std::string* error) {
    const int given = static_cast<int>(inputs.size());
    // Required 1 of 2 inputs: 0 or 3 frames are rejected, while 1 or 2 are accepted.
    if (given < model.GetRequiredInputs() || given > model.GetNumInputs()) {
        *error = std::to_string(given) + " input frames given, the model takes " +
                 std::to_string(model.GetRequiredInputs()) + " to " +
                 std::to_string(model.GetNumInputs());
        return false;
    }
    if (model.GetNumOutputs() < 1) {
        *error = "the model has no output";
        return false;
    }
    if (!output.Check(error)) return false;
    // Inputs may use any supported layout, but each must have the output's size.
    for (const HostFrame& input : inputs) {
        if (!input.Check(error)) return false;
        if (input.width != output.width || input.height != output.height) {
            *error = "input frames must have the output's size";
            return false;
        }
    }
    return true;
}

}  // namespace

bool FrameRunner::Run(const std::vector<HostFrame>& inputs, const HostFrame& output,
                      const FrameContext& context, std::string* error) {
    const std::string at = mEffect->Name() + ": frame " + std::to_string(context.frame) + ": ";
    const auto fail = [&](const std::string& why) {
        *error = at + why;
        return false;
    };
    ulkHostModel* model = mEffect->Model();
    ulkHostInstance* instance = mEffect->Instance();
    // fail puts the effect name and frame number in front of the message CheckFrames wrote.
    if (!CheckFrames(*model, inputs, output, error)) return fail(*error);
    // The working layout follows the output's layout only; inputs in other layouts are converted
    // into it as well.
    const PixelFormat working = WorkingFormat(output.format);
    if (!Accepts(*model, working)) {
        // Called again only to write the explanation into error.
        NearestAcceptedFormat(*model, output.format, nullptr, error);
        return fail(*error);
    }
    if (mState->inputs.size() < inputs.size()) mState->inputs.resize(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        const HostFrame* used = nullptr;
        Port& port = mState->inputs[i];
        if (!port.Prepare(inputs[i], working, &used)) return fail("out of memory");
        // Conversion runs only when Prepare chose the buffer instead of the host frame.
        if (used != &inputs[i] && !ConvertFrame(inputs[i], *used, error)) return fail(*error);
        instance->SetInput(static_cast<int>(i), port.image.get());
    }
    const HostFrame* target = nullptr;
    // The output buffer is not filled before Execute; the result is converted back afterwards.
    if (!mState->output.Prepare(output, working, &target)) return fail("out of memory");
    instance->SetOutput(0, mState->output.image.get());
    if (working != output.format && !mState->told) {
        mState->told = true;
        Log(mEffect->Name() + ": converting " + FormatName(output.format) + " to " +
            FormatName(working) + " and back");
    }

    ApplyFrameContext(instance, context);
    // Bounds are inclusive, so a 1920x1080 frame gives {0, 0, 1919, 1079}.
    const ulkBounds bounds = {0, 0, output.width - 1, output.height - 1};
    if (!instance->Execute(&bounds)) return fail(instance->GetErrorString());
    // An in-place effect with nothing to do leaves the picture to the host: the input is the
    // output then.
    if (!inputs.empty() && !instance->HasEffect() && instance->InPlace() &&
        mState->inputs[0].image->GetChannelPtr(0) != mState->output.image->GetChannelPtr(0) &&
        !mState->output.image->Copy(mState->inputs[0].image.get(), nullptr))
        return fail("cannot pass the input through");
    // Only a buffered output needs converting back to the host's layout.
    if (target != &output && !ConvertFrame(*target, output, error)) return fail(*error);
    return true;
}

}  // namespace ulk_hostkit
