#include "frame_context.h"

#include <algorithm>

namespace ulk_mlt {

ulk_hostkit::FrameContext MltFrameContext(mlt_service service, mlt_frame frame,
                                          const ClipPosition& clip) {
    mlt_properties serviceProperties = MLT_SERVICE_PROPERTIES(service);
    mlt_properties frameProperties = MLT_FRAME_PROPERTIES(frame);
    mlt_profile profile = mlt_service_profile(service);

    ulk_hostkit::FrameContext context;
    context.frame = std::max(0, clip.position);
    int total = clip.length;
    if (mlt_properties_get(serviceProperties, "total_frames"))
        total = mlt_properties_get_int(serviceProperties, "total_frames");
    context.totalFrames = std::max(total, context.frame + 1);
    if (profile) {
        context.rate = mlt_profile_fps(profile);
        context.pixelAspect = mlt_profile_sar(profile);
    }
    bool progressive = profile ? profile->progressive != 0 : true;
    if (mlt_properties_get(frameProperties, "progressive"))
        progressive = mlt_properties_get_int(frameProperties, "progressive") != 0;
    if (!progressive) {
        context.videoType = kVideoTypeInterlaced;
        context.fieldMode = kFieldModeFields;
        const bool topFirst = !mlt_properties_get(frameProperties, "top_field_first") ||
                              mlt_properties_get_int(frameProperties, "top_field_first") != 0;
        context.fieldDominance = topFirst ? kFieldOne : kFieldTwo;
    }
    return context;
}

}  // namespace ulk_mlt
