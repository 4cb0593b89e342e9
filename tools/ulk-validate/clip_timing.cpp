#include "clip_timing.h"

namespace ulk_validate {

namespace {

constexpr int kClipFrames = 101;

}  // namespace

const Timing kTimings[kTimingCount] = {{"t=0", false, 0, kFieldOne},
                                       {"t=0.5", false, 50, kFieldOne},
                                       {"t=1", false, 100, kFieldOne},
                                       {"field 1", true, 50, kFieldOne},
                                       {"field 2", true, 50, kFieldTwo}};
const Timing& kMiddle = kTimings[1];

void ApplyTiming(ulkHostInstance* instance, const Timing& timing) {
    instance->SetFrameRate(25.0);
    instance->SetTotalFrames(kClipFrames);
    instance->SetCurrentFrame(timing.frame);
    instance->SetVideoType(timing.interlaced ? kVideoTypeInterlaced : kVideoTypeProgressive);
    instance->SetFieldMode(timing.interlaced ? kFieldModeFields : kFieldModeFrames);
    instance->SetNumFields(timing.interlaced ? 2 : 1);
    instance->SetFieldDominance(kFieldOne);
    instance->SetFieldTopness(kFieldOne);
    instance->SetField(timing.field);
}

}  // namespace ulk_validate
