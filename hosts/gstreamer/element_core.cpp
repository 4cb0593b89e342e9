/*
 * Binds one element's property values to a hostkit Effect that Start opens and Stop closes. Render
 * fails with "not started" until Start has made both the effect and its FrameRunner. The first
 * Render after each Start forces every set value onto the new instance; later Renders apply values
 * only when something changed. ClipFrames uses the total-frames property first, then the peer's
 * duration. That duration is queried at most once per stream, until ResetStream clears the flag.
 */
#include "element_core.h"

#include "ulk_hostkit/render_context.h"

namespace ulk_gst {

ElementCore::ElementCore(const ulk_hostkit::ModelInfo& model, const PropertyTable& properties)
    : mModel(model), mValues(properties) {}

ElementCore::~ElementCore() {
    Stop();
}

bool ElementCore::Start(std::string* error) {
    // A second Start keeps the running instance and does not open the model again.
    if (mEffect) return true;
    auto effect = std::make_unique<ulk_hostkit::Effect>();
    // On failure mEffect stays null, so every Render reports "not started".
    if (!effect->Open(ulk_hostkit::ModelAddress{mModel.modulePath, mModel.index}, error))
        return false;
    mEffect = std::move(effect);
    mRunner = std::make_unique<ulk_hostkit::FrameRunner>(mEffect.get());
    // Makes the next Render pass force to Apply, so the new instance gets every set value.
    mFresh = true;
    ResetStream();
    return true;
}

void ElementCore::Stop() {
    // The runner is reset before the effect because it holds the raw pointer taken from
    // mEffect.get().
    if (mEffect && mEffect->IsOpen()) mEffect->Instance()->PostProcess();
    mRunner.reset();
    mEffect.reset();
}

bool ElementCore::InPlace() {
    return mEffect && mEffect->Instance()->InPlace();
}

int ElementCore::ClipFrames(GstPad* pad, const GstVideoInfo& info, int fallback) {
    if (const int frames = mValues.TotalFrames(); frames > 0) return frames;
    if (pad && !mDurationAsked) {
        mDurationAsked = true;
        // A failed query stores -1 and is not repeated until ResetStream.
        if (!gst_pad_peer_query_duration(pad, GST_FORMAT_TIME, &mDuration)) mDuration = -1;
    }
    if (const int frames = FramesIn(mDuration, info); frames > 0) return frames;
    // A fallback of zero or below, such as an unlimited buffer count, gives 0.
    return fallback > 0 ? fallback : 0;
}

void ElementCore::ResetStream() {
    mClock.Reset();
    mDurationAsked = false;
    mDuration = -1;
}

bool ElementCore::Render(const std::vector<ulk_hostkit::HostFrame>& inputs,
                         const ulk_hostkit::HostFrame& output,
                         const ulk_hostkit::FrameContext& context, std::string* error) {
    if (!mEffect) {
        *error = mModel.Key() + ": not started";
        return false;
    }
    ulkHostInstance* instance = mEffect->Instance();
    // Key frames at frames need the clip's length first.
    ulk_hostkit::ApplyFrameContext(instance, context);
    // mFresh is cleared only after a successful Apply, so a failed frame forces a full apply again
    // on the next one.
    if (!mValues.Apply(instance, mFresh, error)) return false;
    mFresh = false;
    return mRunner->Run(inputs, output, context, error);
}

}  // namespace ulk_gst
