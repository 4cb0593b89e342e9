#include "ulk_hostkit/render_context.h"

#include <algorithm>

namespace ulk_hostkit {

void ApplyFrameContext(ulkHostInstance* instance, const FrameContext& context) {
    instance->SetCurrentFrame(context.frame);
    instance->SetTotalFrames(std::max(context.totalFrames, context.frame + 1));
    instance->SetFrameRate(context.rate);
    instance->SetVideoType(context.videoType);
    instance->SetFieldMode(context.fieldMode);
    instance->SetFieldDominance(context.fieldDominance);
    instance->SetField(context.fieldDominance);
    instance->SetPixelAspect(context.pixelAspect);
    instance->SetQuality(context.quality);
}

double FrameTime(ulkHostInstance* instance, const FrameContext& context, int frame) {
    const int total = instance->GetTotalFrames();
    const ulkVideoType videoType = instance->GetVideoType();
    const ulkField dominance = instance->GetFieldDominance();
    const ulkField field = instance->GetField();
    instance->SetTotalFrames(std::max(context.totalFrames, frame + 1));
    instance->SetVideoType(context.videoType);
    instance->SetFieldDominance(context.fieldDominance);
    instance->SetField(context.fieldDominance);
    const double time = FrameTime(instance, frame);
    instance->SetTotalFrames(total);
    instance->SetVideoType(videoType);
    instance->SetFieldDominance(dominance);
    instance->SetField(field);
    return time;
}

double FrameTime(ulkHostInstance* instance, int frame) {
    const int current = instance->GetCurrentFrame();
    instance->SetCurrentFrame(frame);
    const double time = instance->GetTime();
    instance->SetCurrentFrame(current);
    return time;
}

}  // namespace ulk_hostkit
