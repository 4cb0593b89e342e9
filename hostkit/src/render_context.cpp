#include "ulk_hostkit/render_context.h"

#include <algorithm>
#include <limits>

namespace ulk_hostkit {

namespace {

// A clip of total frames that holds frame too, as far as an int reaches.
int ClipHolding(int total, int frame) {
    const long long needed = std::max<long long>(total, frame + 1LL);
    return static_cast<int>(std::min<long long>(needed, std::numeric_limits<int>::max()));
}

}  // namespace

void ApplyFrameContext(ulkHostInstance* instance, const FrameContext& context) {
    instance->SetCurrentFrame(context.frame);
    // A clip of unknown length (a live stream) keeps the time at 0 while frames count on:
    // with no frames in the clip GetTime answers 0.
    instance->SetTotalFrames(
        context.totalFrames <= 0 ? 0 : ClipHolding(context.totalFrames, context.frame));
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
    instance->SetTotalFrames(ClipHolding(context.totalFrames, frame));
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
