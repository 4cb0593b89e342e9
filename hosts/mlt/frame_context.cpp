/*
 * Builds hostkit's FrameContext for an MLT frame from the clip position, the service's properties,
 * the profile and the frame's own flags. Frame flags take precedence over the profile. A
 * "total_frames" property takes precedence over both the clip length and the producer length.
 */
#include "frame_context.h"

#include <algorithm>

namespace ulk_mlt {

namespace {

// The length of the producer a frame comes from: MLT's length of an always-active service.
int ProducerLength(mlt_frame frame) {
    // With no producer the length is 0, which the clamp in MltFrameContext raises to frame + 1.
    mlt_producer producer = mlt_frame_get_original_producer(frame);
    if (!producer) return 0;
    // For a cut, this uses its parent producer's playtime.
    producer = mlt_producer_cut_parent(producer);
    return mlt_producer_get_playtime(producer);
}

}  // namespace

ulk_hostkit::FrameContext MltFrameContext(mlt_service service, mlt_frame frame,
                                          const ClipPosition& clip) {
    mlt_properties serviceProperties = MLT_SERVICE_PROPERTIES(service);
    mlt_properties frameProperties = MLT_FRAME_PROPERTIES(frame);
    mlt_profile profile = mlt_service_profile(service);

    ulk_hostkit::FrameContext context;
    context.frame = std::max(0, clip.position);
    int total = clip.length > 0 ? clip.length : ProducerLength(frame);
    if (mlt_properties_get(serviceProperties, "total_frames"))
        total = mlt_properties_get_int(serviceProperties, "total_frames");
    // The total always reaches one past the frame; for example, position 30 with a length of 0
    // gives 31 frames.
    context.totalFrames = std::max(total, context.frame + 1);
    if (profile) {
        context.rate = mlt_profile_fps(profile);
        context.pixelAspect = mlt_profile_sar(profile);
    }
    // Without a profile, frames count as progressive unless the frame says otherwise.
    bool progressive = profile ? profile->progressive != 0 : true;
    if (mlt_properties_get(frameProperties, "progressive"))
        progressive = mlt_properties_get_int(frameProperties, "progressive") != 0;
    if (!progressive) {
        context.videoType = kVideoTypeInterlaced;
        context.fieldMode = kFieldModeFields;
        // A frame without "top_field_first" counts as top field first.
        const bool topFirst = !mlt_properties_get(frameProperties, "top_field_first") ||
                              mlt_properties_get_int(frameProperties, "top_field_first") != 0;
        context.fieldDominance = topFirst ? kFieldOne : kFieldTwo;
    }
    return context;
}

}  // namespace ulk_mlt
