/*
 * Wraps a ULK model as an MLT filter. FilterProcess pushes the filter and FilterGetImage onto each
 * frame. When the image is later requested, FilterGetImage pops the filter, asks upstream for a
 * layout the model takes, renders, and replaces the frame's image with the result.
 */
#include "render.h"
#include "services.h"

namespace ulk_mlt {

namespace {

int FilterGetImage(mlt_frame frame, uint8_t** image, mlt_image_format* format, int* width,
                   int* height, int /*writable*/) {
    // Pops what FilterProcess pushed, so the pushes there and this pop must stay in step.
    auto filter = static_cast<mlt_filter>(mlt_frame_pop_service(frame));
    ServiceState* state = ServiceState::Of(MLT_FILTER_PROPERTIES(filter));
    if (state) *format = PreferredFormat(state->Model(), *format);
    const int error = mlt_frame_get_image(frame, image, format, width, height, 0);
    // An upstream error or a missing image is passed on, and the frame is left untouched.
    if (error || !*image) return error;
    const ClipPosition clip{mlt_filter_get_position(filter, frame),
                            mlt_filter_get_length2(filter, frame)};
    uint8_t* rendered =
        RenderImage(MLT_FILTER_SERVICE(filter), frame, clip, {*image}, *format, *width, *height);
    // When rendering fails, the upstream image stays and 0 is still returned, so the frame plays
    // unprocessed.
    if (rendered) SetRenderedImage(frame, rendered, *format, *width, *height, image);
    return 0;
}

mlt_frame FilterProcess(mlt_filter filter, mlt_frame frame) {
    mlt_frame_push_service(frame, filter);
    mlt_frame_push_get_image(frame, FilterGetImage);
    return frame;
}

}  // namespace

mlt_filter NewFilter(const ulk_hostkit::ModelInfo& model) {
    mlt_filter filter = mlt_filter_new();
    if (!filter) return nullptr;
    filter->process = FilterProcess;
    ServiceState::Attach(MLT_FILTER_PROPERTIES(filter), model);
    return filter;
}

}  // namespace ulk_mlt
