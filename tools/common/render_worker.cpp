#include "render_worker.h"

#include "ulk_tools/test_pattern.h"

namespace ulk_tools {
namespace rendering {

EffectImage::~EffectImage() {
    if (mBuffer) mImage->FreeBuffer(mBuffer);
}

bool EffectImage::Make(ulkImgFormat order, int width, int height) {
    mOrder = order;
    if (IsFourChannelOrder(order)) {
        if (!mPixels.Allocate(width, height)) return false;
        mImage = WrapFrame(mPixels, order);
        return mImage != nullptr;
    }
    mImage.reset(ulkImage::New());
    if (!mImage) return false;
    ulkImageFormat format;
    format.SetFormat(order);
    format.SetBitDepth(8);
    mImage->SetFormat(&format);
    mImage->SetSize(width, height);
    mBuffer = mImage->CreateBuffer();
    return mBuffer != nullptr;
}

const Frame* RenderFrame(const Job& job, Worker* worker, int frame, std::string* error) {
    const std::string at = "frame " + std::to_string(frame) + ": ";
    for (size_t i = 0; i < job.sources.size(); ++i) {
        const Source& source = job.sources[i];
        // An RGBA picture still to be converted into the input image, if any.
        const Frame* picture = worker->Picture(i);
        switch (source.kind) {
            case SourceKind::kStill:
                picture = &source.still;
                break;
            case SourceKind::kStream:
                break;
            case SourceKind::kPattern:
                FillTestPattern(worker->Picture(i), frame);
                break;
            case SourceKind::kSequence:
                if (!ReadSized(SequenceFramePath(source.sequence, frame), job.width, job.height,
                               &worker->scratch[i], error))
                    return nullptr;
                picture = &worker->scratch[i];
                break;
        }
        if (picture != worker->inputs[i]->RgbaPixels() &&
            !CopyFrameToImage(*picture, worker->inputs[i]->Image(), error)) {
            *error = at + *error;
            return nullptr;
        }
    }
    ulkHostInstance* instance = worker->effect.Instance();
    instance->SetCurrentFrame(frame);
    const ulkBounds bounds = {0, 0, job.width - 1, job.height - 1};
    if (!instance->Execute(&bounds)) {
        *error = at + worker->effect.Name() + " failed: " + instance->GetErrorString();
        return nullptr;
    }
    // An in-place effect with nothing to do leaves the picture to the host: its input is
    // the output then.
    if (!job.sources.empty() && !instance->HasEffect() && instance->InPlace() &&
        !worker->output.Image()->Copy(worker->inputs[0]->Image(), nullptr)) {
        *error = at + "cannot pass the input through";
        return nullptr;
    }
    if (const Frame* direct = worker->output.RgbaPixels()) return direct;
    if (!CopyImageToFrame(*worker->output.Image(), &worker->result, error)) {
        *error = at + *error;
        return nullptr;
    }
    return &worker->result;
}

}  // namespace rendering
}  // namespace ulk_tools
