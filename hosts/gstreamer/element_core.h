// What every ULK element instance holds, whatever its GStreamer base class: its property
// values and, while it runs, its own ULK instance (a hostkit Effect) and the runner that
// hands it frames.
#ifndef ULK_GST_ELEMENT_CORE_H
#define ULK_GST_ELEMENT_CORE_H

#include <gst/video/video.h>

#include <memory>
#include <string>
#include <vector>

#include "property_values.h"
#include "stream_timing.h"
#include "ulk_hostkit/description.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"

namespace ulk_gst {

/// One element's ULK side.
class ElementCore {
  public:
    ElementCore(const ulk_hostkit::ModelInfo& model, const PropertyTable& properties);
    ~ElementCore();
    ElementCore(const ElementCore&) = delete;
    ElementCore& operator=(const ElementCore&) = delete;

    PropertyValues& Values() { return mValues; }
    const ulk_hostkit::ModelInfo& Model() const { return mModel; }

    /// Opens the model and makes the instance (when the element starts). False with
    /// "PATH: reason".
    bool Start(std::string* error);
    /// Ends the run of frames and deletes the instance (when the element stops).
    void Stop();
    /// Whether the model renders in place (false before Start).
    bool InPlace();

    /// Counts the frames of the current stream.
    FrameClock& Clock() { return mClock; }
    /// The clip's length for key times: the total-frames property, else the duration the
    /// peer of pad answers (asked once per stream; pad may be null), else fallback, else 0.
    int ClipFrames(GstPad* pad, const GstVideoInfo& info, int fallback = 0);
    /// A new stream: frames count from 0 again and the duration is asked again.
    void ResetStream();

    /// Renders one frame: the property values when they changed, the render context, then
    /// Execute. False with "MODEL: frame N: reason" or the property's message.
    bool Render(const std::vector<ulk_hostkit::HostFrame>& inputs,
                const ulk_hostkit::HostFrame& output, const ulk_hostkit::FrameContext& context,
                std::string* error);

  private:
    const ulk_hostkit::ModelInfo& mModel;
    PropertyValues mValues;
    std::unique_ptr<ulk_hostkit::Effect> mEffect;
    std::unique_ptr<ulk_hostkit::FrameRunner> mRunner;
    bool mFresh = false;  ///< the instance has had no values yet
    FrameClock mClock;
    bool mDurationAsked = false;
    gint64 mDuration = -1;
};

}  // namespace ulk_gst

#endif  // ULK_GST_ELEMENT_CORE_H
