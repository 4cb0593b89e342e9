/*
 * Makes a ULK model an MLT producer that generates images with no input. ProducerGetFrame creates
 * each frame with the profile's flags and size, then pushes the producer and ProducerGetImage.
 * ProducerGetImage later renders at the frame's position counted from the in point, and falls back
 * to an all-zero image when rendering fails. ProducerClose tears the producer down once.
 */
#include <algorithm>
#include <cstdlib>

#include "render.h"
#include "services.h"

namespace ulk_mlt {

namespace {

int ProducerGetImage(mlt_frame frame, uint8_t** image, mlt_image_format* format, int* width,
                     int* height, int /*writable*/) {
    auto producer = static_cast<mlt_producer>(mlt_frame_pop_service(frame));
    mlt_service service = MLT_PRODUCER_SERVICE(producer);
    mlt_profile profile = mlt_service_profile(service);
    // The profile's size unless the consumer asks for another (a scaled preview).
    if (*width <= 0) *width = profile->width;
    if (*height <= 0) *height = profile->height;
    // Without a service state the image is always RGBA.
    ServiceState* state = ServiceState::Of(MLT_PRODUCER_PROPERTIES(producer));
    *format = state ? PreferredFormat(state->Model(), *format) : mlt_image_rgba;
    // Positions from the producer's in point, as MLT's animations count them.
    const ClipPosition clip{
        static_cast<int>(mlt_frame_get_position(frame) - mlt_producer_get_in(producer)),
        mlt_producer_get_playtime(producer)};
    // Renders with no inputs; for example, frame position 110 with in point 100 is clip position
    // 10.
    uint8_t* rendered = RenderImage(service, frame, clip, {}, *format, *width, *height);
    // The size is needed only for the fallback image.
    const int size = mlt_image_format_size(*format, *width, *height, nullptr);
    if (!rendered) {
        // Nothing to leave unprocessed: the frame comes out black and transparent.
        rendered = static_cast<uint8_t*>(mlt_pool_alloc(size));
        // Returning 1 reports the error to MLT with no image.
        if (!rendered) return 1;
        std::fill(rendered, rendered + size, 0);
    }
    SetRenderedImage(frame, rendered, *format, *width, *height, image);
    return 0;
}

int ProducerGetFrame(mlt_producer producer, mlt_frame_ptr frame, int /*index*/) {
    *frame = mlt_frame_init(MLT_PRODUCER_SERVICE(producer));
    if (*frame) {
        mlt_properties properties = MLT_FRAME_PROPERTIES(*frame);
        mlt_profile profile = mlt_service_profile(MLT_PRODUCER_SERVICE(producer));
        mlt_frame_set_position(*frame, mlt_producer_position(producer));
        // MltFrameContext reads this "progressive" flag from the frame, so the producer's frames
        // match the profile.
        mlt_properties_set_int(properties, "progressive", profile->progressive);
        mlt_properties_set_double(properties, "aspect_ratio", mlt_profile_sar(profile));
        mlt_properties_set_int(properties, "meta.media.width", profile->width);
        mlt_properties_set_int(properties, "meta.media.height", profile->height);
        // Advertises RGBA as the frame's format before any image exists.
        mlt_properties_set_int(properties, "format", mlt_image_rgba);
        mlt_frame_push_service(*frame, producer);
        mlt_frame_push_get_image(*frame, ProducerGetImage);
    }
    // Advances to the next position whether or not a frame was made, and returns 0 either way.
    mlt_producer_prepare_next(producer);
    return 0;
}

void ProducerClose(mlt_producer producer) {
    // Clearing close first keeps mlt_producer_close from calling this function again; free then
    // releases the producer's own memory.
    producer->close = nullptr;
    mlt_producer_close(producer);
    std::free(producer);
}

}  // namespace

mlt_producer NewProducer(mlt_profile profile, const ulk_hostkit::ModelInfo& model) {
    mlt_producer producer = mlt_producer_new(profile);
    if (!producer) return nullptr;
    producer->get_frame = ProducerGetFrame;
    // The cast lets MLT call ProducerClose as the producer's destructor.
    producer->close = reinterpret_cast<mlt_destructor>(ProducerClose);
    ServiceState::Attach(MLT_PRODUCER_PROPERTIES(producer), model);
    return producer;
}

}  // namespace ulk_mlt
