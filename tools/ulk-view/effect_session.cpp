#include "effect_session.h"

namespace ulk_view {

namespace {

// The orders a picture can be viewed in without a copy of its own, most preferred first.
const ulkImgFormat kOrders[] = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB, kImgFormatABGR};

bool Takes(const ulkHostModel& model, ulkImgFormat order) {
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        const bool code = format->GetFormat() == order || format->GetFormat() == kImgFormatAny;
        if (code && (format->GetBitDepth() == 8 || format->GetBitDepth() == 0)) return true;
    }
    return false;
}

}  // namespace

bool EffectSession::Open(const std::string& model, const ulk_hostkit::FrameContext& context,
                         std::string* error) {
    if (!mEffect.Open(model, error)) return false;
    mContext = context;
    ulk_hostkit::ApplyFrameContext(mEffect.Instance(), context);
    return ChooseOrder(error);
}

bool EffectSession::ChooseOrder(std::string* error) {
    for (ulkImgFormat order : kOrders) {
        if (!Takes(*mEffect.Model(), order)) continue;
        mOrder = order;
        return true;
    }
    *error = Name() + " takes none of the formats the viewer shows (8-bit RGBA, BGRA, ARGB, ABGR)";
    return false;
}

bool EffectSession::Prepare(const FrameSources& sources, std::string* error) {
    const ulkHostModel* model = mEffect.Model();
    const int given = static_cast<int>(sources.Count());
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
    ulkHostInstance* instance = mEffect.Instance();
    mInputPixels.resize(sources.Count());
    for (size_t i = 0; i < sources.Count(); ++i) {
        mInputImages.emplace_back();
        if (!mInputPixels[i].Allocate(sources.Width(), sources.Height()) ||
            !(mInputImages[i] = ulk_tools::WrapFrame(mInputPixels[i], mOrder)) ||
            !instance->SetInput(static_cast<int>(i), mInputImages[i].get())) {
            *error = "cannot set up input " + std::to_string(i + 1) + " (out of memory?)";
            return false;
        }
    }
    if (!mOutputPixels.Allocate(sources.Width(), sources.Height()) ||
        !(mOutputImage = ulk_tools::WrapFrame(mOutputPixels, mOrder)) ||
        !instance->SetOutput(0, mOutputImage.get())) {
        *error = "cannot set up the output (out of memory?)";
        return false;
    }
    return true;
}

void EffectSession::SetFrame(int frame) {
    mEffect.Instance()->SetCurrentFrame(frame);
}

bool EffectSession::Render(int frame, const FrameSources& sources, ulk_tools::Frame* output,
                           std::string* error) {
    const std::string at = Name() + ": frame " + std::to_string(frame) + ": ";
    for (size_t i = 0; i < sources.Count(); ++i) {
        // Read into a picture of its own: a reader may reallocate the frame it fills, and the
        // input image points into its pixels.
        if (!sources.Read(i, frame, &mPicture, error) ||
            !ulk_tools::CopyFrameToImage(mPicture, mInputImages[i].get(), error)) {
            *error = at + *error;
            return false;
        }
    }
    ulkHostInstance* instance = mEffect.Instance();
    SetFrame(frame);
    const ulkBounds bounds = {0, 0, sources.Width() - 1, sources.Height() - 1};
    if (!instance->Execute(&bounds)) {
        *error = at + "failed: " + instance->GetErrorString();
        return false;
    }
    // An in-place effect with nothing to do leaves the picture to the host.
    if (sources.Count() > 0 && !instance->HasEffect() && instance->InPlace() &&
        !mOutputImage->Copy(mInputImages[0].get(), nullptr)) {
        *error = at + "cannot pass the input through";
        return false;
    }
    return ulk_tools::CopyImageToFrame(*mOutputImage, output, error);
}

}  // namespace ulk_view
