/*
 * Runs a ULK compositor model as an MLT transition. TransitionProcess pushes the transition and
 * the B frame onto the A frame's stacks and registers TransitionGetImage. MLT calls that when the
 * A image is requested. It pops both in reverse order and fetches A in the model's preferred
 * format. It then asks B for the same format and size and renders the pair through RenderImage.
 */
#include "render.h"
#include "services.h"

namespace ulk_mlt {

namespace {

int TransitionGetImage(mlt_frame aFrame, uint8_t** image, mlt_image_format* format, int* width,
                       int* height, int /*writable*/) {
    // The stack is last in, first out, so the B frame, pushed after the transition, comes off
    // first.
    mlt_frame bFrame = mlt_frame_pop_frame(aFrame);
    auto transition = static_cast<mlt_transition>(mlt_frame_pop_service(aFrame));
    mlt_service service = MLT_TRANSITION_SERVICE(transition);
    ServiceState* state = ServiceState::Of(MLT_TRANSITION_PROPERTIES(transition));
    // Without attached state the format asked for by MLT is used unchanged.
    if (state) *format = PreferredFormat(state->Model(), *format);

    int error = mlt_frame_get_image(aFrame, image, format, width, height, 0);
    if (error || !*image) return error;
    // The B frame in the A frame's layout and size.
    uint8_t* bImage = nullptr;
    mlt_image_format bFormat = *format;
    int bWidth = *width, bHeight = *height;
    error = mlt_frame_get_image(bFrame, &bImage, &bFormat, &bWidth, &bHeight, 0);
    const ClipPosition clip{mlt_transition_get_position(transition, aFrame),
                            mlt_transition_get_length(transition)};
    // On any mismatch the A image stays as fetched and 0 is returned, so MLT carries on with the
    // unprocessed frame.
    if (error || !bImage || bFormat != *format || bWidth != *width || bHeight != *height) {
        mlt_log_error(service,
                      "frame %d: the B frame differs from the A frame in %s; "
                      "the frame is left unprocessed\n",
                      clip.position, error || !bImage ? "availability" : "size or layout");
        return 0;
    }
    uint8_t* rendered =
        RenderImage(service, aFrame, clip, {*image, bImage}, *format, *width, *height);
    // When RenderImage returns null, the A image is left as it was.
    if (rendered) SetRenderedImage(aFrame, rendered, *format, *width, *height, image);
    return 0;
}

mlt_frame TransitionProcess(mlt_transition transition, mlt_frame aFrame, mlt_frame bFrame) {
    mlt_frame_push_service(aFrame, transition);
    mlt_frame_push_frame(aFrame, bFrame);
    mlt_frame_push_get_image(aFrame, TransitionGetImage);
    return aFrame;
}

}  // namespace

mlt_transition NewTransition(const ulk_hostkit::ModelInfo& model) {
    mlt_transition transition = mlt_transition_new();
    if (!transition) return nullptr;
    transition->process = TransitionProcess;
    // A video-only transition: MLT mixes no audio through it.
    mlt_properties_set_int(MLT_TRANSITION_PROPERTIES(transition), "_transition_type", 1);
    ServiceState::Attach(MLT_TRANSITION_PROPERTIES(transition), model);
    return transition;
}

}  // namespace ulk_mlt
