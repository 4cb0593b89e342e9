/*
 * Drives one effect through open, prepare and render. Open loads the model and its instance,
 * applies the render context and builds a frame runner. Prepare checks the source count against
 * the model and sizes one reusable picture per input. Render reads every input for the frame,
 * sizes the output to the sources and hands both to the runner with the stored context moved to
 * that frame. Prepare must run before Render, because Render indexes mInputPixels by source.
 */
#include "effect_session.h"

namespace ulk_view {

bool EffectSession::Open(const std::string& model, const ulk_hostkit::FrameContext& context,
                         std::string* error) {
    if (!mEffect.Open(model, error)) return false;
    mContext = context;
    ulk_hostkit::ApplyFrameContext(mEffect.Instance(), context);
    // The runner reports no conversion: the viewer shows what it renders, not a log.
    mRunner = std::make_unique<ulk_hostkit::FrameRunner>(&mEffect, false);
    ulk_hostkit::PixelFormat chosen;
    // Open's result is this search's result; chosen is thrown away, so the call only decides
    // whether Open succeeds.
    return ulk_hostkit::NearestAcceptedFormat(*mEffect.Model(), {kImgFormatRGBA, 8}, &chosen,
                                              error);
}

bool EffectSession::Prepare(const FrameSources& sources, std::string* error) {
    const ulkHostModel* model = mEffect.Model();
    const int given = static_cast<int>(sources.Count());
    // Example: a model needing 1 input, taking at most 2 and given 3 fails with "NAME takes 1 to 2
    // inputs; 3 given".
    if (given < model->GetRequiredInputs() || given > model->GetNumInputs()) {
        *error = Name() + " takes " + std::to_string(model->GetRequiredInputs()) + " to " +
                 std::to_string(model->GetNumInputs()) + " inputs; " + std::to_string(given) +
                 " given";
        return false;
    }
    if (model->GetNumOutputs() < 1) {
        *error = Name() + " has no output";
        return false;
    }
    // Render writes mInputPixels[i] for every source, so the vector needs one picture per source;
    // the pictures are kept and refilled frame after frame.
    mInputPixels.resize(sources.Count());
    return true;
}

void EffectSession::SetFrame(int frame) {
    mEffect.Instance()->SetCurrentFrame(frame);
}

bool EffectSession::Render(int frame, const FrameSources& sources, ulk_tools::Frame* output,
                           std::string* error) {
    const std::string at = Name() + ": frame " + std::to_string(frame) + ": ";
    std::vector<ulk_hostkit::HostFrame> inputs;
    for (size_t i = 0; i < sources.Count(); ++i) {
        if (!sources.Read(i, frame, &mInputPixels[i], error)) {
            *error = at + *error;
            return false;
        }
        inputs.push_back(ulk_tools::HostView(mInputPixels[i]));
    }
    // Allocate runs only when the size or depth differs, so an output reused across frames is not
    // reallocated each time.
    if ((output->Width() != sources.Width() || output->Height() != sources.Height() ||
         output->Bits() != 8) &&
        !output->Allocate(sources.Width(), sources.Height())) {
        *error = at + "out of memory for the output";
        return false;
    }
    // A copy, so the stored context keeps the first frame given to Open; only the frame number
    // changes per call.
    ulk_hostkit::FrameContext context = mContext;
    context.frame = frame;
    return mRunner->Run(inputs, ulk_tools::HostView(*output), context, error);
}

}  // namespace ulk_view
