/*
 * Renders one frame of an MLT service. RenderImage wraps the MLT images as hostkit views and
 * allocates an output of the same layout from MLT's pool. Render applies parameters and context
 * under the service's lock, then runs the calling thread's worker. Only RGBA and packed 4:2:2 are
 * carried, and a failure logs one line and returns null so the caller keeps the frame unprocessed.
 */
#include "render.h"

#include <framework/mlt_pool.h>

#include <string>

#include "parameter_binding.h"

namespace ulk_mlt {

namespace {

// True when the model lists YUYV at 8 bits or at any depth (0).
bool AcceptsYuyv(const ulk_hostkit::ModelInfo& model) {
    for (const ulk_hostkit::FormatInfo& format : model.formats)
        if (format.code == kImgFormatYUYV && (format.bitDepth == 0 || format.bitDepth == 8))
            return true;
    return false;
}

// Always returns false so callers can return its result directly.
bool Fail(mlt_service service, int frame, const std::string& why) {
    mlt_log_error(service, "frame %d: %s; the frame is left unprocessed\n", frame, why.c_str());
    return false;
}

bool Render(mlt_service service, mlt_frame frame, const ClipPosition& clip,
            const std::vector<ulk_hostkit::HostFrame>& inputs,
            const ulk_hostkit::HostFrame& output) {
    ServiceState* state = ServiceState::Of(MLT_SERVICE_PROPERTIES(service));
    if (!state) return Fail(service, clip.position, "the service has no ULK model");
    std::string error;
    // The render lock is held until Render returns, including during the run.
    const std::unique_lock<std::mutex> lock = state->RenderLock();
    // ThreadWorker fills error when it returns null.
    Worker* worker = state->ThreadWorker(&error);
    if (!worker) return Fail(service, clip.position, error);
    // MLT renders frames of one service on several threads at once, and reading an
    // animated property rewrites its text; the service's own lock keeps readers apart.
    mlt_service_lock(service);
    ApplyParameters(state, worker, service, clip);
    const ulk_hostkit::FrameContext context = MltFrameContext(service, frame, clip);
    mlt_service_unlock(service);
    if (!worker->runner->Run(inputs, output, context, &error))
        return Fail(service, clip.position, error);
    return true;
}

}  // namespace

mlt_image_format PreferredFormat(const ulk_hostkit::ModelInfo& model, mlt_image_format current) {
    // For example, yuv422 with a model listing {kImgFormatYUYV, 0} stays yuv422; every other
    // current format asks for RGBA.
    return current == mlt_image_yuv422 && AcceptsYuyv(model) ? mlt_image_yuv422 : mlt_image_rgba;
}

bool ViewOf(uint8_t* image, mlt_image_format format, int width, int height,
            ulk_hostkit::HostFrame* view) {
    if (format == mlt_image_rgba)
        view->format = {kImgFormatRGBA, 8};
    else if (format == mlt_image_yuv422)
        view->format = {kImgFormatYUYV, 8};
    else
        return false;
    view->data = image;
    view->width = width;
    view->height = height;
    // Rows are packed without padding, 4 bytes per pixel for RGBA and 2 for 4:2:2; a width of 1920
    // gives 7680 or 3840 bytes.
    view->rowBytes = static_cast<size_t>(width) * (format == mlt_image_rgba ? 4 : 2);
    return true;
}

uint8_t* RenderImage(mlt_service service, mlt_frame frame, const ClipPosition& clip,
                     const std::vector<uint8_t*>& inputs, mlt_image_format format, int width,
                     int height) {
    std::vector<ulk_hostkit::HostFrame> views(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        // Every input must share the output's format and size.
        if (!ViewOf(inputs[i], format, width, height, &views[i])) {
            Fail(service, clip.position,
                 std::string("MLT gave the image as ") + mlt_image_format_name(format));
            return nullptr;
        }
    }
    const int size = mlt_image_format_size(format, width, height, nullptr);
    auto* image = static_cast<uint8_t*>(mlt_pool_alloc(size));
    ulk_hostkit::HostFrame output;
    if (!image || !ViewOf(image, format, width, height, &output) ||
        !Render(service, frame, clip, views, output)) {
        // With an image, a later step failed and has already logged, so only the buffer is
        // released; a null image means the allocation failed, which is logged here.
        if (image)
            mlt_pool_release(image);
        else
            Fail(service, clip.position, "out of memory");
        return nullptr;
    }
    return image;
}

void SetRenderedImage(mlt_frame frame, uint8_t* rendered, mlt_image_format format, int width,
                      int height, uint8_t** image) {
    // The frame frees the image through mlt_pool_release, matching the pool allocation in
    // RenderImage.
    mlt_frame_set_image(frame, rendered, mlt_image_format_size(format, width, height, nullptr),
                        mlt_pool_release);
    *image = rendered;
}

}  // namespace ulk_mlt
